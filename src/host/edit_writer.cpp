/*
 * Merges an edit into the model and writes it to the processor, repeating until a merge made after
 * a whole write finds nothing left to change. Each pass waits for a connected processor that has
 * been read whole, merges the edit, queues its commands, then waits until either the link mark
 * moves or an image-sync tick finds nothing to write while the transmit ring is empty. The link
 * mark taken before the merge decides whether the write counts: a removal or a connection in
 * between sends the loop round again.
 */
#include "host/edit_writer.h"

#include <QObject>

#include "host/console_host.h"
#include "host/model_edit.h"
#include "host/wait_until.h"

namespace korvel {

namespace {

EditWriteResult Finish(EditWriteResult::Status status, const QString& message, int merges) {
    EditWriteResult r;
    r.status = status;
    r.message = message;
    r.merges = merges;
    return r;
}

}  // namespace

EditWriteResult WriteEditToProcessor(ConsoleHost& host, const QByteArray& edit,
                                     const QDeadlineTimer& deadline,
                                     const std::function<void(const QString&)>& note) {
    using Status = EditWriteResult::Status;
    LinkState& st = host.state();
    // A removal makes the completion bits of the last read stale: the next connection must
    // deliver every part again before the edit is merged into it.
    QObject context;
    // The local QObject is the context of this connection, so the connection ends when the
    // function returns.
    QObject::connect(&host, &ConsoleHost::deviceRemoved, &context,
                     [&st] { st.completionBits = 0; });
    const auto readyToMerge = [&] {
        return host.connected() && !host.removalPending() && WholeReadDone(st);
    };

    bool written = false;  // the last merge was written whole, with no removal since
    ConsoleHost::LinkMark markWritten;
    // A clean run takes two passes: pass 1 merges and writes (written becomes true), and pass 2
    // merges again, finds no change under the same mark and returns Written with merges 2.
    for (int merges = 1;; ++merges) {
        if (!WaitUntil(deadline, readyToMerge)) {
            const char* what = host.linkMark().connections == 0 ? "no processor was found"
                               : !host.connected() ? "the processor went away and did not come back"
                               : merges == 1       ? "the processor did not complete the read"
                                                   : "the processor was not read again";
            // No merge was made in this pass, so the count reported is the number of merges
            // already done.
            return Finish(Status::TimedOut, what, merges - 1);
        }
        const ConsoleHost::LinkMark mark = host.linkMark();
        const ModelEdit merge = ApplyModelEdit(host.params(), edit);
        if (!merge.error.isEmpty()) {
            const QString why =
                merges == 1 ? merge.error : "after the processor was read again: " + merge.error;
            return Finish(Status::Refused, why, merges);
        }
        // All three are needed: the last write was whole, this merge changed nothing, and no
        // removal or connection came since that write.
        if (written && !merge.changed && mark == markWritten)
            return Finish(Status::Written, {}, merges);
        for (const Payload& command : merge.commands)
            host.SendPacket(command);
        host.ResetQuietTicks();
        const bool settled = WaitUntil(deadline, [&] {
            // The quiet-tick count was reset just before, so a value of 1 or more means an
            // image-sync tick ran with nothing left to write. TransmitIdle adds that the queued
            // commands have gone too.
            return host.linkMark() != mark || (host.quietSyncTicks() >= 1 && host.TransmitIdle());
        });
        if (!settled)
            return Finish(Status::TimedOut, "the processor did not take the edit", merges);
        // A moved mark means the processor went or came during the writes, so the next pass merges
        // over whatever the next read decodes.
        written = host.linkMark() == mark;
        markWritten = mark;
        if (!written && note)
            note(
                "the processor went away during the writes; the edit is written again after "
                "the next read");
    }
}

}  // namespace korvel
