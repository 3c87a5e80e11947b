#pragma once
// A simulated processor: the device side of the protocol as pure logic. Given one report from
// the console it returns the reports the processor sends back, and whether it restarts.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/protocol/hid_report.h"
#include "sim/sim_boot_loader.h"
#include "sim/sim_preset_memory.h"
#include "sim/sim_spec.h"

namespace korvel::sim {

// The processor leaves the bus and comes back (a restart): the same product, the boot loader,
// or the normal product again after a firmware update.
enum class SimEvent { None, Restart, EnterBootLoader, LeaveBootLoader };

struct SimResponse {
    std::vector<HidReport> reports;
    SimEvent event = SimEvent::None;
};

// USB product IDs of the two faces of the processor (vendor 0x048E).
inline constexpr uint16_t kProductNormal = 0x5752;
inline constexpr uint16_t kProductBootLoader = 0x584F;
inline constexpr uint32_t kFactorySetupWord = 30u << 9;  // power save off, 30 s; auto mute off

class SimProcessor {
  public:
    explicit SimProcessor(const SimSpec& spec);

    // One report from the console at time nowMs (milliseconds on any steady clock; only the
    // boot loader looks at it). A report with a bad sum is ignored.
    SimResponse Respond(const HidReport& fromConsole, int64_t nowMs = 0);
    // The replies alone (for conversations that never restart the processor).
    std::vector<HidReport> Handle(const HidReport& fromConsole) {
        return Respond(fromConsole).reports;
    }
    // Reports the processor sends on its own by nowMs (only the boot loader does).
    std::vector<HidReport> Poll(int64_t nowMs);
    // Plugged in again after it was gone. A processor in its boot loader is powered by the bus
    // there: the loader starts afresh, and a transfer it had begun starts over.
    void OnPlugged();
    // The boot loader hangs where it is (a transfer stops with no word) until plugged in again.
    void HangBootLoader() { loader_.Hang(); }

    const SimSpec& spec() const { return spec_; }
    int modelIndex() const { return modelIndex_; }
    bool inBootLoader() const { return inBootLoader_; }
    uint16_t productId() const;
    int channelImageSize() const { return static_cast<int>(channel_.size()); }
    int systemImageSize() const { return static_cast<int>(system_.size()); }

    // The processor's own memory: the settings in use, the names and the preset memory.
    std::vector<uint8_t>& channelImage() { return channel_; }
    std::vector<uint8_t>& systemImage() { return system_; }
    std::array<uint8_t, 36>& groupBlock() { return group_; }
    std::array<std::array<uint8_t, 20>, 16>& channelNames() { return channelNames_; }
    PresetMemory& presets() { return presets_; }
    const PresetMemory& presets() const { return presets_; }
    std::span<uint8_t> presetName(int slot) { return presets_.Name(slot); }
    uint8_t source = 1;
    uint8_t presetIndex = 0;
    uint32_t setupWord = kFactorySetupWord;

    // The firmware the boot loader took last (empty before any update).
    const std::vector<uint8_t>& installedFirmware() const { return loader_.installed(); }
    int failedFirmwareChecks() const { return loader_.failedChecks(); }

    // Replaces an image ("channel", "system" or "group") from raw bytes; a wrong size is an
    // error (returns false).
    bool LoadImage(const std::string& which, const std::vector<uint8_t>& bytes);
    // Everything back to the factory state: settings, names, presets, setup word.
    void FactoryReset();

  private:
    SimResponse RespondNormal(const uint8_t* pl, int n);
    HidReport DeviceInfoReply() const;
    void StreamRead(std::vector<HidReport>& out) const;
    void StreamNames(std::vector<HidReport>& out) const;
    void StreamDump(std::vector<HidReport>& out) const;
    void ApplyWrite(std::span<uint8_t> image, const uint8_t* pl, int n);
    void StorePreset(int slot);
    void LoadPreset(int slot);
    void ClearPreset(int slot);

    SimSpec spec_;
    int modelIndex_;
    bool inBootLoader_ = false;
    std::vector<uint8_t> channel_;
    std::vector<uint8_t> system_;
    std::vector<uint8_t> factoryChannel_;
    std::vector<uint8_t> factorySystem_;
    std::array<uint8_t, 36> group_{};
    std::array<std::array<uint8_t, 20>, 16> channelNames_{};
    PresetMemory presets_;
    SimBootLoader loader_;
};

// Frames a reply payload the way the processor does.
HidReport MakeReport(const Payload& payload);

}  // namespace korvel::sim
