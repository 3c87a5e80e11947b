/*
 * Builds Qt file dialogs for saving and opening the two kinds of preset file, and remembers the
 * folder of the last file chosen. The save and open functions each set up a QFileDialog's mode and
 * filters, and the save one also sets a translated title and default name. Both then hand the
 * dialog to Ask, which applies the shared look, the default suffix and the last folder, runs the
 * dialog modally and stores the chosen file's folder. That folder lives under one key in an INI
 * settings file that is opened afresh on each read or write.
 */
#include "ui/presets/preset_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include "host/user_folders.h"
#include "ui/dialogs/file_dialog_look.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

// Key of the last folder in the per-user INI settings; LastPresetFolder reads it and
// RememberPresetFolder writes it.
constexpr const char* kFolderKey = "presetFiles/lastFolder";
// The open dialogs' filters are the same in every language.
constexpr const char* kOpenTxtFilter = "(*.txt)|*.txt|(*.*)|*.*||";
constexpr const char* kOpenIniFilter = "(*.ini)|*.ini|(*.*)|*.*||";

// A new QSettings over the per-user file at each call, so nothing is held between calls.
QSettings UserSettings() {
    return QSettings(UserSettingsFile(), QSettings::IniFormat);
}

// SinglePreset gives txt and WholeDevice gives ini; the dialog adds this suffix to a name typed
// without one.
QString Suffix(PresetFileKind kind) {
    return kind == PresetFileKind::SinglePreset ? "txt" : "ini";
}

QString Ask(QFileDialog& dialog, PresetFileKind kind) {
    UseConsoleFileDialog(dialog);
    dialog.setDefaultSuffix(Suffix(kind));
    const QString folder = LastPresetFolder();
    // A remembered folder that has since been removed is ignored, and the dialog opens in Qt's
    // default folder.
    if (!folder.isEmpty() && QDir(folder).exists())
        dialog.setDirectory(folder);
    // Cancelling, or accepting with no file, returns an empty text and leaves the remembered
    // folder unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().first();
    RememberPresetFolder(path);
    return path;
}

}  // namespace

QStringList NameFiltersOf(const QString& list) {
    const QStringList parts = list.split('|', Qt::SkipEmptyParts);
    QStringList filters;
    // Walks the parts as label and pattern pairs, and drops an odd trailing part. Example:
    // "(*.txt)|*.txt|(*.*)|*.*||" splits, without its empty parts, into four parts, giving the
    // filters "(*.txt)" and "(*.*)" unchanged, because each label already ends with its pattern in
    // parentheses. "Text|*.txt" would give "Text (*.txt)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& label = parts[i];
        const QString& pattern = parts[i + 1];
        // Qt reads the patterns from the parentheses at the end of a filter.
        filters << (label.endsWith("(" + pattern + ")") ? label : label + " (" + pattern + ")");
    }
    return filters;
}

QString AskPresetFileToSave(QWidget* owner, PresetFileKind kind) {
    const bool single = kind == PresetFileKind::SinglePreset;
    // Only the save dialog takes its title, filters and default file name from the text table.
    QFileDialog dialog(owner, Tr("idsSave"));
    dialog.setObjectName("PresetSaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFiltersOf(Tr(single ? "idsFilterTxt" : "idsFilterIni")));
    dialog.selectFile(Tr(single ? "idsPresetFileName" : "idsDeviceFileName"));
    return Ask(dialog, kind);
}

QString AskPresetFileToOpen(QWidget* owner, PresetFileKind kind) {
    QFileDialog dialog(owner);
    dialog.setObjectName("PresetOpenDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        NameFiltersOf(kind == PresetFileKind::SinglePreset ? kOpenTxtFilter : kOpenIniFilter));
    return Ask(dialog, kind);
}

QString LastPresetFolder() {
    return UserSettings().value(kFolderKey).toString();
}

void RememberPresetFolder(const QString& filePath) {
    UserSettings().setValue(kFolderKey, QFileInfo(filePath).absolutePath());
}

}  // namespace korvel::ui
