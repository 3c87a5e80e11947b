// Applying an edit given in the model JSON schema.

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "core/format/master_volume.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"
#include "host/model_json.h"

namespace korvel {

namespace {

// Walks one JSON object against the schema, writing into a copy of the model and stopping at
// the first fault, whose field path it keeps.
class EditWalker {
  public:
    explicit EditWalker(DspParams& target) : p_(target) {}

    QString error;

    bool Root(const QJsonObject& o) {
        static const QStringList kReadOnly = {
            "modelIndex", "modelName",      "outputCount",      "firmwareDate",    "plus",
            "variantB",   "identification", "channelImageSize", "systemImageSize", "maxDelay"};
        for (auto it = o.begin(); it != o.end(); ++it) {
            const QString& k = it.key();
            const QJsonValue& v = it.value();
            if (kReadOnly.contains(k))
                return Fail(k, "is read-only");
            bool ok = true;
            if (k == "source")
                ok = Int(k, v, 0, 255, [&](int x) { p_.source = static_cast<uint8_t>(x); });
            else if (k == "presetIndex")
                ok = Int(k, v, 0, 7, [&](int x) { p_.presetIndex = static_cast<uint8_t>(x); });
            else if (k == "setupWord")
                ok =
                    Int(k, v, 0, 0xFFFFFF, [&](int x) { p_.setupWord = static_cast<uint32_t>(x); });
            else if (k == "masterVolume")
                ok = Int(k, v, 0, kMasterOff, [&](int x) {
                    p_.masterVolume = static_cast<uint8_t>(x);
                    p_.masterMute = x == kMasterOff;
                });
            else if (k == "masterMute")
                ok = Bool(k, v, [&](bool mute) {
                    if (mute != p_.masterMute)
                        ToggleMasterMute(p_);
                });
            else if (k == "highLevelMix")
                ok = HighLevelMix(v);
            else if (k == "curveMask")
                ok = Int(k, v, 0, 0xFFFF, [&](int x) { p_.curveMask = static_cast<uint16_t>(x); });
            else if (k == "bridges")
                ok = List(k, v, kBridgePairs, [&](const QString& f, const QJsonValue& e, int i) {
                    return Bool(f, e, [&, i](bool b) { p_.bridges[i] = b; });
                });
            else if (k == "linkGroups")
                ok = List(k, v, kMaxOutputs, [&](const QString& f, const QJsonValue& e, int i) {
                    return Int(f, e, 0, 0xFFFF,
                               [&, i](int x) { p_.linkGroups[i] = static_cast<uint16_t>(x); });
                });
            else if (k == "groupBlock")
                ok = GroupBlock(v);
            else if (k == "presetNames")
                ok = List(k, v, kPresetCount, [&](const QString& f, const QJsonValue& e, int i) {
                    return Name(f, e, p_.presetNames[i]);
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
    bool Fail(const QString& field, const QString& why) {
        error = field + " " + why;
        return false;
    }

    bool Int(const QString& f, const QJsonValue& v, int lo, int hi,
             const std::function<void(int)>& set) {
        if (!v.isDouble())
            return Fail(f, "must be a whole number");
        const double d = v.toDouble();
        if (d != std::trunc(d))
            return Fail(f, "must be a whole number");
        if (d < lo || d > hi)
            return Fail(f, QString("is out of range %1..%2").arg(lo).arg(hi));
        set(static_cast<int>(d));
        return true;
    }

    bool Bool(const QString& f, const QJsonValue& v, const std::function<void(bool)>& set) {
        if (!v.isBool())
            return Fail(f, "must be true or false");
        set(v.toBool());
        return true;
    }

    bool Name(const QString& f, const QJsonValue& v, NameRecord& rec) {
        if (!v.isString())
            return Fail(f, "must be a text");
        const QByteArray bytes = NameFromQString(v.toString());
        if (bytes.size() > kNameBytes)
            return Fail(f, "is longer than 20 characters");
        SetNameText(rec, bytes.toStdString());
        return true;
    }

    using ItemFn = std::function<bool(const QString&, const QJsonValue&, int)>;

    // A full array of at most n items, index i is item i.
    bool List(const QString& f, const QJsonValue& v, int n, const ItemFn& item) {
        if (!v.isArray())
            return Fail(f, "must be an array");
        const QJsonArray a = v.toArray();
        if (a.size() > n)
            return Fail(f, QString("has more than %1 items").arg(n));
        for (int i = 0; i < a.size(); ++i) {
            if (!item(QString("%1[%2]").arg(f).arg(i), a[i], i))
                return false;
        }
        return true;
    }

    // An array, or an object keyed by number 1..n holding only what changes.
    bool Keyed(const QString& f, const QJsonValue& v, int n, const ItemFn& item) {
        if (v.isArray())
            return List(f, v, n, item);
        if (!v.isObject())
            return Fail(f, "must be an array or an object keyed by number");
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = false;
            const int number = it.key().toInt(&ok);
            if (!ok || number < 1 || number > n) {
                return Fail(f + "." + it.key(), QString("is not a number 1..%1").arg(n));
            }
            if (!item(f + "." + it.key(), it.value(), number - 1))
                return false;
        }
        return true;
    }

    bool Object(const QString& f, const QJsonValue& v,
                const std::function<bool(const QString&, const QJsonValue&)>& field) {
        if (!v.isObject())
            return Fail(f, "must be an object");
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!field(f + "." + it.key(), it.value()))
                return false;
        }
        return true;
    }

    static QString Leaf(const QString& path) { return path.mid(path.lastIndexOf('.') + 1); }

    bool HighLevelMix(const QJsonValue& v) {
        return Object("highLevelMix", v, [&](const QString& f, const QJsonValue& e) {
            const QString k = Leaf(f);
            if (k == "enabled")
                return Bool(f, e, [&](bool b) { p_.highLevelMixEnabled = b; });
            if (k == "volume")
                return Int(f, e, 0, kMasterOff,
                           [&](int x) { p_.highLevelMixVolume = static_cast<uint8_t>(x); });
            return Fail(f, "is not a field of the model");
        });
    }

    bool GroupBlock(const QJsonValue& v) {
        return Object("groupBlock", v, [&](const QString& f, const QJsonValue& e) {
            const QString k = Leaf(f);
            if (k == "valid")
                return Fail(f, "is read-only");
            if (k == "reserved")
                return Int(f, e, 0, 0xFFFF,
                           [&](int x) { p_.groupReserved = static_cast<uint16_t>(x); });
            if (k == "subChannelMask")
                return Int(f, e, 0, 0xFFFF,
                           [&](int x) { p_.subChannelMask = static_cast<uint16_t>(x); });
            if (k == "delayGroups")
                return List(f, e, kMaxOutputs, [&](const QString& g, const QJsonValue& x, int i) {
                    return Int(g, x, 0, 0xFFFF,
                               [&, i](int m) { p_.delayGroups[i] = static_cast<uint16_t>(m); });
                });
            return Fail(f, "is not a field of the model");
        });
    }

    bool FilterField(const QString& f, const QJsonValue& v, Filter& flt) {
        return Object(f, v, [&](const QString& g, const QJsonValue& e) {
            const QString k = Leaf(g);
            if (k == "type")
                return Int(g, e, 0, 2, [&](int x) { flt.type = static_cast<uint8_t>(x); });
            if (k == "freq")
                return Int(g, e, 20, 20000, [&](int x) { flt.freq = static_cast<uint16_t>(x); });
            if (k == "slope")
                return Int(g, e, 0, kSlopeOff, [&](int x) { flt.slope = static_cast<uint8_t>(x); });
            return Fail(g, "is not a field of the model");
        });
    }

    bool Band(const QString& f, const QJsonValue& v, EqBand& band) {
        return Object(f, v, [&](const QString& g, const QJsonValue& e) {
            const QString k = Leaf(g);
            if (k == "freq")
                return Int(g, e, 20, 20000, [&](int x) { band.freq = static_cast<uint16_t>(x); });
            if (k == "gain")
                return Int(g, e, 0, kGainMax, [&](int x) { band.gain = static_cast<uint16_t>(x); });
            if (k == "qIndex")
                return Fail(g, "is read-only (it follows q)");
            if (k == "q") {
                if (!e.isDouble())
                    return Fail(g, "must be a number");
                const double q = e.toDouble();
                if (q < 0.1 || q > 10.0)
                    return Fail(g, "is out of range 0.1..10");
                band.q = q;
                band.qIndex = QIndexFor(q);
                return true;
            }
            return Fail(g, "is not a field of the model");
        });
    }

    bool Output(const QString& f, const QJsonValue& v, int i) {
        OutputChannel& out = p_.outputs[i];
        return Object(f, v, [&](const QString& g, const QJsonValue& e) {
            const QString k = Leaf(g);
            if (k == "level")
                return Int(g, e, 0, kLevelOff,
                           [&](int x) { out.level = static_cast<uint16_t>(x); });
            if (k == "phase")
                return Bool(g, e, [&](bool b) { out.phase = b; });
            if (k == "delay")
                return Int(g, e, 0, p_.maxDelay,
                           [&](int x) { out.delay = static_cast<uint16_t>(x); });
            if (k == "name")
                return Name(g, e, out.name);
            if (k == "routing")
                return Int(g, e, 0, 0xFFFFFF,
                           [&](int x) { p_.routing[i] = static_cast<uint32_t>(x); });
            if (k == "inputLevels")
                return List(g, e, kInputSlots, [&](const QString& h, const QJsonValue& x, int s) {
                    return Int(h, x, 0, kMasterOff,
                               [&, s](int l) { p_.inputLevels[i][s] = static_cast<uint8_t>(l); });
                });
            if (k == "hpf")
                return FilterField(g, e, out.hpf);
            if (k == "lpf")
                return FilterField(g, e, out.lpf);
            if (k == "bands")
                return Keyed(g, e, kBandCount, [&](const QString& h, const QJsonValue& x, int b) {
                    return Band(h, x, out.bands[b]);
                });
            return Fail(g, "is not a field of the model");
        });
    }

    DspParams& p_;
};

}  // namespace

QString ApplyModelEdit(DspParams& p, const QByteArray& json) {
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return QString("malformed JSON at offset %1: %2")
            .arg(parseError.offset)
            .arg(parseError.errorString());
    }
    if (!doc.isObject())
        return "the edit must be a JSON object";
    auto copy = std::make_unique<DspParams>(p);
    EditWalker walker(*copy);
    if (!walker.Root(doc.object()))
        return walker.error;
    p = *copy;
    return {};
}

}  // namespace korvel
