// korvelctl factory-reset --yes: the setup window's factory reset, then the processor's restart
// and a whole read of what it holds afterwards.

#include "app/ctl/ctl_console.h"
#include "app/ctl/maintenance_commands.h"
#include "core/setup/factory_reset.h"
#include "core/sync/link_state.h"
#include "host/wait_until.h"

namespace korvel {

namespace {
// A processor that has not left the bus this long after the reset command did not reset.
constexpr double kRestartSeconds = 15;
}  // namespace

// Only the single argument "--yes" is accepted; anything else, extra arguments included, is
// refused before any connection.
int RunFactoryResetCommand(const LiveOptions& options, const QStringList& args) {
    if (args != QStringList{"--yes"}) {
        CtlErr() << "korvelctl: This operation will restore factory settings! Every setting and "
                    "preset of the processor is lost; confirm with: korvelctl [options] "
                    "factory-reset --yes\n";
        return kExitBadInput;
    }
    auto console = CtlConsole::Open(options);
    // Open has already printed the reason on stderr.
    if (!console)
        return kExitBadInput;
    ConsoleHost& host = console->host();
    if (const int status = console->WaitForProcessor(); status != kExitOk)
        return console->Finish(status);
    if (host.bootLoaderConnected()) {
        CtlErr() << "korvelctl: the processor runs its boot loader; it cannot be reset now\n";
        return console->Finish(kExitUpdateFailed);
    }
    const auto command = FactoryReset(host.params(), host.state());
    // Without a reset packet there is nothing to send, and the session ends as unanswered.
    if (!command)
        return console->Finish(kExitNoAnswer);
    bool removed = false;
    // Connected before the packet is sent, so a removal that follows at once is not missed.
    QObject::connect(&host, &ConsoleHost::deviceRemoved, [&] { removed = true; });
    host.SendPacket(*command);
    if (!WaitUntil(DeadlineAfter(kRestartSeconds), [&] { return removed; })) {
        CtlErr() << "korvelctl: the processor did not restart within " << kRestartSeconds
                 << " s; it may not have been reset\n";
        // No restart came, so the link state stops expecting one before the session ends.
        host.state().restartExpected = false;
        return console->Finish(kExitUpdateFailed);
    }
    CtlErr() << "korvelctl: the processor restarts\n";
    CtlErr().flush();
    // The time-out applies again from the restart, and success means a full read of the reset
    // processor is complete.
    if (!WaitUntil(DeadlineAfter(options.timeoutSeconds),
                   [&] { return WholeReadDone(host.state()); })) {
        CtlErr() << "korvelctl: the processor was not read again within " << options.timeoutSeconds
                 << " s\n";
        return console->Finish(kExitNoAnswer);
    }
    CtlErr() << "korvelctl: the processor holds its factory settings and was read again\n";
    return console->Finish(kExitOk);
}

}  // namespace korvel
