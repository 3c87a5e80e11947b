#include "host/window_thread_queue.h"

#include <QMetaObject>

#include <utility>

namespace korvel {

void WindowThreadQueue::Post(std::function<void()> call) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(std::move(call));
    }
    // One wake-up per call: each runs in an event of its own, as a queued call would.
    QMetaObject::invokeMethod(this, "RunOne", Qt::QueuedConnection);
}

void WindowThreadQueue::RunOne() {
    std::function<void()> call;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (calls_.empty())
            return;
        call = std::move(calls_.front());
        calls_.pop_front();
    }
    call();
}

}  // namespace korvel
