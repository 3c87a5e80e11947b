#pragma once
// The one console session of every korvelctl command that talks to a processor: the backend the
// options ask for, the messages of the link on stderr, the wait for the processor, and the
// simulated processor's save at the end.

#include <QDeadlineTimer>
#include <QString>
#include <QTextStream>

#include <memory>

#include "app/ctl/exit_status.h"
#include "app/ctl/link_watch.h"
#include "app/ctl/live_options.h"
#include "host/console_host.h"

namespace korvel {

QTextStream& CtlErr();

class CtlConsole {
  public:
    // Nothing (and the reason on stderr) when the options are wrong.
    static std::unique_ptr<CtlConsole> Open(const LiveOptions& options);

    ConsoleHost& host() { return *host_; }
    // Waits until the processor gave its device information or showed that it cannot be used,
    // or the deadline passed. kExitOk unless it cannot be used: then kExitNoAccess, with the
    // reason on stderr.
    int WaitForInfo(const QDeadlineTimer& deadline);
    // Waits for the processor's first device information (or its boot loader): kExitOk when
    // it answered; otherwise the status, with the reason on stderr (kExitNoAnswer when none
    // answered within the time-out, kExitNoAccess when one is plugged in but cannot be used).
    int WaitForProcessor();
    // Why no processor is there to answer: none was found, or it went away and did not come
    // back.
    QString Missing() const;
    // Saves the simulated processor when asked to, and returns status (kExitOutputFailed when the
    // save fails).
    int Finish(int status);

  private:
    CtlConsole(const LiveOptions& options, std::unique_ptr<link::HidBackend> backend);

    LiveOptions options_;
    link::HidBackend* backend_ = nullptr;  // owned by the host
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<LinkWatch> watch_;
};

}  // namespace korvel
