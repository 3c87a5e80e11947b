#pragma once
// Waits for the hidraw device nodes in a folder (/dev) to come, go or change their rights, so
// that the discovery sleeps while nothing is plugged in instead of listing the devices several
// times a second. Another thread can end a wait at once (the console is closing).

#include <string>

namespace korvel::link {

class DeviceNodeWatch {
  public:
    enum class Result { NodesChanged, Woken, TimedOut };

    explicit DeviceNodeWatch(const std::string& folder);
    ~DeviceNodeWatch();
    DeviceNodeWatch(const DeviceNodeWatch&) = delete;
    DeviceNodeWatch& operator=(const DeviceNodeWatch&) = delete;

    // False when the system would not watch the folder (or stopped watching it): the caller
    // then has to look for itself.
    bool ok() const { return watchFd_ >= 0 && wakeFd_ >= 0; }

    // Waits until a node whose name starts with "hidraw" is created, removed, renamed or given
    // other rights or owner, Wake is called, or timeoutMs passes. Changes of other files do not
    // end the wait. Changes since the last wait that nobody waited for end the next one at once.
    // One thread waits at a time.
    Result Wait(int timeoutMs);
    // Ends the current wait, or the next one if none is running. Any thread.
    void Wake();

  private:
    // Reads the folder's pending changes; true when one of them is a hidraw node's.
    bool DrainChanges();

    int inotifyFd_ = -1;
    int watchFd_ = -1;
    int wakeFd_ = -1;
};

}  // namespace korvel::link
