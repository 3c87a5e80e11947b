/*
 * Checks how a device-info reply identifies a processor and which tables follow from that. The
 * three letters give the model index, output count, layout key and display name. The model and
 * firmware date give image sizes, record counts, maximum delay and read chunk counts. The file
 * also checks the defaults and routing that ResetToDefaults and DefaultRouting write into
 * DspParams, the Q table with its index lookup, and the first firmware date of each feature.
 */
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/firmware_features.h"
#include "core/model/model_table.h"
#include "core/model/q_table.h"

using namespace korvel;

TEST(DeviceModel, IdentifiesEveryModelLetter) {
    struct Case {
        char sub, model, variant;
        int index, outputs;
        const char* layout;
        const char* name;
        bool plus;
    };
    // Letters that share a model index are told apart in the name by the variant letter and the
    // plus flag. Model '7' reads as index 1 with plus set, so both of its variants show as R4+.
    const Case cases[] = {
        {'0', '6', 'B', 0, 6, "6Ch", "R4", false},
        {'0', '6', 'A', 0, 6, "6Ch", "QS46", false},
        {'0', '8', 'B', 1, 8, "8Ch", "R6", false},
        {'0', '8', 'X', 1, 8, "8Ch", "QS68", false},
        {'0', '7', 'X', 1, 8, "8Ch", "R4+", true},
        {'0', '7', 'B', 1, 8, "8Ch", "R4+", true},
        {'5', 'A', 'B', 3, 10, "10Ch", "Q8", false},
        {'6', 'A', 'A', 4, 10, "6_10Ch", "R6+", false},
        {'0', 'G', 'B', 10, 16, "16Ch", "R12", false},
        {'0', 'G', 'A', 10, 16, "16Ch", "QS12", false},
        {'0', '9', 'B', 12, 9, "9Ch", "R5", false},
        {'0', 'E', 'B', 13, 14, "14Ch", "R10", false},
        {'0', 'Z', 'B', 2, 12, "12Ch", "QT12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.model) + c.sub + c.variant);
        DspParams p;
        const auto info = test::DeviceInfo(c.sub, c.model, c.variant, "201007");
        IdentifyDevice(p, info.data(), static_cast<int>(info.size()));
        EXPECT_EQ(p.modelIndex, c.index);
        EXPECT_EQ(p.plus, c.plus);
        EXPECT_EQ(OutputCount(p.modelIndex), c.outputs);
        EXPECT_EQ(LayoutKey(p.modelIndex), c.layout);
        EXPECT_EQ(DisplayName(p.modelIndex, p.plus, p.variantB), c.name);
        EXPECT_EQ(p.firmwareDate, 201007);
        // The identification is 'K' followed by the sub-model, model and variant letters, as the
        // reply carries them in bytes 3 to 6.
        EXPECT_EQ(std::string(p.identification.data()),
                  std::string("K") + c.sub + c.model + c.variant);
    }
}

TEST(DeviceModel, EveryProductIsIdentifiedAndNamedFromItsOwnLetters) {
    // Each entry of kProducts is identified from its own letters and must give back its own index,
    // plus flag and name.
    for (const Product& product : kProducts) {
        SCOPED_TRACE(std::string(product.name));
        DspParams p;
        const auto info = test::DeviceInfo(product.subModelLetter, product.modelLetter,
                                           product.variantLetter, "201007");
        IdentifyDevice(p, info.data(), static_cast<int>(info.size()));
        EXPECT_EQ(p.modelIndex, product.modelIndex);
        EXPECT_EQ(p.plus, product.plus);
        EXPECT_EQ(DisplayName(p.modelIndex, p.plus, p.variantB), product.name);
        EXPECT_TRUE(IsKnownModelIndex(p.modelIndex));
    }
}

TEST(DeviceModel, ImageSizesAndDelayFollowModelAndFirmware) {
    struct Case {
        int model, date, channel, records, system, maxDelay, readChunks;
    };
    // Worked example for model 1 at 190820, with 8 records: 19 + 6*194 + 2*198 = 1579. 12 records
    // give 2371 and 16 give 3163. In each row the read chunk count is the channel image size
    // divided by 32 and rounded up, so 3163 gives 99.
    const Case cases[] = {
        {1, 190820, 1579, 8, 178, 600, 50},   {1, 190821, 2371, 12, 341, 600, 75},
        {0, 190820, 2371, 12, 242, 600, 75},  {0, 201007, 2371, 12, 341, 600, 75},
        {2, 190820, 3163, 16, 242, 600, 99},  {2, 201006, 3163, 16, 405, 600, 99},
        {10, 201007, 3163, 16, 405, 850, 99}, {13, 210101, 3163, 16, 405, 850, 99},
        {12, 201007, 2371, 12, 341, 850, 75}, {4, 201007, 2371, 12, 341, 850, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + "@" + std::to_string(c.date));
        EXPECT_EQ(ChannelImageSize(c.model, c.date), c.channel);
        EXPECT_EQ(ChannelRecordCount(c.model, c.date), c.records);
        EXPECT_EQ(SystemImageSize(c.model, c.date), c.system);
        EXPECT_EQ(MaxDelay(c.model, c.date), c.maxDelay);
        EXPECT_EQ(ReadChunkCount(c.model, c.date), c.readChunks);
        // The channel image holds its records exactly.
        EXPECT_EQ(c.channel, 19 + 6 * 194 + (c.records - 6) * 198);
    }
    // Model 10 has full outputs even at 180101, while model 2 gets them only from 201007.
    EXPECT_FALSE(HasFullOutputs(2, 201006));
    EXPECT_TRUE(HasFullOutputs(10, 180101));
    EXPECT_TRUE(HasFullOutputs(2, 201007));
}

TEST(DeviceModel, DefaultsAndRouting) {
    DspParams p;
    ResetToDefaults(p);
    const OutputChannel& o = p.outputs[15];
    // After ResetToDefaults, output 16 has level 0, a high-pass at 20 Hz that is off, a low-pass
    // at 20 kHz, and bands running from 20 Hz through 1 kHz at band 17 to 20 kHz at band 30.
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.hpf.freq, 20);
    EXPECT_EQ(o.lpf.freq, 20000);
    EXPECT_EQ(o.hpf.slope, kSlopeOff);
    EXPECT_EQ(o.bands[0].freq, 20);
    EXPECT_EQ(o.bands[17].freq, 1000);
    EXPECT_EQ(o.bands[30].freq, 20000);
    EXPECT_EQ(o.bands[4].qIndex, 87);
    EXPECT_DOUBLE_EQ(o.bands[4].q, 4.32);
    // An output without a name shows as CH and its 1-based number; a name set with SetNameText
    // replaces that.
    EXPECT_EQ(ChannelDisplayName(p, 15), "CH16");
    SetNameText(p.outputs[15].name, "Sub left");
    EXPECT_EQ(ChannelDisplayName(p, 15), "Sub left");

    // DefaultRouting rewrites the table for the count given. Entry 8, for example, holds 0x10540
    // for 10 but 0x541 for 12.
    DefaultRouting(p, 10);
    EXPECT_EQ(p.routing[0], 0x541u);
    EXPECT_EQ(p.routing[8], 0x10540u);
    EXPECT_EQ(p.routing[15], 0xA88u);
    DefaultRouting(p, 12);
    EXPECT_EQ(p.routing[8], 0x541u);
    EXPECT_EQ(p.routing[9], 0u);
    DefaultRouting(p, 0);
    EXPECT_EQ(p.routing[5], 0xA82u);
    EXPECT_EQ(p.routing[6], 0u);
}

TEST(QTable, EntriesAndIndexLookup) {
    const auto& t = QTable();
    // The table has 112 rising entries from 0.10 to 10.0. QIndexFor takes the first entry at or
    // above the value, so 4.325, which lies between entry 87 (4.32) and the next entry, gives 88.
    ASSERT_EQ(t.size(), 112u);
    EXPECT_DOUBLE_EQ(t[0], 0.10);
    EXPECT_DOUBLE_EQ(t[87], 4.32);
    EXPECT_DOUBLE_EQ(t[111], 10.0);
    for (int i = 1; i < kQCount; ++i)
        EXPECT_LT(t[i - 1], t[i]) << i;
    EXPECT_EQ(QIndexFor(4.32), 87);
    EXPECT_EQ(QIndexFor(4.325), 88);  // first entry at or above a typed value
    EXPECT_EQ(QIndexFor(0.1), 0);
    EXPECT_EQ(QIndexFor(10.0), 111);
    // Values that truncate wrongly if multiplied and cast.
    for (auto [q, code] :
         {std::pair{0.29, 29}, {0.58, 58}, {1.15, 115}, {2.26, 226}, {4.06, 406}}) {
        EXPECT_EQ(QCode(q), code) << q;
    }
}

// The firmware dates the processors' features came with: the day before lacks the feature, the
// date itself has it. A changed date changes what the console reads, writes and offers.
TEST(FirmwareFeatures, EachFeatureStartsOnItsDate) {
    const struct {
        Feature feature;
        int firstDate;
    } cases[] = {
        {Feature::LinkData, 190821},      {Feature::MidPresetMemory, 191014},
        {Feature::FullOutputs, 201007},   {Feature::FullPresetMemory, 201007},
        {Feature::GroupBlock, 201007},    {Feature::SubChannels, 201007},
        {Feature::SeparateTools, 201007}, {Feature::SetupWord, 201209},
    };
    // Has must be false on the day before each first date and true on that date.
    // kStartFirmwareDate, used offline, has every feature.
    for (const auto& c : cases) {
        EXPECT_FALSE(Has(c.feature, c.firstDate - 1)) << c.firstDate;
        EXPECT_TRUE(Has(c.feature, c.firstDate)) << c.firstDate;
        EXPECT_TRUE(Has(c.feature, kStartFirmwareDate)) << "offline offers every feature";
    }
}
