// Applying an edit given in the model JSON schema.

#include "host/model_edit.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <optional>

#include "core/edit/master_volume_edit.h"
#include "core/model/dsp_params.h"
#include "core/model/name_code_page.h"
#include "core/model/q_table.h"
#include "host/json_duplicate_keys.h"
#include "host/json_fields.h"
#include "host/model_edit_checks.h"
#include "host/model_json.h"

namespace korvel {

namespace {

// Walks one JSON object against the schema, writing into a copy of the model and stopping at
// the first fault, whose field path it keeps. Every value is compared with what the model held
// before the edit: an equal value is taken as unchanged and not checked further.
class EditWalker : public JsonFields {
  public:
    // held_ is the caller's model and p_ a copy of it. Only p_ is written, so a walk that stops at
    // a fault leaves the caller's model as it was.
    EditWalker(const DspParams& held, DspParams& target) : held_(held), p_(target) {}

    // Any key that ModelInfoToJson produces is accepted only with the value the model holds. That
    // test comes before the named fields, so those keys fail as read-only rather than as unknown.
    bool Root(const QJsonObject& o) {
        const QJsonObject info = ModelInfoToJson(held_);
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString& k = it.key();
            const QJsonValue& v = it.value();
            bool ok = true;
            if (info.contains(k))
                ok = ReadOnly(k, v, info[k], "is read-only");
            else if (k == "source")
                ok = Int(k, v, 0, 255, held_.source,
                         [&](int x) { p_.source = static_cast<uint8_t>(x); });
            else if (k == "presetIndex")
                ok = ReadOnly(k, v, held_.presetIndex,
                              "is read-only (only a preset load or store changes it)");
            else if (k == "setupWord")
                ok = Int(k, v, 0, 0xFFFFFF, held_.setupWord,
                         [&](int x) { p_.setupWord = static_cast<uint32_t>(x); });
            else if (k == "masterVolume")
                ok = Int(k, v, 0, kMasterOff, held_.masterVolume, [&](int x) {
                    // Setting the volume to kMasterOff also mutes, and any other volume unmutes.
                    p_.masterVolume = static_cast<uint8_t>(x);
                    p_.masterMute = x == kMasterOff;
                });
            else if (k == "masterMute")
                ok = Bool(k, v, held_.masterMute, [&](bool mute) {
                    // The mute is compared with the copy rather than with held_, because a
                    // masterVolume in the same edit may already have changed it. It is toggled
                    // only when the two differ.
                    if (mute != p_.masterMute)
                        ToggleMasterMute(p_);
                });
            else if (k == "highLevelMix")
                ok = HighLevelMix(v);
            else if (k == "curveMask")
                ok = Int(k, v, 0, 0xFFFF, held_.curveMask,
                         [&](int x) { p_.curveMask = static_cast<uint16_t>(x); });
            else if (k == "bridges")
                ok = List(k, v, kBridgePairs, [&](const QString& f, const QJsonValue& e, int i) {
                    return Bool(f, e, held_.bridges[i], [&, i](bool b) { p_.bridges[i] = b; });
                });
            else if (k == "linkGroups")
                ok = List(k, v, kMaxOutputs, [&](const QString& f, const QJsonValue& e, int i) {
                    return Int(f, e, 0, 0xFFFF, held_.linkGroups[i],
                               [&, i](int x) { p_.linkGroups[i] = static_cast<uint16_t>(x); });
                });
            else if (k == "groupBlock")
                ok = GroupBlock(v);
            else if (k == "presetNames")
                ok = List(k, v, kPresetCount, [&](const QString& f, const QJsonValue& e, int i) {
                    return Name(f, e, held_.presetNames[i], p_.presetNames[i]);
                });
            else if (k == "outputs")
                ok = Keyed(k, v, kMaxOutputs, [&](const QString& f, const QJsonValue& e, int i) {
                    return Output(f, e, i);
                });
            else
                return Fail(k, "is not a field of the model");
            if (!ok)
                return false;
        }
        return true;
    }

  private:
    // The checks run in this order: type, NUL, encodability, equality with the held name, then
    // length. A held name given back is therefore accepted before its length is checked.
    bool Name(const QString& f, const QJsonValue& v, const NameRecord& held, NameRecord& rec) {
        if (!v.isString())
            return Fail(f, "must be a text");
        const QString text = v.toString();
        if (text.contains(QChar(0)))
            return Fail(f, "must not hold a NUL character");
        const auto bytes = NameBytesFromUtf8(text.toStdString());
        if (!bytes)
            return Fail(f, kNameNotEncodable);
        // Equality is judged on the encoded bytes. A text that encodes to the held name counts as
        // unchanged and is not written.
        if (*bytes == NameText(held))
            return true;
        // The length is counted in QString characters of the given text, not in encoded bytes.
        if (text.size() > kNameBytes)
            return Fail(f, "is longer than 20 characters");
        SetNameText(rec, *bytes);
        return true;
    }

    bool HighLevelMix(const QJsonValue& v) {
        return Object(
            "highLevelMix", v, [&](const QString& k, const QString& f, const QJsonValue& e) {
                if (k == "enabled")
                    return Bool(f, e, held_.highLevelMixEnabled,
                                [&](bool b) { p_.highLevelMixEnabled = b; });
                if (k == "volume")
                    return Int(f, e, 0, kMasterOff, held_.highLevelMixVolume,
                               [&](int x) { p_.highLevelMixVolume = static_cast<uint8_t>(x); });
                return Fail(f, "is not a field of the model");
            });
    }

    bool GroupBlock(const QJsonValue& v) {
        return Object(
            "groupBlock", v, [&](const QString& k, const QString& f, const QJsonValue& e) {
                // valid can only be echoed back. Its held value comes from the images, not from a
                // field the edit can set.
                if (k == "valid")
                    return ReadOnly(f, e, held_.images.groupBlockValid, "is read-only");
                if (k == "reserved")
                    return Int(f, e, 0, 0xFFFF, held_.groupReserved,
                               [&](int x) { p_.groupReserved = static_cast<uint16_t>(x); });
                if (k == "subChannelMask")
                    return Int(f, e, 0, 0xFFFF, held_.subChannelMask,
                               [&](int x) { p_.subChannelMask = static_cast<uint16_t>(x); });
                if (k == "delayGroups")
                    return List(
                        f, e, kMaxOutputs, [&](const QString& g, const QJsonValue& x, int i) {
                            return Int(g, x, 0, 0xFFFF, held_.delayGroups[i], [&, i](int m) {
                                p_.delayGroups[i] = static_cast<uint16_t>(m);
                            });
                        });
                return Fail(f, "is not a field of the model");
            });
    }

    // A filter is an object of its own. Any key other than type, freq or slope fails under the
    // path g.
    bool FilterField(const QString& f, const QJsonValue& v, const Filter& held, Filter& flt) {
        return Object(f, v, [&](const QString& k, const QString& g, const QJsonValue& e) {
            if (k == "type")
                return Int(g, e, 0, 2, held.type,
                           [&](int x) { flt.type = static_cast<uint8_t>(x); });
            if (k == "freq")
                return Int(g, e, 20, 20000, held.freq,
                           [&](int x) { flt.freq = static_cast<uint16_t>(x); });
            if (k == "slope")
                return Int(g, e, 0, kSlopeOff, held.slope,
                           [&](int x) { flt.slope = static_cast<uint8_t>(x); });
            return Fail(g, "is not a field of the model");
        });
    }

    // The Q index follows q: it is accepted with the value held before or the one that
    // follows the new q.
    bool Band(const QString& f, const QJsonValue& v, const EqBand& held, EqBand& band) {
        // qIndex is only recorded during the walk and checked after it. The new q may come later
        // in the same object, and the qIndex it implies is known only then.
        std::optional<QJsonValue> qIndex;
        const bool ok = Object(f, v, [&](const QString& k, const QString& g, const QJsonValue& e) {
            if (k == "freq")
                return Int(g, e, 20, 20000, held.freq,
                           [&](int x) { band.freq = static_cast<uint16_t>(x); });
            if (k == "gain")
                return Int(g, e, 0, kGainMax, held.gain,
                           [&](int x) { band.gain = static_cast<uint16_t>(x); });
            if (k == "qIndex") {
                qIndex = e;
                return true;
            }
            if (k == "q") {
                if (!e.isDouble())
                    return Fail(g, "must be a number");
                const double q = e.toDouble();
                // A q exactly equal to the held one counts as unchanged, even if it lies outside
                // 0.1..10.
                if (q == held.q)
                    return true;
                if (!(q >= 0.1 && q <= 10.0))
                    return Fail(g, "is out of range 0.1..10");
                band.q = q;
                // Changing q also rewrites qIndex, so the two stay consistent in the copy.
                band.qIndex = QIndexFor(q);
                return true;
            }
            return Fail(g, "is not a field of the model");
        });
        if (!ok || !qIndex)
            return ok;
        // A qIndex that is not a number reads as -1.
        const double given = qIndex->toDouble(-1);
        // For example, held q 1.0 with qIndex 5 and an edit giving q 2.0: the edit is accepted
        // with qIndex 5 or with QIndexFor(2.0). Any other qIndex fails.
        if (given == held.qIndex || given == band.qIndex)
            return true;
        return Fail(f + ".qIndex", "is read-only (it follows q)");
    }

    // routing and inputLevels for output i live in per-output arrays of DspParams, not in
    // OutputChannel, so they are read from held_ and written to p_ at index i.
    bool Output(const QString& f, const QJsonValue& v, int i) {
        const OutputChannel& held = held_.outputs[i];
        OutputChannel& out = p_.outputs[i];
        return Object(f, v, [&](const QString& k, const QString& g, const QJsonValue& e) {
            if (k == "level")
                return Int(g, e, 0, kLevelOff, held.level,
                           [&](int x) { out.level = static_cast<uint16_t>(x); });
            if (k == "phase")
                return Bool(g, e, held.phase, [&](bool b) { out.phase = b; });
            // The upper bound on delay is the held model's maxDelay, so it differs from one model
            // to another.
            if (k == "delay")
                return Int(g, e, 0, held_.maxDelay, held.delay,
                           [&](int x) { out.delay = static_cast<uint16_t>(x); });
            if (k == "name")
                return Name(g, e, held.name, out.name);
            if (k == "routing")
                return Int(g, e, 0, 0xFFFFFF, held_.routing[i],
                           [&](int x) { p_.routing[i] = static_cast<uint32_t>(x); });
            if (k == "inputLevels")
                return List(g, e, kInputSlots, [&](const QString& h, const QJsonValue& x, int s) {
                    return Int(h, x, 0, kMasterOff, held_.inputLevels[i][s],
                               [&, s](int l) { p_.inputLevels[i][s] = static_cast<uint8_t>(l); });
                });
            if (k == "hpf")
                return FilterField(g, e, held.hpf, out.hpf);
            if (k == "lpf")
                return FilterField(g, e, held.lpf, out.lpf);
            if (k == "bands")
                return Keyed(g, e, kBandCount, [&](const QString& h, const QJsonValue& x, int b) {
                    return Band(h, x, held.bands[b], out.bands[b]);
                });
            return Fail(g, "is not a field of the model");
        });
    }

    const DspParams& held_;
    DspParams& p_;
};

}  // namespace

// The order is: parse, require an object, reject repeated keys, walk into a copy, check that the
// copy fits the processor, then build the commands and commit. Every early return leaves p
// untouched.
ModelEdit ApplyModelEdit(DspParams& p, const QByteArray& json) {
    ModelEdit result;
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error = QString("malformed JSON at offset %1: %2")
                           .arg(parseError.offset)
                           .arg(parseError.errorString());
        return result;
    }
    if (!doc.isObject()) {
        result.error = "the edit must be a JSON object";
        return result;
    }
    // A repeated key is looked for in the raw JSON bytes, not in the parsed document.
    if (const QString twice = FirstDuplicateKey(json); !twice.isEmpty()) {
        result.error = twice + " is given twice";
        return result;
    }
    auto copy = std::make_unique<DspParams>(p);
    EditWalker walker(p, *copy);
    if (!walker.Root(doc.object())) {
        result.error = walker.error;
        return result;
    }
    result.error = CheckEditFitsModel(p, *copy);
    if (!result.error.isEmpty())
        return result;
    // The commands and the changed flag are both computed from p against the copy. They must be
    // computed before p is overwritten, or they would see no difference.
    result.commands = EditCommands(p, *copy);
    // The full renderings are compared, so an edit that only echoes held values gives changed
    // false.
    result.changed = ModelToJson(p) != ModelToJson(*copy);
    p = *copy;
    return result;
}

}  // namespace korvel
