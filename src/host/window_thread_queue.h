#pragma once
// Calls handed from the link's threads to the window thread, run there in the order they were
// handed over, one per event of the window thread's event loop.
//
// The calls wait in a queue of our own under a standard mutex, and only a bare wake-up (a
// queued call by name, which carries no data) goes through Qt's event queue. So every byte a
// call carries crosses the threads under a lock that ThreadSanitizer understands: Qt's own
// queue lock lives in QtCore, which is not built with it, and would leave the hand-over unseen.

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

namespace korvel {

class WindowThreadQueue : public QObject {
    Q_OBJECT
  public:
    // Lives in the thread that creates it (the window thread).
    WindowThreadQueue() = default;

    // Any thread: call runs on the window thread after every call posted before it. Calls still
    // waiting when the queue is destroyed are dropped with it.
    void Post(std::function<void()> call);

  private:
    Q_INVOKABLE void RunOne();

    std::mutex mutex_;
    std::deque<std::function<void()>> calls_;
};

}  // namespace korvel
