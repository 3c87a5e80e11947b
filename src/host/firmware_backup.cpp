/*
 * Dumps the processor's preset memory into a dated whole-device file. BackUpPresets starts a
 * DeviceTransfer save, then runs a local event loop in which a 20 ms timer polls the transfer
 * against the link state and a removal quits the loop. Only a completed transfer is written to
 * disk.
 */
#include "host/firmware_backup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "core/model/device_model.h"
#include "core/preset/device_transfer.h"
#include "host/console_host.h"
#include "host/presets/preset_file_io.h"
#include "host/user_folders.h"

namespace korvel {

namespace {
constexpr int kPollMs = 20;
}

QString FirmwareBackupFolder() {
    return UserDataFolder() + "/backups";
}

QString FirmwareBackupPath(const DspParams& p, const QDateTime& when) {
    const QString model = QString::fromStdString(DisplayName(p.modelIndex, p.plus, p.variantB));
    // The time is given to the second, so two backups of one model within the same second get the
    // same path.
    return FirmwareBackupFolder() + "/" + model + "_" + when.toString("yyyyMMdd_HHmmss") + ".ini";
}

FirmwareBackup BackUpPresets(ConsoleHost& host,
                             const std::function<void(int blocks, int total)>& progress) {
    FirmwareBackup result;
    if (!host.connected() || host.bootLoaderConnected()) {
        result.error = "no processor to back up";
        return result;
    }
    const QString path = FirmwareBackupPath(host.params(), QDateTime::currentDateTime());
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(FirmwareBackupFolder())) {
        result.error = FirmwareBackupFolder() + ": the folder cannot be made";
        return result;
    }
    // The firmware date is read once, before the dump, and the same value serves for the block
    // total and for every poll.
    const int firmwareDate = host.params().firmwareDate;
    QElapsedTimer clock;
    clock.start();
    DeviceTransfer transfer;
    const int total = transfer.BlockTotal(firmwareDate);
    bool removed = false;
    TransferUpdate::Event end = TransferUpdate::Event::None;
    QEventLoop loop;
    // Both connections use the loop as their context, so they end with the loop when the function
    // returns.
    QObject::connect(&host, &ConsoleHost::deviceRemoved, &loop, [&] {
        removed = true;
        loop.quit();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const TransferUpdate u = transfer.Poll(host.state(), firmwareDate, clock.elapsed());
        // Progress is reported only on a poll that brought an event, not on every 20 ms tick.
        if (u.event != TransferUpdate::Event::None && progress)
            progress(u.blocks, total);
        if (u.event == TransferUpdate::Event::Completed ||
            u.event == TransferUpdate::Event::Stalled) {
            end = u.event;
            loop.quit();
        }
    });
    host.SendPacket(transfer.StartSave(host.state(), path.toStdString(), clock.elapsed()));
    poll.start(kPollMs);
    loop.exec();
    // A removal or a stall both end here. Cancel is given the link state, and no file is written;
    // removed chooses the message.
    if (end != TransferUpdate::Event::Completed) {
        transfer.Cancel(host.state());
        result.error = removed ? "the processor went away during the backup"
                               : "the processor stopped sending its presets";
        return result;
    }
    const DeviceTransfer::SavedFile file = transfer.TakeSavedFile();
    // On a write failure WritePresetFile fills result.error and ok stays false.
    if (!WritePresetFile(path, file.bytes, &result.error))
        return result;
    result.ok = true;
    result.path = path;
    return result;
}

}  // namespace korvel
