/*
 * Polls the window every 50 ms on the event loop. It stops when tabRoot shows index 1, when giveUp
 * returns true, or when kSettleTimeoutMs passes. On success it waits paintMs more, then calls
 * done(true); on timeout it calls done(false) at once. The timer is parented to the window and
 * removes itself after that decision.
 */
#include "app/window_settle.h"

#include <QElapsedTimer>
#include <QStackedWidget>
#include <QTimer>
#include <memory>

#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel {

namespace {
constexpr int kPollMs = 50;
}

void WhenSettled(ui::HostWindow& window, bool waitForMainPage, int paintMs,
                 std::function<void(bool settled)> done, std::function<bool()> giveUp) {
    auto* poll = new QTimer(&window);
    // Shared, so every copy of the lambda reads the same start time.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, &window,
                     [&window, poll, started, waitForMainPage, paintMs, done, giveUp] {
                         auto* root = window.frame()->findChild<QStackedWidget*>("tabRoot");
                         const bool settled =
                             !waitForMainPage || root->currentIndex() == 1 || (giveUp && giveUp());
                         if (!settled && started->elapsed() < kSettleTimeoutMs)
                             return;
                         poll->deleteLater();
                         poll->stop();
                         if (!settled) {
                             done(false);
                             return;
                         }
                         QTimer::singleShot(paintMs, &window, [done] { done(true); });
                     });
    poll->start(kPollMs);
}

}  // namespace korvel
