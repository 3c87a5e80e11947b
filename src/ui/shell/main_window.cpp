#include "ui/shell/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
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
#include "ui/shell/link_notice.h"
#include "ui/shell/secondary_windows.h"
#include "ui/shell/start_area.h"
#include "ui/shell/status_note.h"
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
    linkNotifies_ = link_.NotifyChanges(this, [this] {
        WakeFastTimer();
        if (statusPaused_)
            statusLook_.start();
    });
    fastTimer_.start();

    // The picker keeps its start option until a model is entered or a processor was read.
    RefreshAll();
}

CDuiFrameWnd::~CDuiFrameWnd() {
    // Destroying a shown window hides it, which takes the focus from the master volume entry
    // after this part of the object is gone: its slot must not run then.
    if (edtSysVol_)
        edtSysVol_->disconnect(this);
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
    tabStartup_ = Find<QStackedWidget>(this, "tabStartup");
    btnStartupClose_ = Find<QPushButton>(this, "btnStartupClose");
    btnMachineSel_ = Find<QPushButton>(this, "btnMachineSel");
    for (int n = 1; n <= 10; ++n)
        optMachine_[n - 1] = Find<QAbstractButton>(this, QString("optMachine%1").arg(n));
    labLoadState_ = Find<QLabel>(this, "labLoadState");
    proPro_ = Find<QProgressBar>(this, "proPro");

    horAppbar_ = Find<QWidget>(this, "horAppbar");
    horStartTitle_ = Find<QWidget>(this, "horStartTitle");
    labMachineName_ = Find<QLabel>(this, "labMachineName");
    statusNote_ = Find<StatusNote>(this, "labStatusNote");
    labUsbCon_ = Find<QLabel>(this, "labUsbCon");
    labCurIndex_ = Find<QLabel>(this, "labCurIndex");
    comSrcSel_ = Find<QComboBox>(this, "comSrcSel");
    horHLMixer_ = Find<QWidget>(this, "horHLMixer");
    optHLMixer_ = Find<QAbstractButton>(this, "optHLMixer");
    btnHLMixer_ = Find<QAbstractButton>(this, "btnHLMixer");
    btnSetup_ = Find<QAbstractButton>(this, "btnSetup");
    minbtn_ = Find<QAbstractButton>(this, "minbtn");
    maxbtn_ = Find<QAbstractButton>(this, "maxbtn");
    restorebtn_ = Find<QAbstractButton>(this, "restorebtn");
    closebtn_ = Find<QAbstractButton>(this, "closebtn");

    graph_ = Find<CSpectrum>(this, "EqCurve");
    edtSysVol_ = Find<QLineEdit>(this, "edtSysVol");
    sliSysVol_ = Find<QSlider>(this, "sliSysVol");
    optSysVol_ = Find<QAbstractButton>(this, "optSysVol");
    btnInVol_ = Find<QAbstractButton>(this, "btnInVol");
    btnInVol2_ = Find<QAbstractButton>(this, "btnInVol2");
    btnSubSet_ = Find<QAbstractButton>(this, "btnSubSet");
    btnDelayCale_ = Find<QAbstractButton>(this, "btnDelayCale");
    btnDlyCalc2_ = Find<QAbstractButton>(this, "btnDlyCalc2");
    btnDelayGroup_ = Find<QAbstractButton>(this, "btnDelayGroup");
}

void CDuiFrameWnd::ConnectControls() {
    connect(btnStartupClose_, &QAbstractButton::clicked, this, &CDuiFrameWnd::closeRequested);
    connect(closebtn_, &QAbstractButton::clicked, this, &CDuiFrameWnd::closeRequested);
    connect(minbtn_, &QAbstractButton::clicked, this, &CDuiFrameWnd::minimiseRequested);
    connect(maxbtn_, &QAbstractButton::clicked, this, &CDuiFrameWnd::maximiseRequested);
    connect(restorebtn_, &QAbstractButton::clicked, this, &CDuiFrameWnd::restoreRequested);

    // The fast timer follows the pages too: entering a model or going back to the picker.
    connect(tabRoot_, &QStackedWidget::currentChanged, this, &CDuiFrameWnd::WakeFastTimer);
    connect(tabStartup_, &QStackedWidget::currentChanged, this, &CDuiFrameWnd::WakeFastTimer);

    connect(btnMachineSel_, &QAbstractButton::clicked, this, &CDuiFrameWnd::EnterModel);
    for (QAbstractButton* o : optMachine_)
        o->installEventFilter(this);  // a double click enters the model

    connect(comSrcSel_, &QComboBox::activated, this, &CDuiFrameWnd::OnSourcePicked);
    connect(optHLMixer_, &QAbstractButton::clicked, this, &CDuiFrameWnd::OnMixerOptionClicked);
    connect(btnHLMixer_, &QAbstractButton::clicked, this, &CDuiFrameWnd::OnMixerButtonClicked);

    if (edtSysVol_) {
        connect(edtSysVol_, &QLineEdit::editingFinished, this, &CDuiFrameWnd::OnMasterVolumeEntry);
        client_->entryKeys().Add(edtSysVol_,
                                 {.commit = [this] { OnMasterVolumeEntry(); },
                                  .step = [this](bool up) { return StepMasterVolume(up); }});
    }
    if (sliSysVol_) {
        sliSysVol_->setRange(0, kSliderMax);
        connect(sliSysVol_, &QSlider::valueChanged, this, &CDuiFrameWnd::OnMasterVolumeSlider);
    }
    if (optSysVol_)
        connect(optSysVol_, &QAbstractButton::clicked, this, &CDuiFrameWnd::ToggleMasterMute);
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
        TranslateSourceItems();
        client_->RetranslateLists();
        linkNotice_->Retranslate();
        statusNote_->Retranslate();
        lastPresetShown_ = 255;  // the preset label is rebuilt in the new language
    });
}

void CDuiFrameWnd::RefreshAll() {
    RefreshAppBar();
    client_->RefreshModelParts();
    RefreshToolButtons();
    RefreshMasterVolume();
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

bool CDuiFrameWnd::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QAbstractButton* o : optMachine_) {
            if (watched == o) {
                o->setChecked(true);
                EnterModel();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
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
    if (enter && down && tabRoot_->currentIndex() == 0 && tabStartup_->currentIndex() == 0) {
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
