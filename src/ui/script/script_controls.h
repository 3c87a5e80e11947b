#pragma once
// Finding a script's controls by name and reading what they show.

#include <QPoint>
#include <QString>

class QWidget;

namespace korvel::ui {

// The control called name: first in the open secondary windows (the modal one in front
// first), then in the main window; of several with that name, a shown one. Null when none.
QWidget* FindControl(QWidget* mainWindow, const QString& name);

// The text a control shows: entries, labels, buttons and options their text, lists the chosen
// item, sliders and progress bars their value, page containers the page index. False for a
// control that shows no text.
bool ControlText(const QWidget* control, QString* text);

// Describes a control for a message: its name, or the kind and the nearest named container.
QString DescribeControl(const QWidget* control);
// The kind of a control for a message: "a QLineEdit".
QString DescribeKind(const QWidget* control);

// Makes pos of control reachable for the pointer (scrolling it into view where it lies in a
// scroll area) and checks that a press there lands on control or one of its children. False
// with the reason in why when the control is hidden or covered.
bool ReachPoint(QWidget* control, QPoint pos, QString* why);

}  // namespace korvel::ui
