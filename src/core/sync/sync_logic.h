#pragma once
// The sync controller's steps, without timers: the host calls the tick functions from its
// timers and starts or stops those timers as timer4Running and timer5Running say.

#include <cstdint>

namespace korvel {

struct DspParams;
struct LinkState;
class Transmitter;

class SyncLogic {
  public:
    SyncLogic(DspParams& params, LinkState& state, Transmitter& tx)
        : p_(params), st_(state), tx_(tx) {}

    // Timer 1 (10 ms): device information every 30th tick while connected; read start.
    void Timer1Tick();
    // A whole poll period of timer 1 (30 ticks) at once: the device information request while
    // connected (the state cleared when not); then the read start.
    void PollTick();
    // Step two of timer 1 alone: starts the read once the first device information is in.
    bool StartReadIfReady();
    // Timer 5 (100 ms): asks again for what the read still misses after 1, 2 and 3 s without a
    // reply of the read, gives up after 4 s. It runs until the whole read is in.
    void Timer5Tick();
    // Timer 4 (100 ms): writes the changed image chunks. Returns the number of reports queued.
    int Timer4Tick();

    // Called by the receive dispatcher when the last chunk of an image arrived.
    void OnChannelImageLastChunk();
    void OnSystemImageLastChunk();
    void OnGroupBlockStored();
    // Called by the receive dispatcher for every reply that belongs to the read (chunks, group
    // block, names): the read is moving.
    void OnReadReply();
    // Called by the receive dispatcher when a channel or preset name arrived.
    void OnNameArrived();

    // The preset manager loads device preset p: image writes stop until the new system image.
    void RequestPresetLoad(uint8_t preset);
    // The open processor went away.
    void OnDeviceRemoved();
    // The boot loader was opened. Returns true when a firmware image is ready and the loader was
    // answered; false when the user must choose the file first.
    bool OnBootLoaderFound();
    // A processor was opened in normal mode: whatever a boot loader left behind no longer holds
    // (an abandoned update would otherwise keep every parameter command from passing).
    void OnProcessorFound();

    // Sends [0x0F, chunks, preset] and forgets the chunks of the previous read.
    void SendReadRequest(uint8_t preset);

  private:
    void ReadAgain();  // a retry or a read that finished with a hole
    void MendRead();   // a read that finished with a hole: ask again at once, bounded
    void AskForMissing();
    void FailRead();
    bool ReadIsComplete(bool systemImage) const;
    bool NamesComplete() const;
    bool WholeReadIn() const;
    void StopRetriesIfWhole();
    void StartWritesIfBothImages();
    void ChannelImageComplete();
    void SystemImageComplete();

    DspParams& p_;
    LinkState& st_;
    Transmitter& tx_;
};

}  // namespace korvel
