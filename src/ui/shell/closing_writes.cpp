#include "ui/shell/closing_writes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTimer>

#include "host/console_host.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

namespace {

constexpr int kPollMs = 20;
// A wait that ends within this time shows no box.
constexpr int kBoxDelayMs = 300;
// The processor took none of the changes for this long: it is not coming back to them.
constexpr int kStallMs = 10000;

QString WithCount(const char* textId, int count) {
    return Tr(textId).replace("%s", QString::number(count));
}

}  // namespace

ClosingWrites::ClosingWrites(ConsoleHost& host, HostWindow& window, QObject* parent)
    : QObject(parent), host_(host), window_(window) {
    note_ = [this](const QString& text) { ShowSystemMessage(window_, text); };
}

ClosingWrites::~ClosingWrites() {
    delete box_;
}

ClosingWrites::Outcome ClosingWrites::Finish() {
    window_.TakeFocusedEntry();
    // A removal not yet handled here says itself how many changes it took with it.
    total_ = host_.ChangesOwed();
    if (total_ == 0 && !host_.removalPending()) {
        outcome_ = Outcome::kNothingOwed;
        notWritten_ = 0;
        return outcome_;
    }
    running_ = true;
    lastOwed_ = total_;
    clock_.start();
    lastProgressMs_ = 0;

    const QMetaObject::Connection lost =
        connect(&host_, &ConsoleHost::changesNotWritten, this,
                [this](int n) { End(Outcome::kProcessorLost, n); });
    QTimer poll;
    poll.setInterval(kPollMs);
    connect(&poll, &QTimer::timeout, this, [this] {
        Poll();
        if (running_ && !box_ && clock_.elapsed() >= kBoxDelayMs)
            ShowProgress(lastOwed_);
    });
    // The box closed is a second close request, not the last window gone.
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    poll.start();
    Poll();
    // The application's own loop may have ended already, or be asked to end meanwhile: the wait
    // runs the events itself.
    while (running_)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    poll.stop();
    disconnect(lost);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
    return outcome_;
}

void ClosingWrites::Poll() {
    if (!running_)
        return;
    // The removal's own report tells what was lost.
    if (host_.removalPending())
        return;
    const int owed = host_.ChangesOwed();
    if (owed == 0) {
        End(Outcome::kWritten, 0);
        return;
    }
    const qint64 now = clock_.elapsed();
    if (owed < lastOwed_) {
        lastOwed_ = owed;
        lastProgressMs_ = now;
    } else if (now - lastProgressMs_ > kStallMs) {
        End(Outcome::kAbandoned, owed);
        return;
    }
    if (box_) {
        // Changes made while the box was up (none are expected) widen its range.
        if (owed > total_) {
            total_ = owed;
            box_->setMaximum(total_);
        }
        box_->setValue(total_ - owed);
        box_->setLabelText(WithCount("idsWritingChanges", owed));
    }
}

void ClosingWrites::ShowProgress(int owed) {
    box_ = new QProgressDialog;
    box_->setObjectName("dlgClosingWrites");
    box_->setWindowTitle(kHostTitle);
    box_->setAutoClose(false);
    box_->setAutoReset(false);
    box_->setRange(0, total_);
    box_->setValue(total_ - owed);
    box_->setLabelText(WithCount("idsWritingChanges", owed));
    box_->setCancelButtonText(Tr("idsCloseNow"));
    box_->setMinimumDuration(0);
    // The button, or the box closed: the second close request.
    connect(box_, &QProgressDialog::canceled, this,
            [this] { End(Outcome::kAbandoned, host_.ChangesOwed()); });
    box_->show();
}

void ClosingWrites::End(Outcome outcome, int notWritten) {
    if (!running_)
        return;
    running_ = false;
    outcome_ = outcome;
    notWritten_ = notWritten;
    if (box_) {
        box_->disconnect(this);
        box_->hide();
        box_->deleteLater();
        box_ = nullptr;
    }
    if (notWritten > 0) {
        note_(
            WithCount(outcome == Outcome::kProcessorLost ? "idsChangesLost" : "idsChangesAbandoned",
                      notWritten));
    }
}

}  // namespace korvel::ui
