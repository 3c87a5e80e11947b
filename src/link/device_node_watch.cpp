#include "link/device_node_watch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace korvel::link {

namespace {
using Clock = std::chrono::steady_clock;

// Nodes appear and go (IN_CREATE, IN_DELETE, renames) and udev sets their owner and access list
// after creating them (IN_ATTRIB).
constexpr uint32_t kNodeChanges =
    IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF;

bool IsHidrawName(const char* name) {
    return std::strncmp(name, "hidraw", 6) == 0;
}
}  // namespace

DeviceNodeWatch::DeviceNodeWatch(const std::string& folder) {
    inotifyFd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd_ >= 0)
        watchFd_ = ::inotify_add_watch(inotifyFd_, folder.c_str(), kNodeChanges | IN_ONLYDIR);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

DeviceNodeWatch::~DeviceNodeWatch() {
    if (inotifyFd_ >= 0)
        ::close(inotifyFd_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

void DeviceNodeWatch::Wake() {
    if (wakeFd_ < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

bool DeviceNodeWatch::DrainChanges() {
    bool nodeChanged = false;
    // Large enough for many events at once; aligned as the kernel writes them.
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(inotifyFd_, buffer, sizeof buffer);
        if (n <= 0)
            return nodeChanged;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof(inotify_event);
            // Events were lost: anything may have changed.
            if (event.mask & IN_Q_OVERFLOW)
                nodeChanged = true;
            // The folder itself went away: nothing more will be said of it.
            if (event.mask & (IN_DELETE_SELF | IN_IGNORED)) {
                watchFd_ = -1;
                nodeChanged = true;
            } else if (event.len > 0 && IsHidrawName(name)) {
                nodeChanged = true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
        }
    }
}

DeviceNodeWatch::Result DeviceNodeWatch::Wait(int timeoutMs) {
    if (!ok())
        return Result::TimedOut;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (DrainChanges())
            return Result::NodesChanged;
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Result::TimedOut;
        pollfd fds[2] = {{inotifyFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if ((ready < 0 && errno != EINTR) || (fds[0].revents & (POLLERR | POLLNVAL))) {
            watchFd_ = -1;  // the caller looks for itself from now on
            return Result::NodesChanged;
        }
        if (ready > 0 && (fds[1].revents & POLLIN)) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
            return Result::Woken;
        }
    }
}

}  // namespace korvel::link
