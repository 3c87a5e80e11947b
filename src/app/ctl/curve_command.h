#pragma once

#include <QStringList>

namespace korvel {

// korvelctl curve CHANNEL.json: prints the curve model's output for one channel as JSON.
// args holds the arguments after the command word. Returns the process exit status.
int RunCurveCommand(const QStringList& args);

}  // namespace korvel
