#pragma once
// What the preset jobs share: results, and watching for the processor going away while a job
// runs.

#include <QDeadlineTimer>
#include <QObject>

#include <functional>

#include "host/presets/preset_jobs.h"

namespace korvel {

class ConsoleHost;

namespace jobs {

PresetJobResult Result(PresetJobResult::Status status, const QString& message = {});
PresetJobResult Refused(const QString& message);
PresetJobResult NoAnswer(const QString& message);

// Notes every removal of the processor from its creation on.
class RemovalWatch : public QObject {
  public:
    explicit RemovalWatch(ConsoleHost& host);
    bool removed() const { return removed_; }

  private:
    bool removed_ = false;
};

// Waits for a whole read of the connected processor. Done, or why not.
PresetJobResult WaitForWholeRead(ConsoleHost& host, const QDeadlineTimer& deadline);
// After a read request of the job: waits until both images and the group block of that read
// are in. False when the deadline passed or the processor went away.
bool WaitForReadBack(ConsoleHost& host, const RemovalWatch& watch, const QDeadlineTimer& deadline);
// Waits until the image synchronisation found nothing to write and nothing waits to be sent.
bool WaitForWrites(ConsoleHost& host, const RemovalWatch& watch, const QDeadlineTimer& deadline);

}  // namespace jobs
}  // namespace korvel
