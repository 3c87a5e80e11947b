// korvelctl firmware FILE.img: the firmware update of the console, from the image's checks to
// the processor's return with its new firmware, with a progress line on stderr.

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "app/ctl/ctl_console.h"
#include "app/ctl/maintenance_commands.h"
#include "core/firmware/firmware_image.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/sync/link_state.h"
#include "host/firmware_backup.h"
#include "host/firmware_session.h"
#include "host/wait_until.h"

namespace korvel {

namespace {

// Period of the progress timer; a tick rewrites the line only when the transfer's progress changed
// since the last one shown.
constexpr int kProgressMs = 200;

// The English texts of the console's messages.
constexpr const char* kWrongFileText = "Error file, upgrade failed!";
constexpr const char* kBadChecksumText = "Error checksum, upgrade failed!";

// Explains a refusal from session.Check. A bad checksum gets its own sentence. Otherwise the
// wrong-file text follows, naming the expected image of the identified model, or only saying it is
// no processor's image when anyModel (boot loader) is set.
void TellRefusal(ImageVerdict verdict, const QString& path, const DspParams& p, bool anyModel) {
    const QString name = QFileInfo(path).fileName();
    if (verdict == ImageVerdict::BadChecksum) {
        CtlErr() << "korvelctl: " << kBadChecksumText << " The last byte of " << name
                 << " is not the sum of the bytes before it (or the file is shorter than two "
                    "bytes).\n";
        return;
    }
    CtlErr() << "korvelctl: " << kWrongFileText << " ";
    if (anyModel) {
        CtlErr() << name << " is no processor's image (or too large to transfer).\n";
    } else {
        const auto expected = FirmwareImageNameFor(p.modelIndex, p.plus);
        CtlErr() << name << " is not the image of the "
                 << QString::fromStdString(DisplayName(p.modelIndex, p.plus, p.variantB))
                 << " (expected " << QString::fromUtf8(expected.data(), expected.size())
                 << "), or it cannot be read.\n";
    }
}

}  // namespace

int RunFirmwareCommand(const LiveOptions& options, const QStringList& args) {
    QStringList files = args;
    // removeAll returns how many --no-backup flags it took out, so backup stays on only when none
    // was given; repeats are all removed.
    const bool backup = files.removeAll("--no-backup") == 0;
    // After the flag is removed, exactly one argument must remain, and it must not look like
    // another option.
    if (files.size() != 1 || files[0].startsWith("--")) {
        CtlErr() << "usage: korvelctl [options] firmware FILE.img [--no-backup]\n";
        return kExitBadInput;
    }
    const QString path = files[0];
    // Without a console there is nothing to Finish, so the bad-input status is returned directly.
    auto console = CtlConsole::Open(options);
    if (!console)
        return kExitBadInput;
    // Refused before the processor is waited for; the simulated processor's images are saved
    // all the same (--sim-save), as on every other outcome.
    if (!QFileInfo(path).isFile()) {
        CtlErr() << "korvelctl: cannot read " << path << "\n";
        return console->Finish(kExitBadInput);
    }
    ConsoleHost& host = console->host();
    if (const int status = console->WaitForProcessor(); status != kExitOk)
        return console->Finish(status);

    FirmwareSession session(host);
    // The session's signals set outcome through these reference-capturing lambdas while the wait
    // below runs; Running means none has fired yet.
    enum class Outcome { Running, Back, Abandoned, NotStarted } outcome = Outcome::Running;
    QObject::connect(&session, &FirmwareSession::backNormal, [&] { outcome = Outcome::Back; });
    QObject::connect(&session, &FirmwareSession::abandoned, [&] { outcome = Outcome::Abandoned; });
    QObject::connect(&session, &FirmwareSession::notStarted,
                     [&] { outcome = Outcome::NotStarted; });
    // Both %1 take the chunk count, e.g. "100.0% (chunk 812 of 812)", and the leading \r
    // overwrites the last progress line before ending it.
    QObject::connect(&session, &FirmwareSession::installed, [&session] {
        CtlErr()
            << QString("\rkorvelctl: firmware 100.0% (chunk %1 of %1)\n").arg(session.chunkCount())
            << "korvelctl: the processor took the image; waiting for it to come back\n";
        CtlErr().flush();
    });

    // A processor found in its boot loader takes any model's image, as under the console's prompt.
    const bool inLoader = host.bootLoaderConnected();
    // inLoader picks the update entry, lets any model's image pass the check, and skips both the
    // whole-read wait and the backup.
    if (inLoader)
        CtlErr() << "korvelctl: the processor runs its boot loader: any model's image is taken\n";
    const UpdateEntry entry =
        inLoader ? UpdateEntry::BootLoaderPrompt : UpdateEntry::RunningProcessor;
    // The model's image is known once the processor identified itself; the backup needs the
    // whole read.
    if (!inLoader && !WaitUntil(DeadlineAfter(options.timeoutSeconds),
                                [&] { return WholeReadDone(host.state()); })) {
        // Only a running processor is waited for. A timeout here ends with kExitNoAnswer before
        // the image is checked or anything is sent.
        CtlErr() << "korvelctl: the processor did not complete the read within "
                 << options.timeoutSeconds << " s\n";
        return console->Finish(kExitNoAnswer);
    }
    // The check comes after the read because, for a running processor, the expected image depends
    // on the model found in host.params().
    const ImageVerdict verdict = session.Check(path, entry);
    if (verdict != ImageVerdict::Accepted) {
        TellRefusal(verdict, path, host.params(), inLoader);
        return console->Finish(kExitBadInput);
    }
    // Only a notice: the update goes on without a backup.
    if (backup && inLoader)
        CtlErr() << "korvelctl: a processor in its boot loader has no presets to back up\n";
    if (backup && !inLoader) {
        // The callback rewrites one stderr line in place with \r, e.g. "block 3 of 40".
        const FirmwareBackup saved = BackUpPresets(host, [](int blocks, int total) {
            CtlErr() << QString("\rkorvelctl: backing up the presets: block %1 of %2")
                            .arg(blocks)
                            .arg(total);
            CtlErr().flush();
        });
        // A failed backup returns before session.Start, so the processor was not touched.
        if (!saved.ok) {
            CtlErr() << "\nkorvelctl: The presets could not be backed up: the update was not "
                        "started ("
                     << saved.error << ")\n";
            return console->Finish(kExitUpdateFailed);
        }
        // The leading line feed ends the backup progress line.
        CtlErr() << "\nkorvelctl: the presets were saved to "
                 << QDir::toNativeSeparators(saved.path) << "\n";
    }
    // Start returning false ends the command here, with the processor not updated.
    if (!session.Start()) {
        CtlErr() << "korvelctl: the processor changed before the update could start\n";
        return console->Finish(kExitUpdateFailed);
    }

    const LinkState& st = host.state();
    // shown starts at -1, so the first tick in the Transferring phase prints whatever progress
    // stands at.
    int shown = -1;
    QTimer progress;
    QObject::connect(&progress, &QTimer::timeout, [&] {
        if (session.phase() != FirmwareWatch::Phase::Transferring || st.progress == shown)
            return;
        shown = st.progress;
        // st.progress counts tenths of a percent: 537 prints "53.7%".
        CtlErr() << QString("\rkorvelctl: firmware %1% (chunk %2 of %3)")
                        .arg(shown / 10.0, 0, 'f', 1)
                        .arg(st.firmwareNextChunk)
                        .arg(session.chunkCount());
        CtlErr().flush();
    });
    progress.start(kProgressMs);
    // The wait is for a stall: every step of the update starts the time again.
    int lastAnswers = st.firmwareAnswers;
    auto lastPhase = session.phase();
    // The third callable reports a step: a new firmware answer or a phase change since its last
    // call. It records both markers on every call, so only fresh movement restarts the time.
    const bool ended = WaitUntil(
        DeadlineAfter(options.timeoutSeconds), [&] { return outcome != Outcome::Running; },
        [&] {
            const bool moved = st.firmwareAnswers != lastAnswers || session.phase() != lastPhase;
            lastAnswers = st.firmwareAnswers;
            lastPhase = session.phase();
            return moved;
        });
    progress.stop();
    // A wait that ended by its deadline is treated as Running, whatever outcome holds, and falls
    // through to the timeout message.
    switch (ended ? outcome : Outcome::Running) {
        case Outcome::Back:
            // The new identification is read as a Latin-1 C string from the freshly read params.
            CtlErr() << "korvelctl: the processor is back with its new firmware ("
                     << QString::fromLatin1(host.params().identification.data())
                     << ") and was read again\n";
            return console->Finish(kExitOk);
        case Outcome::Abandoned:
            CtlErr() << "\nkorvelctl: the update stopped: the processor is still in its boot "
                        "loader. Plug it in again and run the command again.\n";
            return console->Finish(kExitUpdateFailed);
        case Outcome::NotStarted:
            CtlErr() << "korvelctl: the processor did not enter its boot loader; nothing was "
                        "changed\n";
            return console->Finish(kExitUpdateFailed);
        case Outcome::Running:
            break;
    }
    // Reached only when the wait expired without any of the three signals.
    CtlErr() << "\nkorvelctl: the processor did not come back within " << options.timeoutSeconds
             << " s\n";
    return console->Finish(kExitNoAnswer);
}

}  // namespace korvel
