#pragma once
// korvelctl's maintenance commands against a processor: the firmware update and the factory
// reset, through the same link threads, timers and checks as the console.

#include <QStringList>

#include "app/ctl/exit_status.h"
#include "app/ctl/live_options.h"

namespace korvel {

// korvelctl [options] firmware FILE.img
int RunFirmwareCommand(const LiveOptions& options, const QStringList& args);
// korvelctl [options] factory-reset --yes
int RunFactoryResetCommand(const LiveOptions& options, const QStringList& args);

}  // namespace korvel
