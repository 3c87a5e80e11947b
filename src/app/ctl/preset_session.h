#pragma once
// Runs one preset job of korvelctl against the processor the options name (real or simulated),
// through the real link threads and timers: the result goes to stderr, the simulated
// processor's images are saved when asked (--sim-save), and the job's outcome becomes the exit
// status.

#include <QDeadlineTimer>
#include <QString>

#include <functional>

#include "host/presets/preset_jobs.h"

namespace korvel {

class ConsoleHost;
struct LiveOptions;

using PresetJob = std::function<PresetJobResult(ConsoleHost&, const QDeadlineTimer&)>;

// done: what stderr says when the job succeeded ("backup written to all.ini").
int RunPresetJob(const LiveOptions& options, const PresetJob& job, const QString& done);

// A progress line on stderr for a block transfer ("korvelctl: backup 353/706 blocks"),
// rewritten in place at most every 50 ms and ended with a line feed when the transfer ends.
class ProgressLine {
  public:
    explicit ProgressLine(QString what) : what_(std::move(what)) {}
    ~ProgressLine();
    void operator()(int blocks, int total);

  private:
    QString what_;
    qint64 lastMs_ = -1;
    bool shown_ = false;
    bool complete_ = false;
};

// A usage line on stderr; returns the exit status of bad arguments.
int UsageError(const QString& usage);

}  // namespace korvel
