// The processor's seven preset slots, driven by the console's own protocol code: store with a
// name, load into the settings in use, delete; and the device settings outside the images.

#include <gtest/gtest.h>

#include "core/model/dsp_params.h"
#include "sim_link.h"

using namespace korvel;
using korvel::test::SimLink;
using korvel::test::Text20;

namespace {

// Zero-filled 20-byte name field; text longer than 20 bytes would overrun the array.
std::array<uint8_t, 20> Name20(const std::string& text) {
    std::array<uint8_t, 20> bytes{};
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

// Runs image-synchronisation ticks until the console has nothing left to write.
void SyncEdits(SimLink& link) {
    // Each tick returning more than 0 means writes are still pending. The loop stops at 1000 ticks
    // so that a sync that never settles cannot hang the test, and the last Run drains what the
    // final tick sent.
    for (int t = 0; t < 1000 && link.console->sync.Timer4Tick() > 0; ++t)
        link.Run();
    link.Run();
}

// What the preset manager does to store the settings in use into a slot, once the edits have
// reached the processor.
void StoreAs(SimLink& link, uint8_t slot, const std::string& name) {
    // The edits are synced first, so the slot stores the settings as the processor holds them. The
    // pending-store flags are set only after the name is sent, and the second sync carries the
    // store out.
    SyncEdits(link);
    link.params().presetIndex = slot;
    link.Send(cmd::PresetName(slot, Name20(name).data()));
    link.state().storePresetPending = true;
    link.state().storePresetSlot = slot;
    SyncEdits(link);
}

}  // namespace

TEST(PresetSlots, StoreLoadAndDeleteThroughTheConsole) {
    sim::SimProcessor device(*sim::ParseSimSpec("R12"));
    SimLink link(device);
    link.Connect();
    ASSERT_TRUE(link.state().completionBits & kSystemDecoded);

    // Slot 3 stores band gain 185 and master volume 9, and loading it must bring both back after
    // they are changed to 150 and 20.
    link.params().outputs[0].bands[4].gain = 185;
    link.params().masterVolume = 9;
    StoreAs(link, 3, "Door mix");
    EXPECT_TRUE(link.state().saveDone) << "the store is confirmed by reply 0x0A";
    EXPECT_EQ(Text20(device.presetName(3)), "Door mix");
    EXPECT_EQ(device.presetIndex, 3);

    // Other settings in use, then slot 3 is loaded back into them.
    link.params().outputs[0].bands[4].gain = 150;
    link.params().masterVolume = 20;
    SyncEdits(link);
    link.console->sync.RequestPresetLoad(3);
    link.Run();
    EXPECT_EQ(link.params().outputs[0].bands[4].gain, 185);
    EXPECT_EQ(link.params().masterVolume, 9);
    EXPECT_TRUE(link.state().timer4Running);
    // The device-info request makes the console read back the processor's preset index, which the
    // load set to 3.
    link.Send(cmd::DeviceInfoRequest());
    EXPECT_EQ(link.params().presetIndex, 3);

    // A console that connects later finds the slot's name.
    SimLink later(device);
    later.Connect();
    EXPECT_EQ(NameText(later.params().presetNames[3]), "Door mix");
    EXPECT_EQ(NameText(later.params().presetNames[0]), "Default");

    // Deleting presets 3 and 6 (bits 2 and 5) gives them their factory content and name.
    StoreAs(link, 6, "Sub only");
    link.state().deleteDone = false;
    // Mask 0x24 has bits 2 and 5 set, and bit n names preset n + 1, so presets 3 and 6 are
    // deleted.
    link.Send(cmd::DeletePresets(0x24));
    EXPECT_TRUE(link.state().deleteDone) << "the delete is confirmed by reply 0x10";
    EXPECT_EQ(Text20(device.presetName(3)), "Preset 3");
    EXPECT_EQ(Text20(device.presetName(6)), "Preset 6");
    link.console->sync.RequestPresetLoad(3);
    link.Run();
    // The deleted slot now holds factory content: band gain 150 and master volume 0.
    EXPECT_EQ(link.params().outputs[0].bands[4].gain, 150);
    EXPECT_EQ(link.params().masterVolume, 0);
}

TEST(PresetSlots, SlotsAreIndependentAndTheDefaultSlotIsNotDeletedByMask) {
    sim::SimProcessor device(*sim::ParseSimSpec("R6@191014"));
    SimLink link(device);
    link.Connect();
    for (uint8_t slot = 0; slot < 7; ++slot) {
        // Each slot stores its own output level, 10 × (slot + 1), so slot 0 holds 10 and a mix-up
        // between slots would show.
        link.params().outputs[1].level = static_cast<uint16_t>(10 * (slot + 1));
        StoreAs(link, slot, "Slot " + std::to_string(slot));
    }
    // Bits 0 to 5 delete presets 1 to 6. No bit names slot 0, so its stored name and level 10
    // survive.
    link.Send(cmd::DeletePresets(0xFF));  // bits 6 and 7 name no preset
    EXPECT_EQ(Text20(device.presetName(0)), "Slot 0");
    link.console->sync.RequestPresetLoad(0);
    link.Run();
    EXPECT_EQ(link.params().outputs[1].level, 10);
    for (uint8_t slot = 1; slot < 7; ++slot)
        EXPECT_EQ(Text20(device.presetName(slot)), "Preset " + std::to_string(slot));
}

TEST(DeviceSettings, SourceSetupWordAndChannelNamesReachTheConsole) {
    sim::SimProcessor device(*sim::ParseSimSpec("R10"));
    SimLink link(device);
    link.Connect();
    EXPECT_EQ(link.params().setupWord, sim::kFactorySetupWord);
    link.Send(cmd::SelectSource(5));
    // The console must see the source and setup word after a device-info request, and a console
    // connecting later must get channel 13's name.
    link.Send(cmd::SetupWordWrite(cmd::SetupWord(45, true, 2)));
    link.Send(cmd::ChannelName(13, Name20("Rear R").data()));
    link.Send(cmd::DeviceInfoRequest());
    EXPECT_EQ(link.params().source, 5);
    EXPECT_EQ(link.params().setupWord, cmd::SetupWord(45, true, 2));

    SimLink later(device);
    later.Connect();
    EXPECT_EQ(ChannelDisplayName(later.params(), 13), "Rear R");
    EXPECT_TRUE(later.state().completionBits & kNamesReceived);
}

TEST(DeviceSettings, FactoryResetRestoresEverythingAndRestarts) {
    sim::SimProcessor device(*sim::ParseSimSpec("Q8"));
    const auto factoryChannel = device.channelImage();
    const auto factorySystem = device.systemImage();
    SimLink link(device);
    link.Connect();
    link.params().outputs[2].delay = 300;
    link.params().routing[0] = 0x3;
    link.params().delayGroups[1] = 0x0006;
    // Delay, routing and delay groups are synced and stored into slot 2 before the name, source
    // and setup word are changed. The check that the channel image differs makes the later factory
    // comparison meaningful.
    SyncEdits(link);
    StoreAs(link, 2, "Tuned");
    link.Send(cmd::ChannelName(0, Name20("Left").data()));
    link.Send(cmd::SelectSource(3));
    link.Send(cmd::SetupWordWrite(cmd::SetupWord(100, true, 1)));
    ASSERT_NE(device.channelImage(), factoryChannel);

    link.Send(cmd::FactoryReset());
    EXPECT_EQ(link.events, std::vector<sim::SimEvent>{sim::SimEvent::Restart});
    EXPECT_EQ(device.channelImage(), factoryChannel);
    EXPECT_EQ(device.systemImage(), factorySystem);

    SimLink after(device);
    after.Connect();
    const DspParams& p = after.params();
    EXPECT_EQ(p.outputs[2].delay, 0);
    EXPECT_EQ(p.delayGroups[1], 0);
    EXPECT_EQ(p.source, 1);
    EXPECT_EQ(p.presetIndex, 0);
    EXPECT_EQ(p.setupWord, sim::kFactorySetupWord);
    EXPECT_EQ(ChannelDisplayName(p, 0), DefaultChannelName(0));
    EXPECT_EQ(NameText(p.presetNames[2]), "Preset 2");
    after.console->sync.RequestPresetLoad(2);
    after.Run();
    // Loading slot 2 after the reset gives the factory routing and zero delay, not the stored
    // "Tuned" values.
    EXPECT_EQ(after.params().routing[0], 0x541u) << "slot 2 holds the factory routing again";
    EXPECT_EQ(after.params().outputs[2].delay, 0);
}
