#pragma once
// The file dialogs of the preset manager: Qt's own dialogs with the default names, extensions
// and filters of the two kinds of preset file, in the current language. The folder of the last
// file chosen is kept in the per-user settings and offered the next time.

#include <QString>
#include <QStringList>

class QWidget;

namespace korvel::ui {

enum class PresetFileKind {
    SinglePreset,  // .txt, offered as "CarModel_Data"
    WholeDevice,   // .ini, offered as "All Sound"
};

// The path chosen in the save dialog (asking before an existing file is replaced), or an empty
// text when the dialog was cancelled.
QString AskPresetFileToSave(QWidget* owner, PresetFileKind kind);
// The path chosen in the open dialog, or an empty text when it was cancelled.
QString AskPresetFileToOpen(QWidget* owner, PresetFileKind kind);

// Qt's name filters of a filter list written "Text(*.txt)|*.txt|All(*.*)|*.*||".
QStringList NameFiltersOf(const QString& list);

// The per-user setting: the folder of the last preset file chosen (empty before the first).
QString LastPresetFolder();
void RememberPresetFolder(const QString& filePath);

}  // namespace korvel::ui
