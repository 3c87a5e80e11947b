/*
 * CtlErr is one buffered stderr stream shared by every command, which is why Finish flushes it.
 * Open builds the backend from the options, and the constructor hands it to a ConsoleHost, watches
 * that host with a LinkWatch, sends host alerts to stderr and starts the link. WaitForProcessor
 * and WaitForInfo poll until the processor answers or proves unusable. Finish is the last call of
 * a session: it saves the simulated images and flushes.
 */
#include "app/ctl/ctl_console.h"

#include "host/wait_until.h"
#include "link/hid_backend.h"

namespace korvel {

QTextStream& CtlErr() {
    static QTextStream s(stderr);
    return s;
}

std::unique_ptr<CtlConsole> CtlConsole::Open(const LiveOptions& options) {
    QString error;
    auto backend = MakeBackend(options, error);
    if (!backend) {
        CtlErr() << "korvelctl: " << error << "\n";
        return nullptr;
    }
    return std::unique_ptr<CtlConsole>(new CtlConsole(options, std::move(backend)));
}

CtlConsole::CtlConsole(const LiveOptions& options, std::unique_ptr<link::HidBackend> backend)
    : options_(options), backend_(backend.get()) {
    host_ = std::make_unique<ConsoleHost>(std::move(backend));
    watch_ = std::make_unique<LinkWatch>(*host_);
    QObject::connect(host_.get(), &ConsoleHost::alert,
                     [](const QString& text) { CtlErr() << text << "\n"; });
    host_->Start();
}

int CtlConsole::WaitForProcessor() {
    const bool found = WaitUntil(DeadlineAfter(options_.timeoutSeconds), [this] {
        return host_->state().infoReceived || host_->bootLoaderConnected() || watch_->blocked();
    });
    // Blocked access is reported only when neither device information nor the boot loader arrived,
    // even if the wait ended.
    if (!host_->state().infoReceived && !host_->bootLoaderConnected() && watch_->blocked())
        return watch_->ReportBlocked();
    if (!found) {
        CtlErr() << "korvelctl: "
                 << (host_->connected() ? QString("the processor did not answer") : Missing())
                 << " within " << options_.timeoutSeconds << " s\n";
        return kExitNoAnswer;
    }
    return kExitOk;
}

int CtlConsole::WaitForInfo(const QDeadlineTimer& deadline) {
    const LinkState& st = host_->state();
    WaitUntil(deadline, [&] { return st.infoReceived || watch_->blocked(); });
    if (!st.infoReceived && watch_->blocked())
        return watch_->ReportBlocked();
    return kExitOk;
}

QString CtlConsole::Missing() const {
    return host_->linkMark().connections == 0 ? "no processor was found"
                                              : "the processor went away and did not come back";
}

int CtlConsole::Finish(int status) {
    QString error;
    if (!SaveSimImages(*backend_, options_, error)) {
        CtlErr() << "korvelctl: " << error << "\n";
        // A failed save replaces only a success; an earlier failure status is kept.
        if (status == kExitOk)
            status = kExitOutputFailed;
    }
    CtlErr().flush();
    return status;
}

}  // namespace korvel
