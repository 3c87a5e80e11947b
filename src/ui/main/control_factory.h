#pragma once
// Creation of the main page's named controls: every control gets its objectName and a "role"
// property that the page's stylesheet keys its look on.

#include <QFont>
#include <QString>
#include <QStringList>

#include "ui/base/keyboard_focus.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace korvel::ui {

// Option: a two-state (checkable) button.
QPushButton* MakeOption(QWidget* parent, const QString& name, const char* role);
QPushButton* MakeButton(QWidget* parent, const QString& name, const char* role);
// Entry whose text may use all but one pixel of each side of its text area.
QLineEdit* MakeEntry(QWidget* parent, const QString& name, const char* role, const QString& text);
// Width an entry made by MakeEntry needs to show the widest sample in font, with a frame of
// `border` pixels at each side (as the page's stylesheet draws it).
int EntryWidth(const QFont& font, const QStringList& samples, int border);
// Vertical slider with the range lo..hi at value.
QSlider* MakeSlider(QWidget* parent, const QString& name, const char* role, int lo, int hi,
                    int value);
QLabel* MakeLabel(QWidget* parent, const QString& name, const char* role);

// Sets the text of a control from a text id (or literally when it is not an id).
void SetText(QWidget* w, const QString& textOrId);

// Re-applies the stylesheet after a change of a property the stylesheet keys on.
void Repolish(QWidget* w);
void SetStyleProperty(QWidget* w, const char* name, const QVariant& value);

}  // namespace korvel::ui
