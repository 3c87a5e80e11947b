#pragma once
// Input as the window system delivers it: mouse presses, moves and releases, key presses and
// wheel turns enter the program at the top-level window under them and reach the control the
// way a user's input does (pop-ups, modal windows, the implicit mouse grab, focus on click,
// double-click detection, the application's event filters).

#include <QPoint>
#include <QString>

class QWidget;
class QWindow;

namespace korvel::ui::input {

// Positions are in widget's own pixels.
void Press(QWidget* widget, QPoint pos);
void Move(QWidget* widget, QPoint pos);  // with the buttons held at the moment
void Release(QWidget* widget, QPoint pos);
// Press and release; a following click never counts as the second of a double click.
void Click(QWidget* widget, QPoint pos);
// Two clicks in quick succession: the second press is seen as a double click.
void DoubleClick(QWidget* widget, QPoint pos);
// One wheel notch (or a part or several of one) over pos, as an angle delta of 120 per notch.
void Wheel(QWidget* widget, QPoint pos, int angleDelta);

// The window that receives the keyboard: that of the focused control, else the focus window.
QWindow* KeyboardWindow(QWidget* fallback);
// Press and release of key (a Qt::Key) with the text the key types.
void Key(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = QString());
// The characters of text, one key press each.
void TypeText(QWindow* window, const QString& text);
// In the focused entry: select all (Ctrl+A), then type text over it; an empty text deletes
// the selection (Backspace).
void ReplaceText(QWindow* window, const QString& text);

}  // namespace korvel::ui::input
