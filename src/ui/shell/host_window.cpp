#include "ui/shell/host_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "ui/shell/main_window.h"
#include "ui/shell/resize_grips.h"
#include "ui/shell/undo_controller.h"

namespace korvel::ui {

namespace {

bool IsRoutedKey(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            return false;
    }
}

}  // namespace

HostWindow::HostWindow(DspParams& params, LinkState& state, FrameLink& link, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("LumoDlg");
    setWindowTitle(kHostTitle);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    frame_ = new CDuiFrameWnd(params, state, link, this);
    v->addWidget(frame_);
    resize(frame_->size());
    grips_ = std::make_unique<ResizeGrips>(this);
    grips_->Place();

    connect(frame_, &CDuiFrameWnd::closeRequested, this, &QWidget::close);
    connect(frame_, &CDuiFrameWnd::minimiseRequested, this, &QWidget::showMinimized);
    connect(frame_, &CDuiFrameWnd::maximiseRequested, this, &QWidget::showMaximized);
    connect(frame_, &CDuiFrameWnd::restoreRequested, this, &QWidget::showNormal);
    connect(frame_, &CDuiFrameWnd::captionPressed, this, &HostWindow::StartMove);
    qApp->installEventFilter(this);
    // The keys and wheel turns handed over to the window edit the model: an undo step starts
    // before that.
    frame_->undo()->WatchFirst();
}

HostWindow::~HostWindow() {
    qApp->removeEventFilter(this);
}

bool HostWindow::BelongsHere(QObject* object) const {
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == this;
}

QWidget* HostWindow::ControlAt(QPoint globalPos) {
    // Looked up in this window, not through the screens (QApplication::widgetAt): a point of the
    // window that lies on no screen has no control there for them, and offscreen the one screen
    // is smaller than the window.
    const QPoint local = mapFromGlobal(globalPos);
    if (QWidget* hit = childAt(local))
        return hit;
    return rect().contains(local) ? this : nullptr;
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && BelongsHere(watched)) {
        // A key goes first to the focused control (or to the window when none has the focus);
        // the same event passed on to its parents is not handed over again.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == first && IsRoutedKey(key->key()))
            frame_->OnRoutedKey(key->key(), type == QEvent::KeyPress);
    } else if (type == QEvent::Wheel && BelongsHere(watched)) {
        // Handed over once, when the control under the pointer receives the turn. A control
        // that ignores it passes the same event on to its containers, and a scroll area among
        // them hands it to its scroll bar: none of those hands it over again.
        auto* wheel = static_cast<QWheelEvent*>(event);
        // A notch that stepped the focused entry is not also delivered to the control under
        // the pointer.
        if (ControlAt(wheel->globalPosition().toPoint()) == watched &&
            frame_->OnRoutedWheel(wheel->angleDelta().y()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HostWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        frame_->OnHostStateChanged(windowState());
        grips_->SetEnabled(!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)));
    }
    QWidget::changeEvent(event);
}

void HostWindow::TakeFocusedEntry() {
    if (QWidget* focused = focusWidget(); focused && focused->hasFocus())
        focused->clearFocus();
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // The close button takes no focus: without this a value typed and not yet confirmed would
    // go with the window.
    TakeFocusedEntry();
    QWidget::closeEvent(event);
}

void HostWindow::StartMove(QPoint globalPos) {
    if (isMaximized())
        return;
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // Without a window manager that moves windows: follow the pointer ourselves.
    moving_ = true;
    moveOffset_ = globalPos - frameGeometry().topLeft();
    grabMouse();
}

void HostWindow::mouseMoveEvent(QMouseEvent* event) {
    if (moving_)
        move(event->globalPosition().toPoint() - moveOffset_);
    QWidget::mouseMoveEvent(event);
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (moving_) {
        moving_ = false;
        releaseMouse();
    }
    QWidget::mouseReleaseEvent(event);
}

void HostWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    grips_->Place();
}

void HostWindow::BringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    // A window manager that prevents focus stealing may keep it behind: the taskbar entry then
    // asks for attention instead.
    QApplication::alert(this);
}

void HostWindow::keyPressEvent(QKeyEvent* event) {
    // Enter never closes the console; Escape neither.
    event->accept();
}

}  // namespace korvel::ui
