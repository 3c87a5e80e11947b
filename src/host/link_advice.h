#pragma once
// What the console and korvelctl tell the user about a processor they cannot use: one line
// per situation, with the fix where there is one. The window shows the current language's
// text of diagnosisTextId; korvelctl prints the English pattern. Both fill in the same values.

#include <QString>
#include <QStringList>

#include "link/link_diagnosis.h"

namespace korvel {

// Where the rule goes and how udev takes it at once.
inline constexpr char kUdevRuleFile[] = "/etc/udev/rules.d/70-korvel.rules";

// The one shell line that installs the rule, given how to call korvelctl.
QString UdevFixCommand(const QString& korvelctl);
// How to call the korvelctl in dir: its bare name when that is what the PATH finds, else its
// full path.
QString KorvelctlCommandIn(const QString& dir);

// The text id of a diagnosis ("idsNoAccess"); empty for a connected processor.
QString DiagnosisTextId(link::LinkDiagnosis::Kind kind);
// The English text of that id, with %s where the values go.
QString DiagnosisEnglishPattern(link::LinkDiagnosis::Kind kind);
// The values of the %s of a diagnosis's text, in order.
QStringList DiagnosisValues(const link::LinkDiagnosis& diagnosis, const QString& fixCommand);
// Replaces the %s of pattern with values, in order.
QString FillIn(QString pattern, const QStringList& values);

}  // namespace korvel
