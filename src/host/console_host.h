#pragma once
// The console host: owns the protocol core and the device link, runs the sync controller's
// timers on the Qt event loop and applies every received report on this (the window) thread.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

#include "core/sync/console_core.h"
#include "host/window_thread_queue.h"
#include "link/link_diagnosis.h"

namespace korvel {

namespace link {
class HidBackend;
class Transport;
}  // namespace link

class ConsoleHost : public QObject {
    Q_OBJECT
  public:
    explicit ConsoleHost(std::unique_ptr<link::HidBackend> backend, QObject* parent = nullptr);
    ~ConsoleHost() override;

    // Starts the device link and timer 3; timer 1 runs while a processor is connected.
    void Start();

    // Everything below is for the window thread only.
    ConsoleCore& core() { return *core_; }
    DspParams& params() { return core_->params; }
    LinkState& state() { return core_->state; }
    bool connected() const;
    bool bootLoaderConnected() const;
    void SendPacket(const Payload& payload) { core_->tx.SendPacket(payload); }
    // Loads device preset p: stops the image writes and reads the preset.
    void RequestPresetLoad(uint8_t preset);
    // True when nothing waits in the transmit ring.
    bool TransmitIdle();
    // Reports written to the processor since the start.
    long reportsWritten() const;
    // The changes the processor is still owed: image chunks in which the model differs from
    // what was sent, reports that change its settings still waiting in the transmit ring, and
    // a preset store not yet sent. 0 without a processor, and while the model does not hold
    // the processor's values (before a whole read, or while it restarts on purpose).
    int ChangesOwed();
    // Image-synchronisation ticks in a row that found nothing to write (0 after a tick that
    // wrote something, and after ResetQuietTicks).
    int quietSyncTicks() const { return quietSyncTicks_; }
    void ResetQuietTicks() { quietSyncTicks_ = 0; }
    // Starts or stops timers 4 and 5 as the link state says (after a change made outside the
    // sync controller's own steps), and tells whoever follows the link state to look again.
    void ApplyTimerFlags();

    // How often the link reported a removal and a connection, counted on the link's own
    // threads as it happens, before the event reaches this thread. A mark that changed means
    // the processor went away (and its transmit ring may have been reset) since it was taken.
    struct LinkMark {
        long removals = 0;
        long connections = 0;
        bool operator==(const LinkMark&) const = default;
    };
    LinkMark linkMark() const;
    // The user has given no input for a while. Offline only the user's edits change what the
    // graph tick looks at, so the tick pauses until the next input or a processor comes.
    void SetInputResting(bool resting);
    bool graphTicking() const { return timer3_.isActive(); }
    // True while a removal the link reported has not been handled on this thread yet.
    bool removalPending() const;

    // What the discovery last saw (no processor, one that cannot be opened, ...), and how long
    // it has stood, as this thread learned it.
    const link::LinkDiagnosis& diagnosis() const { return diagnosis_; }
    qint64 diagnosisAgeMs() const {
        return diagnosisSince_.isValid() ? diagnosisSince_.elapsed() : 0;
    }

  signals:
    // The boot loader was opened (the firmware update takes over).
    void bootLoaderFound();
    void deviceRemoved();
    // The processor went away before it received n changes (image chunks not yet written and
    // commands still waiting): they are lost, and the next read shows the processor's values.
    void changesNotWritten(int n);
    // Timer 3 (100 ms): the graph synchronisation of the selected output.
    void graphSyncTick();
    // A system message box with an OK button ("USB发送buff越界!").
    void alert(const QString& text);
    // A device of the vendor with another product ID ("USBD_PID_FS"): once per device; the
    // device is left alone and the console keeps looking for its processor.
    void foreignDevice(int productId, const QString& path);
    // diagnosis() changed.
    void diagnosisChanged();
    // The link state may have changed: a report was applied, a processor came or went, a read
    // was asked for or retried, or a firmware step ran. Windows that follow the link state look
    // again instead of polling it.
    void linkStateChanged();

  private:
    class LinkEventsToHost;

    void PollTick();
    // Starts or stops timer 3: it runs from Start on, except while the user rests offline.
    void ApplyGraphTick();
    void OnConnected(bool bootLoader);
    void OnReport(const HidReport& report);
    void OnRemoved(int unsentReports);
    // The model holds the processor's values, so the changes made to it are owed to the
    // processor.
    bool ModelOwesProcessor() const;

    std::unique_ptr<ConsoleCore> core_;
    std::unique_ptr<link::HidBackend> backend_;
    // Before the link's members: it outlives every thread that posts to it.
    WindowThreadQueue posted_;
    std::unique_ptr<LinkEventsToHost> events_;
    std::unique_ptr<link::Transport> transport_;
    QTimer timer1_;  // 300 ms while connected: device information polling
    QTimer timer3_;  // 100 ms: graph synchronisation
    QTimer timer4_;  // 100 ms: image synchronisation
    QTimer timer5_;  // 100 ms: read retries
    int quietSyncTicks_ = 0;
    bool started_ = false;
    bool inputResting_ = false;
    link::LinkDiagnosis diagnosis_;
    QElapsedTimer diagnosisSince_;
    std::atomic<long> removalsReported_{0};
    std::atomic<long> connectionsReported_{0};
    long removalsHandled_ = 0;
};

}  // namespace korvel
