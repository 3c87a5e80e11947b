#pragma once
// korvelctl eq-export OUTPUT FILE [--rew] and eq-import OUTPUT FILE: one output's equaliser as
// filter text for other tuning programs, and their peaking filters into an output's bands.

#include <QString>
#include <QStringList>

namespace korvel {

struct LiveOptions;

int RunEqFileCommand(const LiveOptions& options, const QString& command, const QStringList& args);

}  // namespace korvel
