/*
 * Builds the advice shown for a processor that cannot be used: the shell line that installs the
 * udev rule, how to call korvelctl, and, for each diagnosis kind, a text id, an English pattern
 * with %s slots and the values for those slots in the same order. FillIn then puts the values into
 * the slots from left to right. A connected processor gets an empty id, pattern and value list, so
 * there is nothing to show.
 */
#include "host/link_advice.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace korvel {

using Kind = link::LinkDiagnosis::Kind;

QString UdevFixCommand(const QString& korvelctl) {
    return korvelctl + " udev-rule | sudo tee " + kUdevRuleFile +
           " && sudo udevadm control --reload && sudo udevadm trigger";
}

QString KorvelctlCommandIn(const QString& dir) {
    const QString here = QDir(dir).absoluteFilePath("korvelctl");
    const QString found = QStandardPaths::findExecutable("korvelctl");
    // Both paths are compared after canonicalFilePath, so a PATH entry that links to the same file
    // still counts as the bare name. If the file in dir does not exist, its canonical path is
    // empty and the full path is returned.
    if (!found.isEmpty() &&
        QFileInfo(found).canonicalFilePath() == QFileInfo(here).canonicalFilePath())
        return "korvelctl";
    return here;
}

QString DiagnosisTextId(Kind kind) {
    switch (kind) {
        case Kind::NoProcessor:
            return "idsNoProcessor";
        case Kind::NoAccess:
            return "idsNoAccess";
        case Kind::CannotOpen:
            return "idsCannotOpen";
        case Kind::BackendFailed:
            return "idsHidFailed";
        case Kind::Connected:
            break;
    }
    return {};
}

QString DiagnosisEnglishPattern(Kind kind) {
    switch (kind) {
        case Kind::NoProcessor:
            return "No processor found. Choose a model below to work offline.";
        case Kind::NoAccess:
            return "A processor is plugged in (%s) but this user may not open it. Install the "
                   "udev rule: %s";
        case Kind::CannotOpen:
            return "A processor is plugged in (%s) but cannot be opened: %s";
        case Kind::BackendFailed:
            return "USB HID access could not start (%s): no processor can be found. Choose a "
                   "model below to work offline.";
        case Kind::Connected:
            break;
    }
    return {};
}

// The values follow the order of the %s in DiagnosisEnglishPattern. NoAccess puts the fix command
// second; NoProcessor has no slots.
QStringList DiagnosisValues(const link::LinkDiagnosis& d, const QString& fixCommand) {
    switch (d.kind) {
        case Kind::NoAccess:
            return {QString::fromStdString(d.path), fixCommand};
        case Kind::CannotOpen:
            return {QString::fromStdString(d.path), QString::fromStdString(d.detail)};
        case Kind::BackendFailed:
            return {QString::fromStdString(d.detail)};
        case Kind::NoProcessor:
        case Kind::Connected:
            break;
    }
    return {};
}

QString FillIn(QString pattern, const QStringList& values) {
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = pattern.indexOf("%s", from);
        if (at < 0)
            break;
        pattern.replace(at, 2, v);
        // Searching on from past the inserted text means a value holding "%s" is never filled in
        // again. For example, "a %s b %s" with {"%s", "x"} gives "a %s b x". Extra values are
        // dropped, and unfilled slots stay as "%s".
        from = at + v.size();
    }
    return pattern;
}

}  // namespace korvel
