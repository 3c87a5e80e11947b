/*
 * Tests the JSON view of the console's model both ways. ModelToJson writes a DspParams as a JSON
 * object, and ApplyModelEdit reads JSON text back into it. An edit is checked field by field
 * against the model kind and firmware. It is either applied whole, reporting whether anything
 * changed and which commands must go to the processor, or refused with an error naming the field
 * and the model left as it was. Fresh builds a default model and FromRandomImages builds one
 * decoded from random bytes, so round trips also cover values the decoders produce. Each test
 * builds its own model and shares nothing.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>
#include <random>

#include "core/image/codecs.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/protocol/protocol_codes.h"
#include "host/model_edit.h"
#include "host/model_json.h"

using namespace korvel;

namespace {

// A model as the console holds it after a read of a processor of this kind (default R12).
std::unique_ptr<DspParams> Fresh(int modelIndex = 10, int firmwareDate = 201007) {
    // ResetToDefaults fills the model, then the kind and firmware are set, and maxDelay is derived
    // from those two. So a caller that changes modelIndex or firmwareDate must come back through
    // here to keep maxDelay consistent.
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    p->modelIndex = modelIndex;
    p->firmwareDate = firmwareDate;
    p->maxDelay = MaxDelay(modelIndex, firmwareDate);
    // The group block is marked valid, so a fresh model dumps "groupBlock.valid" as true. The
    // unchanged-edit test gives true back, and the refusal table expects false to be refused.
    p->images.groupBlockValid = true;
    return p;
}

// A model decoded from images full of random bytes, with random names and device information:
// every value the decoders can leave in the model.
std::unique_ptr<DspParams> FromRandomImages(int modelIndex, int firmwareDate, unsigned seed) {
    // A fixed seed makes std::mt19937 give the same bytes on every run, so a failing round trip
    // reproduces from the seed that the SCOPED_TRACE prints.
    auto p = Fresh(modelIndex, firmwareDate);
    std::mt19937 rng(seed);
    // Each 32-bit draw is cut to its low 8 bits, 0 to 255.
    auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
    for (auto& b : p->images.channel.work)
        b = byte();
    for (auto& b : p->images.system.work)
        b = byte();
    for (auto& b : p->images.group.work)
        b = byte();
    p->images.channel.shadow = p->images.channel.work;
    p->images.system.shadow = p->images.system.work;
    p->images.group.shadow = p->images.group.work;
    // Decoding runs only after work and shadow hold the same random bytes, so every decoded field
    // comes from them, including values above the ranges a new edit may set.
    DecodeChannelImage(*p);
    DecodeSystemImage(*p);
    DecodeGroupBlock(*p);
    uint8_t name[kNameBytes];
    // Only three name records get random wire bytes: outputs 0 and 5 and preset name 2. The other
    // names keep their defaults.
    for (auto* rec : {&p->outputs[0].name, &p->outputs[5].name, &p->presetNames[2]}) {
        for (auto& c : name)
            c = byte();
        SetNameFromWire(*rec, name);
    }
    p->source = byte();
    // presetIndex is kept to 0..7 by the modulo, and setupWord to 24 bits by the mask.
    p->presetIndex = byte() % 8;
    p->setupWord = rng() & 0xFFFFFF;
    return p;
}

// The round-trip test compares these bytes exactly, so any difference in field order or value
// shows up.
QByteArray Dump(const DspParams& p) {
    return QJsonDocument(ModelToJson(p)).toJson();
}

// Builds the expected name command: code, index, then exactly kNameBytes text bytes with zero
// padding. For example, "CH5" at index 4 gives code, 4, 'C', 'H', '5', then zeros. Text longer
// than kNameBytes is cut.
Payload NameCommand(uint8_t code, uint8_t index, const std::string& text) {
    Payload out{code, index};
    for (int i = 0; i < kNameBytes; ++i)
        out.push_back(i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : 0);
    return out;
}

}  // namespace

TEST(ModelJson, WritesTheSchema) {
    auto p = Fresh();
    SetNameText(p->outputs[2].name, "Tweeter");
    // The routing word for the third output. The array in the dump is zero-based, so it is read
    // back at index 2.
    p->routing[2] = 0xA82;
    const QJsonObject o = ModelToJson(*p);
    EXPECT_EQ(o["modelName"].toString(), "R12");
    EXPECT_EQ(o["outputCount"].toInt(), 16);
    EXPECT_EQ(o["channelImageSize"].toInt(), 3163);
    const QJsonObject out3 = o["outputs"].toArray()[2].toObject();
    EXPECT_EQ(out3["name"].toString(), "Tweeter");
    EXPECT_EQ(out3["routing"].toInt(), 0xA82);
    EXPECT_EQ(out3["bands"].toArray().size(), 31);
    EXPECT_EQ(out3["inputLevels"].toArray().size(), 20);
    EXPECT_EQ(out3["bands"].toArray()[4].toObject()["qIndex"].toInt(), 87);
    EXPECT_EQ(o["groupBlock"].toObject()["delayGroups"].toArray().size(), 16);
}

// In an edit, "outputs" and "bands" are objects keyed by one-based numbers: "3" is outputs[2] and
// "5" is bands[4]. Arrays such as bridges, delayGroups and presetNames are given whole, at their
// full length.
TEST(ModelJson, AppliesKeyedAndArrayEdits) {
    auto p = Fresh();
    const ModelEdit edit = ApplyModelEdit(*p, R"({
        "masterVolume": 12,
        "outputs": {"3": {"level": 35, "bands": {"5": {"gain": 185, "q": 2.1, "qIndex": 62}},
                          "hpf": {"freq": 80, "slope": 3}, "name": "Door R"}},
        "bridges": [true, false, false, false, false, false, false, false],
        "groupBlock": {"delayGroups": [3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
        "presetNames": ["Club", "", "", "", "", "", ""]
    })");
    ASSERT_TRUE(edit.error.isEmpty()) << edit.error.toStdString();
    EXPECT_TRUE(edit.changed);
    EXPECT_EQ(p->masterVolume, 12);
    EXPECT_EQ(p->outputs[2].level, 35);
    EXPECT_EQ(p->outputs[2].bands[4].gain, 185);
    EXPECT_DOUBLE_EQ(p->outputs[2].bands[4].q, 2.1);
    EXPECT_EQ(p->outputs[2].bands[4].qIndex, 62);
    EXPECT_EQ(p->outputs[2].hpf.freq, 80);
    EXPECT_EQ(ChannelDisplayName(*p, 2), "Door R");
    EXPECT_TRUE(p->bridges[0]);
    EXPECT_EQ(p->delayGroups[0], 3);
    EXPECT_EQ(NameText(p->presetNames[0]), "Club");

    // Muting sets masterVolume to 60 and unmuting brings back 12, so the level before the mute is
    // kept somewhere in the model.
    ASSERT_TRUE(ApplyModelEdit(*p, R"({"masterMute": true})").error.isEmpty());
    EXPECT_EQ(p->masterVolume, 60);
    ASSERT_TRUE(ApplyModelEdit(*p, R"({"masterMute": false})").error.isEmpty());
    EXPECT_EQ(p->masterVolume, 12);
}

// Each case passes when its text appears in the error, no command is produced, and the model is
// untouched.
TEST(ModelJson, RejectsBadEditsNamingTheFieldAndAppliesNothing) {
    struct Case {
        const char* json;
        const char* mentions;
        // Cases left at these defaults run on an R12 with firmware 211212. A case overrides them
        // positionally with model index, date and the flag.
        int modelIndex = 10;  // R12
        int firmwareDate = 211212;
        bool withValidFieldFirst = true;
    };
    const Case cases[] = {
        {R"({"masterVolume": 61})", "masterVolume"},
        {R"({"outputs": {"2": {"level": 700}}})", "outputs.2.level"},
        {R"({"outputs": {"17": {"level": 1}}})", "outputs.17"},
        {R"({"outputs": {"01": {"level": 1}}})", "outputs.01"},
        {R"({"outputs": {"1": {"bands": {"32": {"gain": 1}}}}})", "bands.32"},
        {R"({"outputs": {"1": {"bands": {"1": {"q": 0.05}}}}})", "q"},
        {R"({"outputs": {"1": {"bands": {"1": {"qIndex": 3}}}}})", "qIndex"},
        {R"({"outputs": {"1": {"bands": {"1": {"q": 2.1, "qIndex": 3}}}}})", "qIndex"},
        {R"({"outputs": {"1": {"delay": 851}}})", "delay"},
        {R"({"outputs": {"1": {"hpf": {"slope": 9}}}})", "hpf.slope"},
        {R"({"outputs": {"1": {"name": "a name far longer than twenty"}}})", "name"},
        {R"({"outputs": {"1": {"name": "a\u0000b"}}})", "NUL"},
        // Names are single-byte text: nothing outside ISO-8859-1 is stored as '?'.
        {R"({"outputs": {"1": {"name": "低音"}}})", "outputs.1.name holds characters that"},
        {R"({"outputs": {"2": {"name": "Ωmega"}}})", "outputs.2.name holds characters that"},
        {R"({"presetNames": ["Default", "Café ☕", "", "", "", "", ""]})",
         "presetNames[1] holds characters that"},
        {R"({"modelIndex": 0})", "modelIndex"},
        {R"({"firmwareDate": 190101})", "firmwareDate"},
        {R"({"presetIndex": 3})", "presetIndex"},
        {R"({"groupBlock": {"valid": false}})", "groupBlock.valid"},
        {R"({"volume": 3})", "volume"},
        {R"({"bridges": [true, 1, false, false, false, false, false, false]})", "bridges[1]"},
        {R"({"bridges": [true]})", "bridges must have 8 items, not 1"},
        {R"({"linkGroups": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]})",
         "linkGroups must have 16 items, not 17"},
        {R"({"masterVolume": 1.5})", "masterVolume must be a whole number"},
        {R"({"masterVolume": 3,)", "malformed"},
        {R"([1, 2])", "object"},
        // A dotted key is a field name, not a path.
        {R"({"outputs": {"1": {"x.level": 77}}})", "outputs.1.x.level is not a field"},
        {R"({"outputs": {"1": {"hpf": {"a.freq": 80}}}})", "hpf.a.freq is not a field"},
        {R"({"outputs": {"1": {"bands": {"2": {"b.gain": 80}}}}})", "b.gain is not a field"},
        {R"({"highLevelMix": {"x.volume": 3}})", "x.volume is not a field"},
        {R"({"groupBlock": {"x.subChannelMask": 3}})", "x.subChannelMask is not a field"},
        // Numbers are range-checked before they are converted.
        {R"({"masterVolume": 9223372036854775808})", "masterVolume is out of range"},
        {R"({"masterVolume": 1e19})", "masterVolume is out of range"},
        {R"({"masterVolume": -1e300})", "masterVolume is out of range"},
        {R"({"setupWord": 18446744073709551616})", "setupWord is out of range"},
        {R"({"outputs": {"1": {"level": 600.000001}}})", "level must be a whole number"},
        {R"({"outputs": {"1": {"bands": {"1": {"q": 1e308}}}}})", "q is out of range"},
        // Outputs and inputs the model does not have; what the firmware does not keep.
        {R"({"outputs": {"10": {"level": 1}}})", "outputs.10 is not an output of the R5", 12},
        {R"({"outputs": {"14": {"name": "Sub"}}})", "outputs.14 is not an output", 13, 190910},
        {R"({"outputs": {"1": {"inputLevels": [0,0,0,0,0,0,0,0,0,0,7,0,0,0,0,0,0,0,0,0]}}})",
         "outputs.1.inputLevels[10] is not an input"},
        {R"({"outputs": {"1": {"inputLevels": [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9,0,0,0]}}})",
         "inputLevels[16] is not an input of the QT12", 2},
        {R"({"outputs": {"2": {"routing": 16384}}})", "outputs.2.routing bit 14"},
        {R"({"outputs": {"2": {"routing": 256}}})", "routing bit 8 is not an input of the R4", 0},
        {R"({"linkGroups": [1024,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})", "linkGroups[0] names output 11",
         12},
        {R"({"groupBlock": {"subChannelMask": 32768}})", "subChannelMask names output 16", 2},
        {R"({"bridges": [false, false, false, false, false, true, false, false]})", "bridges[5]",
         1},
        {R"({"linkGroups": [3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})",
         "linkGroups is not kept by firmware 190820", 2, 190820},
        {R"({"outputs": {"13": {"inputLevels": [1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}}})",
         "system image byte 242", 10, 190820, false},
        // Source codes and setup words the processor cannot take.
        {R"({"source": 4})", "source 4 is not offered by the R12 (it offers 1, 2, 3, 5)"},
        {R"({"source": 5})", "source 5 is not offered by the R4", 0},
        {R"({"setupWord": 6})", "setupWord must be"},
        {R"({"setupWord": 15413})", "setupWord must be"},
        {R"({"setupWord": 15362})", "setupWord cannot be written to firmware 201007", 10, 201007},
    };
    // For example, {"masterVolume": 61} is sent as {"curveMask": 7, "masterVolume": 61}. The case
    // passes only if curveMask stays 0, proving the valid first field was not applied either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto p = Fresh(c.modelIndex, c.firmwareDate);
        // A valid field before the bad one must not stick either.
        std::string json = c.json;
        // The prefix is skipped for cases that opt out, for text not starting with {", such as the
        // array case, and for the malformed case.
        if (c.withValidFieldFirst && json.rfind("{\"", 0) == 0 &&
            std::string(c.mentions) != "malformed") {
            json.insert(1, "\"curveMask\": 7, ");
        }
        const ModelEdit edit = ApplyModelEdit(*p, QByteArray::fromStdString(json));
        EXPECT_TRUE(edit.error.contains(c.mentions)) << edit.error.toStdString();
        EXPECT_TRUE(edit.commands.empty());
        // Fresh models hold 0 in both fields, so any nonzero value here means part of a refused
        // edit was applied.
        EXPECT_EQ(p->curveMask, 0);
        EXPECT_EQ(p->masterVolume, 0);
    }
}

// A value that would be refused as a new setting, such as delay 4095 or source 4 on the R5, is
// accepted when it equals what the model already holds. changed stays false and no command is
// produced.
TEST(ModelJson, AFieldGivenWithTheValueTheModelHoldsIsAcceptedAsUnchanged) {
    auto p = Fresh(12, 190910);   // R5: 9 outputs, no setup word on this firmware
    p->outputs[0].delay = 4095;   // decoded, above the maximum delay
    p->inputLevels[0][0] = 200;   // decoded, above 60
    p->highLevelMixVolume = 127;  // decoded, above 60
    p->source = 4;                // a code the R5 does not offer
    p->setupWord = 0x123456;      // a word the console never writes
    p->presetIndex = 5;           // no command sets it alone
    p->outputs[12].level = 33;    // an output the R5 does not have
    p->routing[0] = 0xFFFFFF;     // bits of inputs the R5 does not have
    p->linkGroups[3] = 0xFFFF;    // outputs the R5 does not have
    // setupWord 1193046 is 0x123456, and routing 16777215 is 0xFFFFFF. "masterVolume": -0 compares
    // equal to the held 0, and output "13" is outputs[12].
    const ModelEdit edit = ApplyModelEdit(*p, R"({
        "modelIndex": 12, "modelName": "R5", "firmwareDate": 190910, "presetIndex": 5,
        "source": 4, "setupWord": 1193046, "masterVolume": -0,
        "highLevelMix": {"volume": 127},
        "linkGroups": [0, 0, 0, 65535, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        "groupBlock": {"valid": true},
        "outputs": {"1": {"delay": 4095, "inputLevels": [200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "routing": 16777215,
                          "bands": {"1": {"qIndex": 87, "q": 4.32}}},
                    "13": {"level": 33}}
    })");
    EXPECT_TRUE(edit.error.isEmpty()) << edit.error.toStdString();
    EXPECT_FALSE(edit.changed);
    EXPECT_TRUE(edit.commands.empty());
}

// Six model and firmware pairs times five seeds gives 30 random models. Each dump must apply back
// with no error, no change and no commands, and must dump the same bytes afterwards.
TEST(ModelJson, EveryDumpCanBeAppliedBackAndChangesNothing) {
    const std::pair<int, int> models[] = {{10, 201007}, {0, 190820}, {12, 190910},
                                          {13, 190910}, {2, 211212}, {1, 180101}};
    for (const auto& [modelIndex, firmwareDate] : models) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(testing::Message() << "model " << modelIndex << " firmware "
                                            << firmwareDate << " seed " << seed);
            auto p = FromRandomImages(modelIndex, firmwareDate, seed);
            const QByteArray dump = Dump(*p);
            const ModelEdit edit = ApplyModelEdit(*p, dump);
            ASSERT_TRUE(edit.error.isEmpty()) << edit.error.toStdString();
            EXPECT_FALSE(edit.changed);
            EXPECT_TRUE(edit.commands.empty());
            EXPECT_EQ(Dump(*p), dump);
        }
    }
}

// Source, setup word and names are not sent as image writes. Each becomes its own command.
TEST(ModelJson, NamesSourceAndSetupWordTravelAsTheirOwnCommands) {
    auto p = Fresh(10, 201209);
    p->source = 1;
    p->setupWord = 30u << 9;
    SetNameText(p->outputs[3].name, "Door");
    const ModelEdit edit = ApplyModelEdit(*p, R"({
        "source": 5,
        "setupWord": 15618,
        "presetNames": [null, null, null, "Club", null, null, null],
        "outputs": {"2": {"name": "Tweeter L"}, "4": {"name": ""}, "5": {"name": "CH5"}}
    })");
    // The null preset names are errors: names are texts.
    EXPECT_TRUE(edit.error.contains("presetNames[0] must be a text")) << edit.error.toStdString();

    const ModelEdit good = ApplyModelEdit(*p, R"({
        "source": 5,
        "setupWord": 15618,
        "presetNames": ["", "", "", "Club", "", "", ""],
        "outputs": {"2": {"name": "Tweeter L"}, "4": {"name": ""}, "5": {"name": "CH5"}}
    })");
    ASSERT_TRUE(good.error.isEmpty()) << good.error.toStdString();
    // The expected order is source, setup word, preset names, then channel names by output. Output
    // "2" goes out as channel index 1, and clearing output "4", which held "Door", still sends an
    // all-zero name. 15618 is 0x3D02, written low byte first across three bytes: 0x02, 0x3D, 0x00.
    const std::vector<Payload> expected = {
        {Code(Command::SelectSource), 5},
        {Code(Command::SetupWord), 0x02, 0x3D, 0x00},  // power save on at 30 s, auto mute 2
        NameCommand(Code(Command::PresetName), 3, "Club"),
        NameCommand(Code(Command::ChannelName), 1, "Tweeter L"),
        NameCommand(Code(Command::ChannelName), 3, ""),
        NameCommand(Code(Command::ChannelName), 4, "CH5"),
    };
    EXPECT_EQ(good.commands, expected);
    EXPECT_EQ(p->source, 5);
    EXPECT_EQ(p->setupWord, 15618u);

    // The same edit again finds nothing to send.
    const ModelEdit again =
        ApplyModelEdit(*p, R"({"source": 5, "presetNames": ["", "", "", "Club", "", "", ""]})");
    EXPECT_TRUE(again.error.isEmpty());
    EXPECT_FALSE(again.changed);
    EXPECT_TRUE(again.commands.empty());
}
