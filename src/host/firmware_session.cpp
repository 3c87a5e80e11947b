#include "host/firmware_session.h"

#include <QFile>
#include <QFileInfo>

#include "core/protocol/file_transfer.h"
#include "host/console_host.h"

namespace korvel {

FirmwareSession::FirmwareSession(ConsoleHost& host, QObject* parent)
    : QObject(parent), host_(host) {
    clock_.start();
    timer_.setInterval(kWatchMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        Emit(watch_.Tick(clock_.elapsed(), host_.state(), host_.connected(),
                         host_.bootLoaderConnected()));
        host_.ApplyTimerFlags();
    });
    // Removal is seen at once, before a re-plug can be handled: the prompt must find the
    // abandoned image gone.
    connect(&host_, &ConsoleHost::deviceRemoved, this,
            [this] { Emit(watch_.OnDeviceRemoved(host_.state())); });
    timer_.start();
}

ImageVerdict FirmwareSession::Offer(const QString& path, UpdateEntry entry) {
    const QFileInfo info(path);
    const DspParams& p = host_.params();
    const bool anyModel = entry == UpdateEntry::BootLoaderPrompt;
    const std::string fileName = info.fileName().toStdString();
    if (!FirmwareNameAccepted(fileName, p.modelIndex, p.plus, anyModel) ||
        info.size() > static_cast<qint64>(kMaxFirmwareImageBytes))
        return ImageVerdict::WrongName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ImageVerdict::WrongName;
    const QByteArray bytes = file.readAll();
    std::vector<uint8_t> image(bytes.begin(), bytes.end());
    const int chunks = FirmwareChunkCount(image);
    const ImageVerdict verdict = OfferFirmwareImage(path.toStdString(), fileName, std::move(image),
                                                    entry, p, host_.state(), host_.core().tx);
    if (verdict != ImageVerdict::Accepted)
        return verdict;
    chunkCount_ = chunks;
    if (entry == UpdateEntry::RunningProcessor)
        watch_.OnStarted(clock_.elapsed());
    else
        watch_.OnLoaderAnswered(clock_.elapsed());
    host_.ApplyTimerFlags();
    return verdict;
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
