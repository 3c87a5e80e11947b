#include "host/wait_until.h"

#include <QEventLoop>
#include <QTimer>

namespace korvel {

namespace {
constexpr int kCheckMs = 5;
}  // namespace

bool WaitUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    bool ok = false;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            ok = true;
            loop.quit();
        } else if (deadline.hasExpired()) {
            loop.quit();
        }
    });
    check.start(kCheckMs);
    loop.exec();
    return ok;
}

}  // namespace korvel
