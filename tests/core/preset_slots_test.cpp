// The processor's preset slots: names in ISO-8859-1 cut at 20 bytes or refused, the store
// that waits for the image writes, and the delete mask.

#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/model/name_code_page.h"
#include "core/preset/preset_slots.h"
#include "core/protocol/image_sync.h"
#include "core/protocol/protocol_codes.h"
#include "test_support.h"

using namespace korvel;

TEST(PresetNames, TextsBecomeSingleByteNamesOfAtMost20Bytes) {
    const struct {
        const char* utf8;
        std::optional<std::string> bytes;
    } cases[] = {
        {"A", "A"},
        {"", ""},
        {"Caf\xC3\xA9 \xC3\x9C", "Caf\xE9 \xDC"},  // é and Ü are one byte each
        {"0123456789abcdefghijKLMN", "0123456789abcdefghij"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         std::string(20, '\xE9')},
        {"Bass \xE2\x82\xAC", std::nullopt},  // the euro sign has no place in ISO-8859-1
        {"\xE4\xB8\xAD", std::nullopt},       // nor has a Chinese character
        {"bad \xC3", std::nullopt},           // a cut UTF-8 sequence
        {"\xC1\x81", std::nullopt},           // an overlong one
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameBytesFromUtf8(c.utf8), c.bytes) << c.utf8;
    NameRecord rec{};
    SetNameText(rec, "Caf\xE9");
    EXPECT_EQ(NameUtf8(rec), "Caf\xC3\xA9");
}

TEST(PresetSlotCommands, StoreSendsTheNameAndTheStoreOnlyAfterEveryWrite) {
    auto p = test::SyncedModel(10, 201007);
    LinkState st;
    st.saveDone = true;
    p->presetNames[0].fill('x');
    p->outputs[3].level = 77;  // a change still to be written
    const Payload name = StoreIntoSlot(*p, st, 0, "A");
    Payload expected{Code(Command::PresetName), 0, 'A'};
    expected.resize(22, 0);
    EXPECT_EQ(name, expected) << "slot 0, 'A' and 19 zero bytes";
    EXPECT_EQ(NameText(p->presetNames[0]), "A");
    EXPECT_EQ(p->presetIndex, 0);
    EXPECT_FALSE(st.saveDone) << "a new confirmation is awaited";
    auto sent = ImageSyncTick(*p, st);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0x11) << "the change goes first";
    EXPECT_EQ(ImageSyncTick(*p, st),
              std::vector<Payload>{(Payload{Code(Command::StorePreset), 0})});
}

TEST(PresetSlotCommands, DeletingSlotsOneAndSixSendsMask0x21) {
    LinkState st;
    st.deleteDone = true;
    const uint8_t mask = DeleteMask({true, false, false, false, false, true});
    EXPECT_EQ(mask, 0x21);
    EXPECT_EQ(DeleteSlots(st, mask), (Payload{Code(Command::DeletePresets), 0x21, 0}));
    EXPECT_FALSE(st.deleteDone);
    EXPECT_EQ(DeleteMask({true, true, true, true, true, true}), 0x3F);
}

using PresetStoreTest = test::ConsoleFixture;

TEST_F(PresetStoreTest, GoesToTheChosenSlotWhateverThePollsReportMeanwhile) {
    Feed(test::DeviceInfo('0', 'G', 'B', "201007", 1, 6));
    StoreIntoSlot(params(), state(), 2, "Two");
    // The processor still reports preset 6 as the one in use until it has stored.
    Feed(test::DeviceInfo('0', 'G', 'B', "201007", 1, 6));
    EXPECT_EQ(params().presetIndex, 6);
    bool stored = false;
    for (int tick = 0; tick < 200 && !stored; ++tick) {
        for (const Payload& p : ImageSyncTick(params(), state())) {
            if (p[0] == Code(Command::StorePreset)) {
                EXPECT_EQ(p, (Payload{Code(Command::StorePreset), 2}));
                stored = true;
            }
        }
    }
    EXPECT_TRUE(stored);
}
