#pragma once
// A firmware update on the console host, for the window and for korvelctl alike: the chosen
// image file is read, checked and started, and a 50 ms timer follows the update until the
// processor is back with its new firmware (or the update was abandoned); it sleeps while no
// update runs.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <vector>

#include "core/firmware/firmware_transfer.h"
#include "core/firmware/firmware_watch.h"

namespace korvel {

class ConsoleHost;

class FirmwareSession : public QObject {
    Q_OBJECT
  public:
    static constexpr int kWatchMs = 50;

    explicit FirmwareSession(ConsoleHost& host, QObject* parent = nullptr);

    // Reads and checks the image file at path (its name is tested first, without the folder);
    // nothing is sent. A file that cannot be read counts as a wrong file. An accepted image
    // waits for Start.
    ImageVerdict Check(const QString& path, UpdateEntry entry);
    // Starts the update with the image Check accepted last: [0x14] to a running processor,
    // [0xFC] to a waiting boot loader. False when no image waits.
    bool Start();
    // Check, then Start when the image is accepted.
    ImageVerdict Offer(const QString& path, UpdateEntry entry);

    FirmwareWatch::Phase phase() const { return watch_.phase(); }
    // Chunks of the image being transferred (0 when none was accepted).
    int chunkCount() const { return chunkCount_; }

  signals:
    void inLoader();
    // The processor never entered its boot loader: the update is off, parameter writes resume.
    void notStarted();
    // The loader stopped mid-transfer or left the bus; the image is dropped.
    void abandoned();
    // The loader took the image.
    void installed();
    // The processor came back with its new firmware and was read whole.
    void backNormal();

  private:
    void Emit(FirmwareWatch::Event event);
    // The timer runs while an update is being followed, and only then.
    void WatchWhileUpdating();

    struct CheckedImage {
        QString path;
        UpdateEntry entry = UpdateEntry::RunningProcessor;
        std::vector<uint8_t> bytes;
    };

    ConsoleHost& host_;
    FirmwareWatch watch_;
    std::optional<CheckedImage> checked_;
    QTimer timer_;
    QElapsedTimer clock_;
    int chunkCount_ = 0;
};

}  // namespace korvel
