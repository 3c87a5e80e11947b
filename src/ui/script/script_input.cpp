#include "ui/script/script_input.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QPointer>
#include <QStyleHints>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

// QtGui's entry points for input that a window system would deliver (Qt's own test library
// drives widgets through them): the event passes through the application's input handling and
// is delivered at once.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace korvel::ui::input {

namespace {

// Event time in ms. Clicks are spaced further apart than a double click so that two separate
// clicks never read as one double click.
int gClock = 1000;
Qt::MouseButtons gButtons;

int Tick(int ms = 1) {
    gClock += ms;
    return gClock;
}

int DoubleClickGap() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
}

struct WindowPoint {
    QPointer<QWindow> window;
    QPointF local;
    QPointF global;
};

WindowPoint Locate(QWidget* widget, QPoint pos) {
    QWidget* top = widget->window();
    WindowPoint p;
    p.window = top->windowHandle();
    p.local = QPointF(widget->mapTo(top, pos));
    p.global = QPointF(widget->mapToGlobal(pos));
    return p;
}

void Send(const WindowPoint& p, QEvent::Type type, Qt::MouseButton button) {
    if (!p.window)
        return;
    if (type == QEvent::MouseButtonPress)
        gButtons |= button;
    else if (type == QEvent::MouseButtonRelease)
        gButtons &= ~Qt::MouseButtons(button);
    qt_handleMouseEvent(p.window, p.local, p.global, gButtons, button, type, Qt::NoModifier,
                        Tick());
}

}  // namespace

void Press(QWidget* widget, QPoint pos) {
    Send(Locate(widget, pos), QEvent::MouseButtonPress, Qt::LeftButton);
}

void Move(QWidget* widget, QPoint pos) {
    Send(Locate(widget, pos), QEvent::MouseMove, Qt::NoButton);
}

void Release(QWidget* widget, QPoint pos) {
    Send(Locate(widget, pos), QEvent::MouseButtonRelease, Qt::LeftButton);
    Tick(DoubleClickGap());
}

void Click(QWidget* widget, QPoint pos) {
    // Located once: the press may move or hide the widget, the release goes where the press went.
    const WindowPoint p = Locate(widget, pos);
    Send(p, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(p, QEvent::MouseButtonRelease, Qt::LeftButton);
    Tick(DoubleClickGap());
}

void DoubleClick(QWidget* widget, QPoint pos) {
    const WindowPoint p = Locate(widget, pos);
    Send(p, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(p, QEvent::MouseButtonRelease, Qt::LeftButton);
    Send(p, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(p, QEvent::MouseButtonRelease, Qt::LeftButton);
    Tick(DoubleClickGap());
}

void Wheel(QWidget* widget, QPoint pos, int angleDelta) {
    const WindowPoint p = Locate(widget, pos);
    if (!p.window)
        return;
    QWheelEvent event(p.local, p.global, QPoint(), QPoint(0, angleDelta), gButtons, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    event.setTimestamp(Tick());
    // As from the window system (sendEvent would clear the mark), so that a control that
    // ignores the turn passes it on to its containers (a scroll area scrolls) as for a user.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::instance()->notify(p.window, &event);
}

QWindow* KeyboardWindow(QWidget* fallback) {
    if (QWidget* focus = QApplication::focusWidget()) {
        if (QWindow* w = focus->window()->windowHandle())
            return w;
    }
    if (QWindow* w = QGuiApplication::focusWindow())
        return w;
    return fallback ? fallback->window()->windowHandle() : nullptr;
}

void Key(QWindow* window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!window)
        return;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text, false, 1);
}

void TypeText(QWindow* window, const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        const QString typed = QString::fromUcs4(&c, 1);
        // Letters and the Latin-1 characters have key codes of their upper-case form; other
        // characters arrive as text only.
        int key = Qt::Key_unknown;
        if (c < 0x100) {
            key = static_cast<int>(QChar(c).toUpper().unicode());
        }
        Key(window, key, Qt::NoModifier, typed);
    }
}

void ReplaceText(QWindow* window, const QString& text) {
    Key(window, Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
    if (text.isEmpty())
        Key(window, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(0x08)));
    TypeText(window, text);
}

}  // namespace korvel::ui::input
