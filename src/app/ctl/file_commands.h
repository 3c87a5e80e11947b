#pragma once
// korvelctl's preset file commands: save-preset FILE.txt, load-preset FILE.txt, backup FILE.ini,
// restore FILE.ini.

#include <QString>
#include <QStringList>

namespace korvel {

struct LiveOptions;

int RunFileCommand(const LiveOptions& options, const QString& command, const QStringList& args);

}  // namespace korvel
