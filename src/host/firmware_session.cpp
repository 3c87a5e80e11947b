/*
 * Reads, checks and starts a firmware image, then follows the update. Check tests the file's name,
 * size and content and keeps an accepted image; Start hands that image to OfferFirmwareImage and
 * tells the FirmwareWatch how the update was entered. From then on the 50 ms timer feeds the watch
 * the host's link state and connection flags, and a removal reaches the watch at once. Each watch
 * event becomes one signal, and the timer stops as soon as the watch is idle again.
 */
#include "host/firmware_session.h"

#include <QFileInfo>

#include "core/protocol/file_transfer.h"
#include "host/console_host.h"
#include "host/regular_file.h"

namespace korvel {

FirmwareSession::FirmwareSession(ConsoleHost& host, QObject* parent)
    : QObject(parent), host_(host) {
    clock_.start();
    timer_.setInterval(kWatchMs);
    // Each tick ends with ApplyTimerFlags, so timers 4 and 5 follow any change the watch made to
    // the link state.
    connect(&timer_, &QTimer::timeout, this, [this] {
        const FirmwareWatch::Event event = watch_.Tick(
            clock_.elapsed(), host_.state(), host_.connected(), host_.bootLoaderConnected());
        WatchWhileUpdating();
        // The timer is settled before the signal goes out, so a slot already sees whether
        // following has stopped.
        Emit(event);
        host_.ApplyTimerFlags();
    });
    // Removal is seen at once, before a re-plug can be handled: the prompt must find the
    // abandoned image gone.
    connect(&host_, &ConsoleHost::deviceRemoved, this, [this] {
        const FirmwareWatch::Event event = watch_.OnDeviceRemoved(host_.state());
        WatchWhileUpdating();
        Emit(event);
    });
}

void FirmwareSession::WatchWhileUpdating() {
    // Without an update the watch has nothing to look at: every tick would find it idle.
    const bool updating = watch_.phase() != FirmwareWatch::Phase::Idle;
    // A timer that is already running is left alone, because QTimer::start would restart its
    // interval.
    if (updating && !timer_.isActive())
        timer_.start();
    else if (!updating)
        timer_.stop();
}

ImageVerdict FirmwareSession::Check(const QString& path, UpdateEntry entry) {
    // Any image accepted earlier is dropped first, so a failed check leaves nothing for Start.
    checked_.reset();
    const QFileInfo info(path);
    const DspParams& p = host_.params();
    const bool anyModel = entry == UpdateEntry::BootLoaderPrompt;
    const std::string fileName = info.fileName().toStdString();
    if (!FirmwareNameAccepted(fileName, p.modelIndex, p.plus, anyModel) ||
        info.size() > static_cast<qint64>(kMaxFirmwareImageBytes))
        return ImageVerdict::WrongName;
    QByteArray bytes;
    QString error;
    // A read failure is reported the same as a wrong name.
    if (!ReadRegularFile(path, static_cast<qint64>(kMaxFirmwareImageBytes), "a firmware image",
                         &bytes, &error))
        return ImageVerdict::WrongName;
    std::vector<uint8_t> image(bytes.begin(), bytes.end());
    const ImageVerdict verdict =
        CheckFirmwareImage(fileName, image, p.modelIndex, p.plus, anyModel);
    // Only a bad checksum drops the pending image in the link state; the other refusals leave it
    // as it is.
    if (verdict == ImageVerdict::BadChecksum)
        DropFirmwareImage(host_.state());  // a refused sum drops what was pending
    if (verdict == ImageVerdict::Accepted)
        checked_ = CheckedImage{path, entry, std::move(image)};
    return verdict;
}

bool FirmwareSession::Start() {
    if (!checked_)
        return false;
    // The image is taken out and checked_ cleared before the offer, so a refused offer also needs
    // a new Check before Start can succeed.
    CheckedImage image = std::move(*checked_);
    checked_.reset();
    // The chunk count is taken here because the bytes are moved into the offer on the next step.
    const int chunks = FirmwareChunkCount(image.bytes);
    const std::string fileName = QFileInfo(image.path).fileName().toStdString();
    if (OfferFirmwareImage(image.path.toStdString(), fileName, std::move(image.bytes), image.entry,
                           host_.params(), host_.state(),
                           host_.core().tx) != ImageVerdict::Accepted)
        return false;  // the processor changed meanwhile (another model)
    chunkCount_ = chunks;
    // The watch starts from a different point for each entry: OnStarted for a running processor,
    // OnLoaderAnswered for the boot-loader prompt.
    if (image.entry == UpdateEntry::RunningProcessor)
        watch_.OnStarted(clock_.elapsed());
    else
        watch_.OnLoaderAnswered(clock_.elapsed());
    WatchWhileUpdating();
    host_.ApplyTimerFlags();
    return true;
}

ImageVerdict FirmwareSession::Offer(const QString& path, UpdateEntry entry) {
    const ImageVerdict verdict = Check(path, entry);
    if (verdict != ImageVerdict::Accepted)
        return verdict;
    // An image that Check accepted but Start could not send is reported as WrongName.
    return Start() ? verdict : ImageVerdict::WrongName;
}

void FirmwareSession::Emit(FirmwareWatch::Event event) {
    switch (event) {
        case FirmwareWatch::Event::None:
            break;
        case FirmwareWatch::Event::InLoader:
            emit inLoader();
            break;
        case FirmwareWatch::Event::NotStarted:
            emit notStarted();
            break;
        case FirmwareWatch::Event::Abandoned:
            emit abandoned();
            break;
        case FirmwareWatch::Event::Installed:
            emit installed();
            break;
        case FirmwareWatch::Event::BackNormal:
            emit backNormal();
            break;
    }
}

}  // namespace korvel
