/*
 * Renders DspParams in the JSON schema that ApplyModelEdit reads back. ModelInfoToJson gives the
 * model's identity, image sizes and maxDelay. ModelToJson adds every editable field, and each
 * output entry combines its channel with its routing and input levels from the model's per-output
 * arrays. The edit walker treats every ModelInfoToJson key as read-only, and ApplyModelEdit
 * compares two ModelToJson renderings to decide whether a merge changed anything.
 */
#include "host/model_json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

#include "core/model/device_model.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"

namespace korvel {

QString NameToQString(const char* bytes) {
    // At most kNameBytes bytes are read, stopping at the first zero, so a name filling all 20
    // bytes without a terminator is still bounded. The bytes are read as Latin-1.
    return QString::fromLatin1(bytes, static_cast<qsizetype>(strnlen(bytes, kNameBytes)));
}

namespace {

QJsonObject FilterJson(const Filter& f) {
    return {{"type", f.type}, {"freq", f.freq}, {"slope", f.slope}};
}

QJsonObject OutputJson(const OutputChannel& o, const std::array<uint8_t, kInputSlots>& levels,
                       uint32_t routing) {
    QJsonArray bands;
    for (const EqBand& b : o.bands) {
        bands.append(
            QJsonObject{{"freq", b.freq}, {"gain", b.gain}, {"q", b.q}, {"qIndex", b.qIndex}});
    }
    QJsonArray inputLevels;
    for (uint8_t l : levels)
        inputLevels.append(l);
    return {{"level", o.level},
            {"phase", o.phase},
            {"delay", o.delay},
            {"name", NameToQString(o.name.data())},
            {"routing", static_cast<qint64>(routing)},
            {"inputLevels", inputLevels},
            {"hpf", FilterJson(o.hpf)},
            {"lpf", FilterJson(o.lpf)},
            {"bands", bands}};
}

// Widens each element to qint64, so an array of 16-bit masks becomes a plain JSON number array.
template <class Container>
QJsonArray ToArray(const Container& c) {
    QJsonArray a;
    for (const auto& v : c)
        a.append(static_cast<qint64>(v));
    return a;
}

}  // namespace

QJsonObject ModelInfoToJson(const DspParams& p) {
    return {{"modelIndex", p.modelIndex},
            {"modelName", QString::fromStdString(DisplayName(p.modelIndex, p.plus, p.variantB))},
            {"outputCount", OutputCount(p.modelIndex)},
            {"firmwareDate", p.firmwareDate},
            {"plus", p.plus},
            {"variantB", p.variantB},
            {"identification", QString::fromLatin1(p.identification.data())},
            {"channelImageSize", ChannelImageSize(p.modelIndex, p.firmwareDate)},
            {"systemImageSize", SystemImageSize(p.modelIndex, p.firmwareDate)},
            {"maxDelay", p.maxDelay}};
}

QJsonObject ModelToJson(const DspParams& p) {
    QJsonObject o = ModelInfoToJson(p);
    o["source"] = p.source;
    o["presetIndex"] = p.presetIndex;
    o["setupWord"] = static_cast<qint64>(p.setupWord);
    o["masterVolume"] = p.masterVolume;
    o["masterMute"] = p.masterMute;
    o["highLevelMix"] =
        QJsonObject{{"enabled", p.highLevelMixEnabled}, {"volume", p.highLevelMixVolume}};
    o["curveMask"] = p.curveMask;
    QJsonArray bridges;
    for (bool b : p.bridges)
        bridges.append(b);
    o["bridges"] = bridges;
    o["linkGroups"] = ToArray(p.linkGroups);
    o["groupBlock"] = QJsonObject{{"valid", p.images.groupBlockValid},
                                  {"reserved", p.groupReserved},
                                  {"subChannelMask", p.subChannelMask},
                                  {"delayGroups", ToArray(p.delayGroups)}};
    QJsonArray presets;
    for (const auto& n : p.presetNames)
        presets.append(NameToQString(n.data()));
    o["presetNames"] = presets;
    QJsonArray outputs;
    for (int i = 0; i < kMaxOutputs; ++i) {
        outputs.append(OutputJson(p.outputs[i], p.inputLevels[i], p.routing[i]));
    }
    o["outputs"] = outputs;
    return o;
}

}  // namespace korvel
