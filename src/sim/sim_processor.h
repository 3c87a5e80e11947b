#pragma once
// A simulated processor: the device side of the protocol as pure logic. Given one report from
// the console it returns the reports the processor sends back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/protocol/hid_report.h"
#include "sim/sim_spec.h"

namespace korvel::sim {

class SimProcessor {
  public:
    explicit SimProcessor(const SimSpec& spec);

    std::vector<HidReport> Handle(const HidReport& fromConsole);

    const SimSpec& spec() const { return spec_; }
    int modelIndex() const { return modelIndex_; }
    int channelImageSize() const { return static_cast<int>(channel_.size()); }
    int systemImageSize() const { return static_cast<int>(system_.size()); }

    // The processor's own memory.
    std::vector<uint8_t>& channelImage() { return channel_; }
    std::vector<uint8_t>& systemImage() { return system_; }
    std::array<uint8_t, 36>& groupBlock() { return group_; }
    std::array<std::array<uint8_t, 20>, 16>& channelNames() { return channelNames_; }
    std::array<std::array<uint8_t, 20>, 7>& presetNames() { return presetNames_; }
    uint8_t source = 1;
    uint8_t presetIndex = 0;
    uint32_t setupWord = 0;

    // Replaces an image from raw bytes; a wrong size is an error (returns false).
    bool LoadImage(const std::string& which, const std::vector<uint8_t>& bytes);

  private:
    HidReport DeviceInfoReply() const;
    void StreamRead(std::vector<HidReport>& out) const;
    void StreamNames(std::vector<HidReport>& out) const;
    void ApplyWrite(std::vector<uint8_t>& image, const uint8_t* pl, int n);

    SimSpec spec_;
    int modelIndex_;
    std::vector<uint8_t> channel_;
    std::vector<uint8_t> system_;
    std::array<uint8_t, 36> group_{};
    std::array<std::array<uint8_t, 20>, 16> channelNames_{};
    std::array<std::array<uint8_t, 20>, 7> presetNames_{};
};

// Frames a reply payload the way the processor does.
HidReport MakeReport(const Payload& payload);

}  // namespace korvel::sim
