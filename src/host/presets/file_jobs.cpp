// The file jobs: single-preset files and whole-device files.

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

#include "core/model/device_model.h"
#include "core/preset/device_file.h"
#include "core/preset/device_transfer.h"
#include "core/preset/file_text.h"
#include "core/preset/single_preset_file.h"
#include "core/protocol/commands.h"
#include "host/console_host.h"
#include "host/presets/job_support.h"
#include "host/presets/preset_file_io.h"
#include "host/presets/preset_jobs.h"
#include "host/wait_until.h"

namespace korvel {

using jobs::NoAnswer;
using jobs::Refused;
using Status = PresetJobResult::Status;

namespace {

// The status for a file that could not be written to disk, kept apart from the processor not
// answering (NoAnswer) and from bad input (Refused).
PresetJobResult NotWritten(const QString& error) {
    return jobs::Result(Status::WriteFailed, error);
}

// The images as the processor holds them after the last exchange, model and firmware sizes.
struct ImageBytes {
    // These are copies, not views: LoadPresetFile keeps one set from before the read back and
    // compares it with a set from after it using operator==, so the first set must outlive the
    // read back overwriting the model.
    std::vector<uint8_t> channel, system, group;
    bool operator==(const ImageBytes&) const = default;
};

// The channel and system shadows are cut to the sizes this model index and firmware date exchange,
// so bytes past those sizes cannot make two sets differ. The group block is copied whole only when
// groupBlockValid is set; otherwise group stays empty.
ImageBytes ExchangedImages(const DspParams& p) {
    const auto& im = p.images;
    const auto channel = ChannelImageSize(p.modelIndex, p.firmwareDate);
    const auto system = SystemImageSize(p.modelIndex, p.firmwareDate);
    ImageBytes b;
    b.channel.assign(im.channel.shadow.begin(), im.channel.shadow.begin() + channel);
    b.system.assign(im.system.shadow.begin(), im.system.shadow.begin() + system);
    if (im.groupBlockValid)
        b.group.assign(im.group.shadow.begin(), im.group.shadow.end());
    return b;
}

// Runs a whole-device transfer until it completes or stops.
TransferUpdate::Event RunTransfer(ConsoleHost& host, DeviceTransfer& transfer,
                                  const QDeadlineTimer& deadline, const BlockProgress& progress,
                                  const QElapsedTimer& clock) {
    TransferUpdate::Event end = TransferUpdate::Event::None;
    // The total is taken once, from the firmware date at the start, and is passed with every
    // progress report.
    const int total = transfer.BlockTotal(host.params().firmwareDate);
    // Poll runs at each WaitUntil check. Progress is reported only for an update that carries an
    // event, using the block count in that update.
    WaitUntil(deadline, [&] {
        const TransferUpdate u =
            transfer.Poll(host.state(), host.params().firmwareDate, clock.elapsed());
        if (u.event != TransferUpdate::Event::None && progress)
            progress(u.blocks, total);
        if (u.event == TransferUpdate::Event::Completed ||
            u.event == TransferUpdate::Event::Stalled) {
            end = u.event;
            return true;
        }
        return false;
    });
    // None is left here only when WaitUntil gave up at the deadline before Poll reported Completed
    // or Stalled.
    if (end == TransferUpdate::Event::None)
        transfer.Cancel(host.state());  // the deadline passed: nothing more is sent or kept
    return end;
}

}  // namespace

PresetJobResult SavePresetFile(ConsoleHost& host, const QString& path,
                               const QDeadlineTimer& deadline) {
    // The name is checked first, so a wrong extension is refused before the job waits for the
    // processor.
    if (!HasExtension(path.toStdString(), "txt"))
        return Refused(path + ": the file name does not end in .txt");
    // The file is built from the model, so the model must hold a whole read of the processor
    // before the bytes are made.
    if (PresetJobResult r = jobs::WaitForWholeRead(host, deadline); !r.ok())
        return r;
    QString error;
    if (!WritePresetFile(path, SinglePresetFileBytes(host.params()), &error))
        return NotWritten(error);
    return {};
}

PresetJobResult LoadPresetFile(ConsoleHost& host, const QString& path,
                               const QDeadlineTimer& deadline,
                               const std::function<void(const QString&)>& note) {
    if (!HasExtension(path.toStdString(), "txt"))
        return Refused(path + ": the file name does not end in .txt");
    // The file is read before the processor is awaited, so an unreadable, oversized or non-regular
    // file is refused without waiting on the link.
    std::vector<uint8_t> bytes;
    QString error;
    if (!ReadSinglePresetFile(path, &bytes, &error))
        return Refused(error);
    if (PresetJobResult r = jobs::WaitForWholeRead(host, deadline); !r.ok())
        return r;
    // As an edit is written: a removal resets the transmit ring and the next read decodes the
    // processor over what was not sent, so after a removal during the writes or the read back
    // the file is loaded again into the next read, written again and read back again.
    LinkState& st = host.state();
    // The connection lasts as long as context, which means until the job returns. Each removal
    // during the job clears st.completionBits.
    QObject context;
    QObject::connect(&host, &ConsoleHost::deviceRemoved, &context,
                     [&st] { st.completionBits = 0; });
    // The first pass uses the read awaited above. Each later pass first waits until the processor
    // is connected again, has no removal pending and has completed a new whole read.
    for (int loads = 1;; ++loads) {
        if (loads > 1 && !WaitUntil(deadline, [&] {
                return host.connected() && !host.removalPending() && WholeReadDone(st);
            })) {
            return NoAnswer(host.connected() ? "the processor was not read again"
                                             : "the processor went away and did not come back");
        }
        // A link mark that differs from the one taken here means the processor went away at some
        // point during this pass.
        const ConsoleHost::LinkMark mark = host.linkMark();
        const auto removed = [&] { return host.linkMark() != mark; };
        // The file is applied over the model as it stands on each pass, so after a removal it
        // lands on the fresh read.
        const PresetFileResult loaded =
            LoadSinglePresetFile(path.toStdString(), bytes, host.params());
        if (!loaded.ok())
            return Refused(path + ": " + QString::fromStdString(loaded.Message()));
        // Resetting first means quietSyncTicks counts only passes after the load. One quiet tick
        // with the transmitter idle is taken as the writes being done.
        host.ResetQuietTicks();
        if (!WaitUntil(deadline, [&] {
                return removed() || (host.quietSyncTicks() >= 1 && host.TransmitIdle());
            })) {
            return NoAnswer("the processor did not take the preset");
        }
        // The wait also ends on a removal, so it is checked here. A removal repeats the pass
        // instead of failing the job.
        if (removed()) {
            if (note)
                note(
                    "the processor went away during the writes; the preset is written again "
                    "after the next read");
            continue;
        }
        // What the processor holds now is read back and compared with what was written.
        const ImageBytes written = ExchangedImages(host.params());
        host.RequestPresetLoad(cmd::kReadCurrent);
        // This is the same condition as jobs::WaitForReadBack, but removals are detected from the
        // link mark of this pass rather than from a RemovalWatch.
        if (!WaitUntil(deadline, [&] {
                return removed() || (st.readChannelDone && st.readSystemDone && st.readGroupDone &&
                                     st.timer4Running);
            })) {
            return NoAnswer("the processor was not read back after the preset was written");
        }
        if (removed()) {
            if (note)
                note(
                    "the processor went away during the read back; the preset is written "
                    "again after the next read");
            continue;
        }
        ImageBytes held = ExchangedImages(host.params());
        if (written.group.empty())
            held.group.clear();  // the console does not write the group block of older firmware
        // Any difference in the channel, system or group bytes ends the job without another pass;
        // only a removal leads to a retry.
        if (!(held == written))
            return NoAnswer("the processor does not hold the preset that was written");
        return {};
    }
}

PresetJobResult BackupToFile(ConsoleHost& host, const QString& path, const QDeadlineTimer& deadline,
                             const BlockProgress& progress) {
    if (!HasExtension(path.toStdString(), "ini"))
        return Refused(path + ": the file name does not end in .ini");
    if (PresetJobResult r = jobs::WaitForWholeRead(host, deadline); !r.ok())
        return r;
    // StartSave or StartLoad and every Poll are given the time elapsed on this one clock, which
    // starts just before the transfer does.
    QElapsedTimer clock;
    clock.start();
    DeviceTransfer transfer;
    // StartSave returns the packet that opens the transfer, and it is sent before polling begins.
    host.SendPacket(transfer.StartSave(host.state(), path.toStdString(), clock.elapsed()));
    // Only Completed goes on to write the file. Both Stalled and a passed deadline (None) leave no
    // file on disk.
    switch (RunTransfer(host, transfer, deadline, progress, clock)) {
        case TransferUpdate::Event::Completed:
            break;
        case TransferUpdate::Event::Stalled:
            return NoAnswer("the processor stopped sending its presets; no file was written");
        default:
            return NoAnswer(
                "the processor did not send all its presets in time; no file was "
                "written");
    }
    const DeviceTransfer::SavedFile file = transfer.TakeSavedFile();
    QString error;
    // The file is written only now, after every block came in. A failed write gives WriteFailed,
    // and any old file at the path stays as it was.
    if (!WritePresetFile(path, file.bytes, &error))
        return NotWritten(error);
    return {};
}

PresetJobResult RestoreFromFile(ConsoleHost& host, const QString& path,
                                const QDeadlineTimer& deadline, const BlockProgress& progress) {
    if (!HasExtension(path.toStdString(), "ini"))
        return Refused(path + ": the file name does not end in .ini");
    std::vector<uint8_t> bytes;
    QString error;
    if (!ReadDeviceFile(path, &bytes, &error))
        return Refused(error);
    if (PresetJobResult r = jobs::WaitForWholeRead(host, deadline); !r.ok())
        return r;
    // The file is checked against the connected processor's firmware date, which is why the whole
    // read has to come first.
    const DeviceFileCheck file =
        CheckDeviceFileToLoad(path.toStdString(), bytes, host.params().firmwareDate);
    if (!file.ok())
        return Refused(path + ": " + QString::fromStdString(file.Message()));
    QElapsedTimer clock;
    clock.start();
    DeviceTransfer transfer;
    host.SendPacket(transfer.StartLoad(host.state(), file, path.toStdString(), clock.elapsed()));
    // Blocks have already been sent by the time a restore fails, so both failure messages say the
    // processor's memory holds only part of the file.
    switch (RunTransfer(host, transfer, deadline, progress, clock)) {
        case TransferUpdate::Event::Completed:
            return {};
        case TransferUpdate::Event::Stalled:
            return NoAnswer(
                "the processor stopped asking for blocks; its memory holds only part of the "
                "file");
        default:
            return NoAnswer(
                "the processor did not take the whole file in time; its memory "
                "holds only part of it");
    }
}

}  // namespace korvel
