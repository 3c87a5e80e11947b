#pragma once
// Writes an edit to the connected processor and waits until the processor holds it.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <functional>

namespace korvel {

class ConsoleHost;

struct EditWriteResult {
    enum class Status {
        Written,   // the processor holds the edit
        Refused,   // the edit does not fit the model (message names the field)
        TimedOut,  // the deadline passed first (message says what was waited for)
    };
    Status status = Status::TimedOut;
    QString message;
    int merges = 0;  // 2 when nothing went wrong; more after the processor went away
};

// Waits for a whole read of the processor, merges the edit, sends the commands that carry its
// names, source and setup word, and waits until those and the image writes were all written
// with no removal of the processor since the merge. A removal resets the transmit ring and
// the next read decodes the processor over what was not sent, and a read can replace parts
// of the model at any time: so the edit is merged again after every write, and it counts as
// written only when that merge finds nothing left to change and no removal came between.
// Runs the calling (window) thread's event loop until done or the deadline; note receives a
// line for each time the edit has to be written again.
EditWriteResult WriteEditToProcessor(ConsoleHost& host, const QByteArray& edit,
                                     const QDeadlineTimer& deadline,
                                     const std::function<void(const QString&)>& note = {});

}  // namespace korvel
