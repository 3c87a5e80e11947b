#pragma once
// The preset manager's work without a window, for the command-line tool: each job runs the
// calling (window) thread's event loop until the processor has confirmed it, the processor
// stops answering, or the deadline passes. Every job first waits for a whole read of the
// processor, as the preset manager is reached only from the main page.

#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <functional>

namespace korvel {

class ConsoleHost;

struct PresetJobResult {
    enum class Status {
        Done,         // the processor confirmed everything (or the file was written)
        Refused,      // bad input: a file, a name or a slot the job cannot take (message says)
        NoAnswer,     // the processor did not answer, stopped, or went away (message says)
        WriteFailed,  // the file could not be written; an old file stays as it was
    };
    Status status = Status::Done;
    QString message;
    bool ok() const { return status == Status::Done; }
};

// Blocks moved so far of a whole-device transfer, and the blocks that complete it.
using BlockProgress = std::function<void(int blocks, int total)>;

// The current settings of the processor into a single-preset file (.txt).
PresetJobResult SavePresetFile(ConsoleHost& host, const QString& path,
                               const QDeadlineTimer& deadline);
// A single-preset file (.txt) into the processor: read whole and checked, applied, written by
// the image synchronisation, then read back from the processor and compared. When the
// processor goes away during the writes, the file is applied again to the next read and
// written again (note receives a line each time).
PresetJobResult LoadPresetFile(ConsoleHost& host, const QString& path,
                               const QDeadlineTimer& deadline,
                               const std::function<void(const QString&)>& note = {});
// The processor's whole preset memory into a whole-device file (.ini); no file unless every
// block came.
PresetJobResult BackupToFile(ConsoleHost& host, const QString& path, const QDeadlineTimer& deadline,
                             const BlockProgress& progress = {});
// A whole-device file (.ini), checked whole for the connected processor, into its memory.
PresetJobResult RestoreFromFile(ConsoleHost& host, const QString& path,
                                const QDeadlineTimer& deadline, const BlockProgress& progress = {});

// The current settings into slot 0..6 under name (ISO-8859-1, cut at 20 bytes); confirmed by
// the processor's store reply and by the name it reports back.
PresetJobResult StorePresetSlot(ConsoleHost& host, int slot, const QString& name,
                                const QDeadlineTimer& deadline);
// Slot 0..6 becomes the settings in use and is read into the model.
PresetJobResult LoadPresetSlot(ConsoleHost& host, int slot, const QDeadlineTimer& deadline);
// Deletes the numbered slots (1..6) given.
PresetJobResult DeletePresetSlots(ConsoleHost& host, const QList<int>& numbers,
                                  const QDeadlineTimer& deadline);

}  // namespace korvel
