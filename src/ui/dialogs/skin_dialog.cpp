/*
 * Builds the common frame of the skinned dialogs and runs them modally. The constructor lays out a
 * title strip and a content area: subclasses fill the body layout, and an optional button row sits
 * under it. Run() places the window over its owner or the primary screen, then blocks in exec()
 * and returns accepted_. Only Accept() sets that flag, after CanAccept() passes and OnAccept() has
 * run; closebtn, btnCancel and Escape reject without it. The key and mouse overrides send Enter to
 * the focused button or to Accept(), and let the title strip drag the frameless window.
 */
#include "ui/dialogs/skin_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/base/keyboard_focus.h"
#include "ui/base/skin.h"
#include "ui/dialogs/dialog_keys.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {
// mousePressEvent uses the same height to decide whether a press lands on the strip and starts a
// drag.
constexpr int kTitleHeight = 40;
}

SkinDialog::SkinDialog(const QString& name, const QString& titleId, QSize size, QWidget* owner,
                       Buttons buttons)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint),
      enterAccepts_(buttons == Buttons::OkCancel) {
    setObjectName(name);
    setProperty("role", "skindialog");
    setModal(true);
    setFixedSize(size);
    TextTable::SetTitleTextId(this, titleId);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setObjectName("horDlgTitle");
    strip->setProperty("role", "dlgtitle");
    strip->setFixedHeight(kTitleHeight);
    auto* sh = new QHBoxLayout(strip);
    sh->setContentsMargins(16, 0, 6, 0);
    title_ = new QLabel(strip);
    title_->setObjectName("labTitle");
    title_->setProperty("role", "dlgtitletext");
    TextTable::SetTextId(title_, titleId);
    sh->addWidget(title_, 1);
    close_ = new QPushButton(strip);
    close_->setObjectName("closebtn");
    close_->setProperty("role", "winclose");
    close_->setIcon(QIcon(PicturePath("win_close.png")));
    close_->setFocusPolicy(kKeyboardFocus);
    // Without auto-default the close button never becomes the dialog's default button, so Enter
    // can't reject through it.
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    sh->addWidget(close_);
    outer->addWidget(strip);

    auto* content = new QWidget(this);
    content->setObjectName("verDlgBody");
    content_ = new QVBoxLayout(content);
    content_->setContentsMargins(24, 18, 24, 18);
    content_->setSpacing(12);
    body_ = new QVBoxLayout;
    body_->setSpacing(10);
    // The body gets stretch 1, so it takes the spare height and the button row stays at the
    // bottom.
    content_->addLayout(body_, 1);

    // Buttons::None leaves buttons_ null, which showEvent and buttonRow() callers must allow for.
    if (buttons != Buttons::None) {
        buttons_ = BuildButtonRow(content, buttons == Buttons::OkCancel);
        content_->addLayout(buttons_);
    }
    outer->addWidget(content, 1);
}

QHBoxLayout* SkinDialog::BuildButtonRow(QWidget* content, bool withOk) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The stretches before and after the buttons centre the row; they are layout items too, with a
    // null widget().
    row->addStretch(1);
    if (withOk) {
        auto* ok = new QPushButton(content);
        ok->setObjectName("btnOk");
        ok->setProperty("role", "primary");
        ok->setMinimumSize(110, 34);
        ok->setAutoDefault(false);
        TextTable::SetTextId(ok, "idsOk");
        // btnOk goes through Accept(), not QDialog::accept(), so CanAccept(), OnAccept() and
        // accepted_ all apply.
        connect(ok, &QPushButton::clicked, this, &SkinDialog::Accept);
        row->addWidget(ok);
    }
    auto* cancel = new QPushButton(content);
    cancel->setObjectName("btnCancel");
    cancel->setMinimumSize(110, 34);
    cancel->setAutoDefault(false);
    TextTable::SetTextId(cancel, "idsCancel");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    row->addStretch(1);
    return row;
}

void SkinDialog::SetBodyMargins(int left, int top, int right, int bottom) {
    content_->setContentsMargins(left, top, right, bottom);
}

bool SkinDialog::Run() {
    QRect area;
    // With an owner the area is its whole top-level frame; without one, the primary screen's free
    // area; with neither the window is not moved.
    if (QWidget* owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        // Worked example: owner frame at (100,100), 800x600, has centre (499,399); a 400x300
        // dialog gets top-left (299,249).
        QPoint topLeft = area.center() - QPoint(width() / 2, height() / 2);
        // A window as large as the screen stays on it, its top-left corner first.
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (keepOnScreen_ && screen) {
            const QRect free = screen->availableGeometry();
            // free.right() + 1 - width() is the last x that keeps the right edge on screen; qMax
            // applies last, so a window wider than the free area pins its left edge. Free width
            // 1920 from x 0 and width 400: x 1700 becomes 1520.
            topLeft.setX(qMax(free.left(), qMin(topLeft.x(), free.right() + 1 - width())));
            topLeft.setY(qMax(free.top(), qMin(topLeft.y(), free.bottom() + 1 - height())));
        }
        move(topLeft);
    }
    exec();
    return accepted_;
}

void SkinDialog::Accept() {
    if (!CanAccept())
        return;
    // OnAccept() runs while the window is still open, before accept() ends exec().
    OnAccept();
    accepted_ = true;
    accept();
}

void SkinDialog::showEvent(QShowEvent* event) {
    // It opens with the focus on its first control, not on a button of its row or closebtn.
    if (!focusWidget()) {
        std::vector<QWidget*> skipped{close_};
        for (int i = 0; buttons_ && i < buttons_->count(); ++i)
            skipped.push_back(buttons_->itemAt(i)->widget());
        FocusFirstControl(this, skipped);
    }
    QDialog::showEvent(event);
}

void SkinDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return and Enter are always consumed here, so QDialog's own default-button handling
        // never sees them.
        if (!PressFocusedButton(this) && enterAccepts_)
            Accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Escape closes without accepting
}

void SkinDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < kTitleHeight) {
        // The window system's move is tried first; the manual drag below is only the fallback when
        // it is refused.
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        dragging_ = true;
        // The offset keeps the same point of the window under the pointer while mouseMoveEvent
        // moves it.
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        return;
    }
    QDialog::mousePressEvent(event);
}

void SkinDialog::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_)
        move(event->globalPosition().toPoint() - dragOffset_);
    QDialog::mouseMoveEvent(event);
}

void SkinDialog::mouseReleaseEvent(QMouseEvent* event) {
    // A release of any button ends a manual drag.
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

}  // namespace korvel::ui
