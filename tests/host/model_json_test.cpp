#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

#include "core/model/dsp_params.h"
#include "host/model_json.h"

using namespace korvel;

namespace {

std::unique_ptr<DspParams> Fresh() {
    auto p = std::make_unique<DspParams>();
    ResetToDefaults(*p);
    return p;
}

}  // namespace

TEST(ModelJson, WritesTheSchema) {
    auto p = Fresh();
    SetNameText(p->outputs[2].name, "Tweeter");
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

TEST(ModelJson, AppliesKeyedAndArrayEdits) {
    auto p = Fresh();
    const QString err = ApplyModelEdit(*p, R"({
        "masterVolume": 12,
        "outputs": {"3": {"level": 35, "bands": {"5": {"gain": 185, "q": 2.1}},
                          "hpf": {"freq": 80, "slope": 3}, "name": "Door R"}},
        "bridges": [true, false],
        "groupBlock": {"delayGroups": [3]},
        "presetNames": ["Club"]
    })");
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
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

    ASSERT_TRUE(ApplyModelEdit(*p, R"({"masterMute": true})").isEmpty());
    EXPECT_EQ(p->masterVolume, 60);
    ASSERT_TRUE(ApplyModelEdit(*p, R"({"masterMute": false})").isEmpty());
    EXPECT_EQ(p->masterVolume, 12);
}

TEST(ModelJson, RejectsBadEditsNamingTheFieldAndAppliesNothing) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"masterVolume": 61})", "masterVolume"},
        {R"({"outputs": {"2": {"level": 700}}})", "outputs.2.level"},
        {R"({"outputs": {"17": {"level": 1}}})", "outputs.17"},
        {R"({"outputs": {"1": {"bands": {"32": {"gain": 1}}}}})", "bands.32"},
        {R"({"outputs": {"1": {"bands": {"1": {"q": 0.05}}}}})", "q"},
        {R"({"outputs": {"1": {"bands": {"1": {"qIndex": 3}}}}})", "qIndex"},
        {R"({"outputs": {"1": {"delay": 851}}})", "delay"},
        {R"({"outputs": {"1": {"hpf": {"slope": 9}}}})", "hpf.slope"},
        {R"({"outputs": {"1": {"name": "a name far longer than twenty"}}})", "name"},
        {R"({"modelIndex": 0})", "modelIndex"},
        {R"({"firmwareDate": 190101})", "firmwareDate"},
        {R"({"groupBlock": {"valid": false}})", "groupBlock.valid"},
        {R"({"volume": 3})", "volume"},
        {R"({"bridges": [true, 1]})", "bridges[1]"},
        {R"({"masterVolume": 1.5})", "masterVolume"},
        {R"({"outputs": {"1": {"level": 1e19}}})", "level is out of range"},
        {R"({"masterVolume": 3,)", "malformed"},
        {R"([1, 2])", "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto p = Fresh();
        // A valid field before the bad one must not stick either.
        std::string json = c.json;
        if (json.rfind("{\"", 0) == 0 && std::string(c.mentions) != "malformed") {
            json.insert(1, "\"curveMask\": 7, ");
        }
        const QString err = ApplyModelEdit(*p, QByteArray::fromStdString(json));
        EXPECT_TRUE(err.contains(c.mentions)) << err.toStdString();
        EXPECT_EQ(p->curveMask, 0);
        EXPECT_EQ(p->masterVolume, 0);
    }
}
