// The single-preset file: its bytes line by line, a round trip of every setting of every model,
// the replacement rules of the reader, the files it refuses, and that a refused file changes
// nothing.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/model/band_defaults.h"
#include "core/model/model_table.h"
#include "core/preset/single_preset_file.h"
#include "preset_test_support.h"

using namespace korvel;
using korvel::test::FileLinesOf;
using korvel::test::FileOfLines;
using korvel::test::VariedModel;

namespace {

// The first difference between the settings the file holds, or "" when there is none.
std::string SettingsDifference(const DspParams& a, const DspParams& b) {
    // SettingsDifference appends a note for each output, band, filter, group or global field that
    // differs, in order. Equal settings give an empty string.
    std::ostringstream d;
    for (int o = 0; o < kMaxOutputs; ++o) {
        const OutputChannel& x = a.outputs[o];
        const OutputChannel& y = b.outputs[o];
        if (x.delay != y.delay || x.level != y.level || x.phase != y.phase)
            d << "output " << o + 1 << " delay, level or phase; ";
        for (int k = 0; k < kBandCount; ++k) {
            const EqBand& u = x.bands[k];
            const EqBand& v = y.bands[k];
            if (u.freq != v.freq || u.gain != v.gain || u.q != v.q || u.qIndex != v.qIndex)
                d << "output " << o + 1 << " band " << k + 1 << "; ";
        }
        for (const auto& [f, g] : {std::pair{x.hpf, y.hpf}, std::pair{x.lpf, y.lpf}}) {
            if (f.type != g.type || f.freq != g.freq || f.slope != g.slope)
                d << "output " << o + 1 << " filter; ";
        }
        if (a.routing[o] != b.routing[o] || a.inputLevels[o] != b.inputLevels[o])
            d << "output " << o + 1 << " routing or input levels; ";
        if (a.linkGroups[o] != b.linkGroups[o] || a.delayGroups[o] != b.delayGroups[o])
            d << "group " << o + 1 << "; ";
    }
    if (a.masterVolume != b.masterVolume || a.highLevelMixVolume != b.highLevelMixVolume ||
        a.highLevelMixEnabled != b.highLevelMixEnabled)
        d << "master volume or high-level mix; ";
    if (a.bridges != b.bridges || a.curveMask != b.curveMask)
        d << "bridges or curve mask; ";
    if (a.groupReserved != b.groupReserved || a.subChannelMask != b.subChannelMask)
        d << "group block words; ";
    return d.str();
}

// FreshModel starts from the defaults and sets the model and firmware. maxDelay depends on both,
// so the loader's delay limit matches the model under test.
std::unique_ptr<DspParams> FreshModel(int modelIndex, int firmwareDate) {
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    p->modelIndex = modelIndex;
    p->firmwareDate = firmwareDate;
    p->maxDelay = MaxDelay(modelIndex, firmwareDate);
    return p;
}

}  // namespace

TEST(SinglePresetFile, EveryModelGetsBackEverySettingThroughTheFile) {
    for (const ModelTraits& row : kModels) {
        const int model = row.modelIndex;
        SCOPED_TRACE("model " + std::to_string(model));
        // Each model is varied with its own seed and loaded into fresh defaults for the same
        // model. The path contains a space and only needs the lower-case .txt extension. After
        // loading, every band's qIndex must be the one QIndexFor gives for its Q.
        const auto saved = VariedModel(model, 201007, model + 1);
        const auto bytes = SinglePresetFileBytes(*saved);
        auto loaded = FreshModel(model, 201007);
        ASSERT_TRUE(LoadSinglePresetFile("/tmp/a b/CarModel_Data.txt", bytes, *loaded).ok());
        EXPECT_EQ(SettingsDifference(*saved, *loaded), "");
        for (const auto& out : loaded->outputs) {
            for (const auto& band : out.bands)
                ASSERT_EQ(band.qIndex, QIndexFor(band.q));
        }
    }
}

TEST(SinglePresetFile, BytesAreUtf16LinesOfTheTableEndingInOneNul) {
    // A model whose values name their place, and the lines they must land on, taken by hand
    // from the line table.
    auto p = FreshModel(10, 201007);
    // Each value encodes its output number, so a line from the wrong output shows up as a wrong
    // number.
    for (int o = 0; o < kMaxOutputs; ++o) {
        p->outputs[o].delay = static_cast<uint16_t>(100 + o);
        p->outputs[o].bands[0].freq = static_cast<uint16_t>(1000 + o);
        p->outputs[o].lpf.slope = static_cast<uint8_t>(o % 8);
        p->routing[o] = 0x10000u + o;
        p->inputLevels[o][0] = static_cast<uint8_t>(o);
        p->inputLevels[o][15] = static_cast<uint8_t>(20 + o);
        p->inputLevels[o][16] = static_cast<uint8_t>(40 + o);
        p->inputLevels[o][19] = static_cast<uint8_t>(59 - o);
        p->linkGroups[o] = static_cast<uint16_t>(0x100 + o);
        p->delayGroups[o] = static_cast<uint16_t>(0x200 + o);
    }
    p->outputs[0].level = 300;  // word (2 << 8) | 44, phase bit 0x80
    p->outputs[0].phase = true;
    p->outputs[0].bands[0].gain = 185;
    p->outputs[0].bands[0].q = 0.5;
    p->outputs[0].hpf = {kLinkwitzRiley, 80, 3};
    p->outputs[1].bands[30].q = 10.0;
    p->masterVolume = 9;
    p->highLevelMixVolume = 12;
    p->highLevelMixEnabled = true;
    p->curveMask = 0xBEEF;
    p->bridges[0] = p->bridges[7] = true;
    p->groupReserved = 77;
    p->subChannelMask = 0x000F;

    const std::vector<std::pair<int, std::string>> expected = {
        {0, "2"},      {1, "100"},     {6, "105"},       {7, "684"},         {13, "9"},
        {14, "1000"},  {45, "185"},    {76, "0.500000"}, {107, "2"},         {108, "80"},
        {109, "3"},    {112, "0"},     {113, "1001"},    {205, "10.000000"}, {608, "106"},
        {610, "1006"}, {709, "107"},   {711, "1007"},    {810, "65536"},     {825, "65551"},
        {826, "140"},  {827, "0"},     {842, "20"},      {843, "1"},         {954, "27"},
        {955, "108"},  {957, "1008"},  {1056, "109"},    {1157, "110"},      {1258, "111"},
        {1359, "8"},   {1422, "31"},   {1423, "256"},    {1438, "271"},      {1439, "48879"},
        {1440, "129"}, {1441, "112"},  {1443, "1012"},   {1542, "113"},      {1643, "114"},
        {1744, "115"}, {1746, "1015"}, {1844, "7"},      {1845, "12"},       {1908, "35"},
        {1909, "40"},  {1912, "59"},   {1913, "41"},     {1972, "44"},       {1973, "77"},
        {1974, "15"},  {1975, "512"},  {1990, "527"},
    };
    const auto bytes = SinglePresetFileBytes(*p);
    const auto lines = FileLinesOf(bytes);
    // There must be exactly 1991 lines. The file is UTF-16 little-endian, so each ASCII character
    // is followed by a zero byte. It ends with CR LF and a single two-byte NUL.
    ASSERT_EQ(lines.size(), 1991u);
    for (const auto& [n, text] : expected)
        EXPECT_EQ(lines[n], text) << "line " << n;
    // "2" CR LF at the start, CR LF and the NUL at the end, nothing after it.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6),
              (std::vector<uint8_t>{'2', 0, '\r', 0, '\n', 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 6, bytes.end()),
              (std::vector<uint8_t>{'\r', 0, '\n', 0, 0, 0}));
}

TEST(SinglePresetFile, OutOfRangeValuesAreReplacedByTheirDefaults) {
    struct Case {
        int line;
        std::string text;
        std::function<bool(const DspParams&)> holds;
        const char* what;
    };
    const std::vector<Case> cases = {
        {14 + 2, "19",
         [](auto& p) { return p.outputs[0].bands[2].freq == DefaultBandFrequency(2); },
         "a band frequency of 19 loads the band's default"},
        {14 + 62 + 4, "12",
         [](auto& p) {
             return p.outputs[0].bands[4].q == 4.32 && p.outputs[0].bands[4].qIndex == 87;
         },
         "a Q of 12 loads 4.32"},
        {14 + 62 + 4, "4.3",
         [](auto& p) {
             return p.outputs[0].bands[4].q == 4.3 && p.outputs[0].bands[4].qIndex == 87;
         },
         "a Q between table entries stays and takes the next entry's index"},
        {14 + 62 + 4, "nan", [](auto& p) { return p.outputs[0].bands[4].q == 4.32; },
         "a Q that is no number loads 4.32"},
        {14 + 93, "3", [](auto& p) { return p.outputs[0].hpf.type == 0; },
         "a high-pass type of 3 loads 0"},
        {14 + 94, "20001", [](auto& p) { return p.outputs[0].hpf.freq == 20; },
         "high-pass frequency"},
        {14 + 97, "19", [](auto& p) { return p.outputs[0].lpf.freq == 20000; },
         "low-pass frequency"},
        {14 + 98, "9", [](auto& p) { return p.outputs[0].lpf.slope == 8; }, "slope"},
        {14 + 31, "301", [](auto& p) { return p.outputs[0].bands[0].gain == 150; }, "gain"},
        {7, "1280", [](auto& p) { return p.outputs[0].level == 0 && !p.outputs[0].phase; },
         "a level word of 1280 (level 640) loads level 0, phase normal"},
        {7, "143", [](auto& p) { return p.outputs[0].level == 15 && p.outputs[0].phase; },
         "a level word of 143 loads level 15 and 180 degrees"},
        {7, "-1", [](auto& p) { return p.outputs[0].level == 0 && p.outputs[0].phase; },
         "a negative level word loads level 0"},
        {1, "851", [](auto& p) { return p.outputs[0].delay == 0 && p.outputs[0].oldDelay == 0; },
         "a delay past the maximum loads 0 as delay and previous delay"},
        {13, "61", [](auto& p) { return p.masterVolume == 0 && !p.masterMute; },
         "master volume 61"},
        {13, "60", [](auto& p) { return p.masterVolume == 60 && p.masterMute; },
         "master volume 60 mutes"},
        {826, "189", [](auto& p) { return p.highLevelMixVolume == 0 && p.highLevelMixEnabled; },
         "a mix volume of 61 with bit 7 loads volume 0, mixing on"},
        {826, "5", [](auto& p) { return p.highLevelMixVolume == 5 && !p.highLevelMixEnabled; },
         "bit 7 clear turns mixing off"},
        {827, "61", [](auto& p) { return p.inputLevels[0][0] == 0; }, "input level"},
        {1440, "130", [](auto& p) { return !p.bridges[0] && p.bridges[1] && p.bridges[7]; },
         "bridge bits"},
        {810, "-1", [](auto& p) { return p.routing[0] == 0xFFFFFF; },
         "a routing mask keeps its 24 bits"},
    };
    // The base differs from the defaults in delay, previous delay, mute, mixing and phase. That
    // way each case can show a value really changed and not merely stayed at its default.
    auto base = FreshModel(10, 201007);
    base->outputs[0].delay = 5;
    base->outputs[0].oldDelay = 3;
    base->masterMute = true;
    base->highLevelMixEnabled = true;
    base->outputs[0].phase = false;
    const auto lines = FileLinesOf(SinglePresetFileBytes(*base));
    for (const Case& c : cases) {
        auto file = lines;
        file[c.line] = c.text;
        // Each case loads into a fresh copy of the base, so one case cannot leave changes behind
        // for the next.
        auto p = std::make_unique<DspParams>(*base);
        ASSERT_TRUE(LoadSinglePresetFile("a.txt", FileOfLines(file), *p).ok()) << c.what;
        EXPECT_TRUE(c.holds(*p)) << c.what;
    }
}

TEST(SinglePresetFile, AFileThatFailsChangesNothing) {
    struct Case {
        const char* what;
        std::string path;
        std::function<void(std::vector<std::string>&)> edit;
        PresetFileFault fault;
        int line;
    };
    const std::vector<Case> cases = {
        {"an upper-case extension", "a.TXT", [](auto&) {}, PresetFileFault::Extension, -1},
        {"no extension", "txt", [](auto&) {}, PresetFileFault::Extension, -1},
        {"line 0 is not 2", "a.txt", [](auto& l) { l[0] = "3"; }, PresetFileFault::WrongFormat, 0},
        {"a line of 50 characters", "a.txt", [](auto& l) { l[0] = std::string(49, '0') + "2"; },
         PresetFileFault::LineTooLong, 0},
        {"a later line of 50 characters with its line feed", "a.txt",
         [](auto& l) { l[1500] = std::string(48, ' ') + "7"; }, PresetFileFault::LineTooLong, 1500},
        {"a line 1991", "a.txt", [](auto& l) { l.push_back("0"); }, PresetFileFault::TooManyLines,
         1991},
        {"a line that is not a number", "a.txt", [](auto& l) { l[1200] = "12 dB"; },
         PresetFileFault::NotANumber, 1200},
        {"an empty line", "a.txt", [](auto& l) { l[300] = ""; }, PresetFileFault::NotANumber, 300},
        {"a file cut short", "a.txt", [](auto& l) { l.resize(1500); }, PresetFileFault::TooFewLines,
         1500},
    };
    // The source settings differ from the base. If the loader applied any part of a failing file,
    // SettingsDifference would no longer be empty.
    const auto base = FreshModel(10, 201007);
    auto source = VariedModel(10, 201007, 7);
    const auto lines = FileLinesOf(SinglePresetFileBytes(*source));
    for (const Case& c : cases) {
        auto file = lines;
        c.edit(file);
        auto p = std::make_unique<DspParams>(*base);
        const PresetFileResult r = LoadSinglePresetFile(c.path, FileOfLines(file), *p);
        EXPECT_EQ(r.fault, c.fault) << c.what;
        EXPECT_EQ(r.line, c.line) << c.what;
        EXPECT_FALSE(r.Message().empty());
        EXPECT_EQ(SettingsDifference(*p, *base), "") << c.what << ": nothing of the file stays";
    }
    // Lines of 49 characters (line 0 without a line feed, a later one with it) are read.
    auto file = lines;
    file[0] = std::string(48, '0') + "2";
    file[1500] = std::string(47, ' ') + "7";
    auto p = std::make_unique<DspParams>(*base);
    EXPECT_TRUE(LoadSinglePresetFile("a.txt", FileOfLines(file), *p).ok());
    // A file of an odd number of bytes is no UTF-16 text.
    auto odd = FileOfLines(lines);
    // Dropping the last byte leaves an odd byte count, which cannot be UTF-16, so the load must
    // fail with NotText before any line is read.
    odd.pop_back();
    EXPECT_EQ(LoadSinglePresetFile("a.txt", odd, *p).fault, PresetFileFault::NotText);
}

TEST(SinglePresetFile, OlderFirmwareDropsWhatItCannotHold) {
    const auto source = VariedModel(1, 201007, 3);
    const auto bytes = SinglePresetFileBytes(*source);
    struct Case {
        int date;
        bool links;
        bool groupBlock;
    };
    // The dates are chosen on either side of two limits. From 190821 on, link groups, bridges and
    // the curve mask load. Only from 201007 on do the delay groups and the sub-channel mask load.
    // groupBlockValid is set beforehand, so its being false shows the loader clearing it.
    for (const Case c : {Case{190820, false, false}, Case{190821, true, false},
                         Case{201006, true, false}, Case{201007, true, true}}) {
        auto p = FreshModel(1, c.date);
        p->images.groupBlockValid = true;
        ASSERT_TRUE(LoadSinglePresetFile("a.txt", bytes, *p).ok());
        EXPECT_EQ(p->linkGroups == source->linkGroups, c.links) << c.date;
        EXPECT_EQ(p->bridges == source->bridges, c.links) << c.date;
        EXPECT_EQ(p->curveMask == source->curveMask, c.links) << c.date;
        EXPECT_EQ(p->images.groupBlockValid, c.groupBlock) << c.date;
        EXPECT_EQ(p->delayGroups == source->delayGroups, c.groupBlock) << c.date;
        EXPECT_EQ(p->subChannelMask == source->subChannelMask, c.groupBlock) << c.date;
        EXPECT_EQ(p->routing, source->routing) << "everything else loads on any firmware";
    }
}
