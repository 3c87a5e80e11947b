#pragma once

#include <QStringList>

namespace korvel {

// korvelctl replay STREAM [--apply EDIT.json] [--model-json OUT.json]
int RunReplayCommand(const QStringList& args);
// korvelctl sim-stream SPEC [EDIT.json]: records a whole conversation between the console's
// protocol logic and the simulated processor as a stream (both directions).
int RunSimStreamCommand(const QStringList& args);

}  // namespace korvel
