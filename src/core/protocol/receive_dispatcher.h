#pragma once
// Interprets every reply of the processor: checks the sum and acts on the model, the images
// and the console state. The only place where replies are read.

#include "core/protocol/hid_report.h"

namespace korvel {

struct DspParams;
struct LinkState;
class Transmitter;
class SyncLogic;

class ReceiveDispatcher {
  public:
    ReceiveDispatcher(DspParams& params, LinkState& state, Transmitter& tx, SyncLogic& sync)
        : p_(params), st_(state), tx_(tx), sync_(sync) {}

    // Applies one received report. Returns false when it was ignored for a bad sum.
    bool Dispatch(const HidReport& report);

  private:
    void DeviceInfo(const uint8_t* pl, int n);
    void ChannelChunk(const uint8_t* pl);
    void SystemChunk(const uint8_t* pl);
    void PresetName(const uint8_t* pl);
    void ChannelName(const uint8_t* pl);
    void DumpChunk(const uint8_t* pl);
    void LoadRequest(const uint8_t* pl);
    // Sends block k of the whole-device file being loaded; a file without it ends the load.
    void SendDeviceFileBlock(int k);
    void GroupBlock(const uint8_t* pl);
    void FirmwareRequest(const uint8_t* pl);

    DspParams& p_;
    LinkState& st_;
    Transmitter& tx_;
    SyncLogic& sync_;
};

}  // namespace korvel
