#pragma once
// korvelctl's maintenance commands against a processor: the firmware update and the factory
// reset, through the same link threads, timers and checks as the console.

#include <QStringList>

#include "app/ctl/live_options.h"

namespace korvel {

inline constexpr int kExitUpdateFailed = 5;  // the processor did not take the update or reset

// korvelctl [options] firmware FILE.img
int RunFirmwareCommand(const LiveOptions& options, const QStringList& args);
// korvelctl [options] factory-reset --yes
int RunFactoryResetCommand(const LiveOptions& options, const QStringList& args);

}  // namespace korvel
