#include "ui/shell/caret_rest.h"

#include <QApplication>
#include <QEvent>

namespace korvel::ui {

CaretRest::CaretRest(int restMs, QObject* parent)
    : QObject(parent), flashTime_(QApplication::cursorFlashTime()) {
    timer_.setSingleShot(true);
    timer_.setInterval(restMs);
    connect(&timer_, &QTimer::timeout, this, &CaretRest::Rest);
    qApp->installEventFilter(this);
    timer_.start();
}

CaretRest::~CaretRest() {
    qApp->removeEventFilter(this);
    if (resting_)
        QApplication::setCursorFlashTime(flashTime_);
}

bool CaretRest::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            Wake();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void CaretRest::Rest() {
    resting_ = true;
    // A flash time of 0 shows the caret steadily; the entries follow the change at once.
    QApplication::setCursorFlashTime(0);
}

void CaretRest::Wake() {
    if (resting_) {
        resting_ = false;
        QApplication::setCursorFlashTime(flashTime_);
    }
    timer_.start();  // the rest is counted from the last input
}

}  // namespace korvel::ui
