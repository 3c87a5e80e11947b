#include "ui/shell/input_rest.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>

#include "host/console_host.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel::ui {

namespace {
bool IsInput(const QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            return true;
        case QEvent::MouseMove:
            // A drag on the graph goes on without a new press.
            return static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
        default:
            return false;
    }
}
}  // namespace

InputRest::InputRest(int restMs, QObject* parent)
    : QObject(parent), flashTime_(QApplication::cursorFlashTime()) {
    timer_.setSingleShot(true);
    timer_.setInterval(restMs);
    connect(&timer_, &QTimer::timeout, this, &InputRest::Rest);
    qApp->installEventFilter(this);
    timer_.start();
}

InputRest::~InputRest() {
    qApp->removeEventFilter(this);
    if (resting_)
        QApplication::setCursorFlashTime(flashTime_);
}

bool InputRest::eventFilter(QObject* watched, QEvent* event) {
    if (IsInput(event))
        Wake();
    return QObject::eventFilter(watched, event);
}

void InputRest::Rest() {
    resting_ = true;
    // A flash time of 0 shows the caret steadily; the entries follow the change at once.
    QApplication::setCursorFlashTime(0);
    emit restingChanged(true);
}

void InputRest::Wake() {
    if (resting_) {
        resting_ = false;
        QApplication::setCursorFlashTime(flashTime_);
        // Before the input is handled: the polls run again for the edit it makes.
        emit restingChanged(false);
    }
    timer_.start();  // the rest is counted from the last input
}

void ConnectInputRest(InputRest& rest, ConsoleHost& host, HostWindow& window) {
    CDuiFrameWnd* frame = window.frame();
    const auto follow = [&host, frame](bool resting) {
        host.SetInputResting(resting);
        frame->SetInputResting(resting);
    };
    QObject::connect(&rest, &InputRest::restingChanged, frame, follow);
    if (rest.resting())
        follow(true);
}

}  // namespace korvel::ui
