#include "ui/shell/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "core/model/dsp_params.h"
#include "core/sync/link_state.h"
#include "ui/base/frame_link.h"
#include "ui/base/language.h"
#include "ui/graph/spectrum.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/ab_controller.h"
#include "ui/shell/app_bar.h"
#include "ui/shell/app_bar_controller.h"
#include "ui/shell/link_notice.h"
#include "ui/shell/master_volume.h"
#include "ui/shell/secondary_windows.h"
#include "ui/shell/start_area.h"
#include "ui/shell/start_area_controller.h"
#include "ui/shell/status_note.h"
#include "ui/shell/tool_buttons.h"
#include "ui/shell/undo_controller.h"

namespace korvel::ui {

namespace {

template <typename T>
T* Find(QWidget* root, const QString& name) {
    return root->findChild<T*>(name);
}

// Controls that keep a press for themselves inside the caption band.
bool IsInteractive(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QLineEdit*>(w))
            return true;
    }
    return false;
}

}  // namespace

CDuiFrameWnd::CDuiFrameWnd(DspParams& params, LinkState& state, FrameLink& link, QWidget* parent)
    : QWidget(parent), p_(params), s_(state), link_(link) {
    setObjectName("DuiFrameWnd");
    // The layout size; the window may be made smaller (the main page then scrolls).
    resize(kDesignWidth, kDesignHeight);
    initialSize_ = QSize(kDesignWidth, kDesignHeight);
    BuildPages();
    LookUpControls();
    ConnectControls();

    fastTimer_.setInterval(kFastTimerMs);
    fastTimer_.setTimerType(Qt::PreciseTimer);
    statusTimer_.setInterval(kStatusTimerMs);
    connect(&fastTimer_, &QTimer::timeout, this, &CDuiFrameWnd::OnFastTimer);
    connect(&statusTimer_, &QTimer::timeout, this, &CDuiFrameWnd::OnStatusTimer);
    statusLook_.setSingleShot(true);
    statusLook_.setInterval(0);
    connect(&statusLook_, &QTimer::timeout, this, [this] {
        if (statusPaused_)
            OnStatusTimer();
    });
    startArea_->SetLinkNotifies(link_.NotifyChanges(this, [this] {
        WakeFastTimer();
        if (statusPaused_)
            statusLook_.start();
    }));
    fastTimer_.start();

    // The picker keeps its start option until a model is entered or a processor was read.
    RefreshAll();
}

CDuiFrameWnd::~CDuiFrameWnd() {
    // Destroying a shown window hides it, which takes the focus from the master volume entry,
    // and then destroys the pages, which may change the page in view: both come after this part
    // of the object and its delegates are gone, and no slot of theirs may run then.
    masterVolume_.reset();
    tabRoot_->disconnect(this);
    Find<QStackedWidget>(this, "tabStartup")->disconnect(this);
}

void CDuiFrameWnd::BuildPages() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* root = new QStackedWidget(this);
    root->setObjectName("tabRoot");
    root->addWidget(BuildStartArea(root));

    auto* mainPage = new QWidget(root);
    mainPage->setObjectName("verMainPage");
    auto* mv = new QVBoxLayout(mainPage);
    mv->setContentsMargins(0, 0, 0, 0);
    mv->setSpacing(0);
    mv->addWidget(BuildAppBar(mainPage));
    // On a screen smaller than the layout the window opens smaller and the page below the app
    // bar scrolls; the app bar stays in view.
    auto* scroller = new QScrollArea(mainPage);
    scroller->setObjectName("verMainScroll");
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);  // a click on the page leaves the focus where it was
    // Built inside the viewport: moved there afterwards, every control's style would be
    // matched again.
    client_ = new MainClientArea(p_, scroller->viewport());
    scroller->setWidget(client_);
    scroller->viewport()->setAutoFillBackground(false);
    mv->addWidget(scroller, 1);
    root->addWidget(mainPage);
    v->addWidget(root, 1);
    linkNotice_ = new LinkNotice(this);
    v->addWidget(linkNotice_);
}

void CDuiFrameWnd::LookUpControls() {
    tabRoot_ = Find<QStackedWidget>(this, "tabRoot");

    horAppbar_ = Find<QWidget>(this, "horAppbar");
    statusNote_ = Find<StatusNote>(this, "labStatusNote");
    maxbtn_ = Find<QAbstractButton>(this, "maxbtn");
    restorebtn_ = Find<QAbstractButton>(this, "restorebtn");

    graph_ = Find<CSpectrum>(this, "EqCurve");
}

void CDuiFrameWnd::ConnectControls() {
    connect(Find<QPushButton>(this, "btnStartupClose"), &QAbstractButton::clicked, this,
            &CDuiFrameWnd::closeRequested);
    connect(Find<QAbstractButton>(this, "closebtn"), &QAbstractButton::clicked, this,
            &CDuiFrameWnd::closeRequested);
    connect(Find<QAbstractButton>(this, "minbtn"), &QAbstractButton::clicked, this,
            &CDuiFrameWnd::minimiseRequested);
    connect(maxbtn_, &QAbstractButton::clicked, this, &CDuiFrameWnd::maximiseRequested);
    connect(restorebtn_, &QAbstractButton::clicked, this, &CDuiFrameWnd::restoreRequested);

    // The fast timer follows the pages too: entering a model or going back to the picker.
    connect(tabRoot_, &QStackedWidget::currentChanged, this, &CDuiFrameWnd::WakeFastTimer);
    connect(Find<QStackedWidget>(this, "tabStartup"), &QStackedWidget::currentChanged, this,
            &CDuiFrameWnd::WakeFastTimer);

    startArea_ = std::make_unique<StartAreaController>(
        p_, s_, link_, *tabRoot_, fastTimer_,
        StartAreaController::Hooks{.modelEntered = [this] { OnModelEntered(); },
                                   .readCompleted = [this] { OnReadCompleted(); },
                                   .deviceTookOver = [this] { StopStatusPoll(); }});

    appBar_ = std::make_unique<AppBarController>(
        p_, s_, link_, *this,
        AppBarController::Hooks{.sourceChanged = [this](uint8_t from, uint8_t to) {
            client_->RefreshRoutingCaptions(from, to);
        }});

    toolButtons_ = std::make_unique<ToolButtons>(*this);
    masterVolume_ = std::make_unique<MasterVolume>(p_, *this, client_->entryKeys());
    ConnectSecondaryWindows(*this, p_, s_, link_);

    // A new output name is the one edit of the page that is sent as a command.
    client_->eqEditing()->SetCommandSender([this](const Payload& p) { link_.SendPacket(p); });

    undo_ = new UndoController(
        p_, *this, Find<QAbstractButton>(this, "btnUndo"), Find<QAbstractButton>(this, "btnRedo"),
        {.refresh = [this] { RefreshAll(); },
         .note = [this](const QString& id) { statusNote_->ShowNoteId(id); }});
    ab_ = new AbController(p_, *this, *undo_, Find<QAbstractButton>(this, "btnAB"),
                           Find<QAbstractButton>(this, "btnCopyAB"),
                           {.refresh = [this] { RefreshAll(); },
                            .note = [this](const QString& id) { statusNote_->ShowNoteId(id); }});

    connect(&Language::Instance(), &Language::switched, this, [this] {
        appBar_->Retranslate();
        client_->RetranslateLists();
        linkNotice_->Retranslate();
        statusNote_->Retranslate();
    });
}

void CDuiFrameWnd::RefreshAll() {
    appBar_->Refresh();
    client_->RefreshModelParts();
    toolButtons_->Refresh(p_);
    masterVolume_->Refresh();
}

void CDuiFrameWnd::EnterModel() {
    startArea_->EnterModel();
}

void CDuiFrameWnd::MarkCurrentModel() {
    startArea_->MarkCurrentModel();
}

void CDuiFrameWnd::ShowStartArea() {
    startArea_->ShowStartArea();
}

void CDuiFrameWnd::OnModelEntered() {
    // The A/B slots start from the chosen model's settings (the undo history clears itself).
    ab_->ResetForModel();
    RefreshAll();
    ShowMainPage();
    StartStatusPoll();
}

void CDuiFrameWnd::OnReadCompleted() {
    // A completed read means a connected device: an unplug before the first status tick must
    // still bring back the picker.
    appBar_->NoteConnected();
    // The settings are the processor's now: the steps before lead nowhere.
    undo_->ClearAfterRead();
    ab_->ResetAfterRead();
    RefreshAll();
    ShowMainPage();
    StartStatusPoll();
}

void CDuiFrameWnd::ShowMainPage() {
    // The start page's focus went on to the next control in Tab order (the app bar's): typing
    // starts in the page's first entry instead.
    tabRoot_->setCurrentIndex(1);
    QWidget* focused = QApplication::focusWidget();
    if (window()->isVisible() && !(focused && client_->isAncestorOf(focused)))
        client_->bandTable().bands[0].freq->setFocus(Qt::OtherFocusReason);
}

void CDuiFrameWnd::OnFastTimer() {
    startArea_->OnFastTimer();
}

void CDuiFrameWnd::WakeFastTimer() {
    startArea_->WakeFastTimer();
}

void CDuiFrameWnd::SetInputResting(bool resting) {
    inputResting_ = resting;
    if (resting && statusTimer_.isActive()) {
        statusTimer_.stop();
        statusPaused_ = true;
    } else if (!resting && statusPaused_) {
        statusPaused_ = false;
        statusTimer_.start();
    }
}

void CDuiFrameWnd::StartStatusPoll() {
    if (inputResting_)
        statusPaused_ = true;
    else
        statusTimer_.start();
}

void CDuiFrameWnd::StopStatusPoll() {
    statusTimer_.stop();
    statusPaused_ = false;
}

void CDuiFrameWnd::OnStatusTimer() {
    if (appBar_->FollowStatus() == AppBarController::Connection::Lost) {
        StopStatusPoll();
        ShowStartArea();
    }
}

void CDuiFrameWnd::ToggleMasterMute() {
    masterVolume_->ToggleMute();
}

bool CDuiFrameWnd::IsCaptionPoint(QPoint pos) const {
    // The band reaches down to the app bar's height (the start area's title strip matches it).
    const int bottom = horAppbar_ ? horAppbar_->height() : 32;
    if (pos.x() < 0 || pos.x() >= width() || pos.y() < 0 || pos.y() >= bottom)
        return false;
    return !IsInteractive(childAt(pos));
}

void CDuiFrameWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && IsCaptionPoint(event->position().toPoint())) {
        emit captionPressed(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CDuiFrameWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the caption band never maximises.
    event->accept();
}

void CDuiFrameWnd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The client size as laid out at start; a window opened smaller than the layout (a small
    // screen) scales its graph from the layout size when maximised.
    if (!event->spontaneous() && !window()->isMaximized())
        initialSize_ = size().expandedTo(QSize(kDesignWidth, kDesignHeight));
}

void CDuiFrameWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyGraphScale(window()->windowState());
}

void CDuiFrameWnd::OnHostStateChanged(Qt::WindowStates states) {
    ApplyGraphScale(states);
    const bool maximised = states & Qt::WindowMaximized;
    maxbtn_->setVisible(!maximised);
    restorebtn_->setVisible(maximised);
}

void CDuiFrameWnd::ApplyGraphScale(Qt::WindowStates states) {
    if (states & Qt::WindowMaximized) {
        // Never below the layout size: a maximised window on a small screen scrolls instead.
        client_->SetGraphScale(
            std::max(1.0f, static_cast<float>(width()) / initialSize_.width()),
            std::max(1.0f, static_cast<float>(height()) / initialSize_.height()));
    } else if (!(states & Qt::WindowMinimized)) {
        client_->SetGraphScale(1.0f, 1.0f);
    }
}

void CDuiFrameWnd::OnRoutedKey(int key, bool down) {
    QWidget* focused = QApplication::focusWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter && down && startArea_->PickerShown()) {
        EnterModel();
        return;
    }
    // Enter presses the focused button or option as Space does.
    if (auto* button = qobject_cast<QAbstractButton*>(focused); enter && button) {
        if (down && button->isEnabled())
            button->click();
        return;
    }
    client_->entryKeys().Key(focused, key, down);
}

bool CDuiFrameWnd::OnRoutedWheel(int angleDelta) {
    return client_->entryKeys().Wheel(QApplication::focusWidget(), angleDelta);
}

}  // namespace korvel::ui
