/*
 * Reads one channel's JSON into ChannelJson with strict checks, and turns its bands and filters
 * into ResponseSettings. ReadChannelJson parses with Qt, requires an object and rejects repeated
 * keys, then hands the root to ChannelReader. Every read goes through Fields::Take, which records
 * the key, so NoOthers can reject any key left unread afterwards. Each check stops at its first
 * failure, and the reader's error becomes the caller's message.
 */
#include "host/channel_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cmath>

#include "core/graph/plot_layout.h"
#include "host/json_duplicate_keys.h"
#include "host/json_fields.h"

namespace korvel {

namespace {

// One object of the channel JSON: its own path, and the fields read from it so far.
struct Fields {
    // The reference must outlive this Fields; each caller keeps the object alive for as long as
    // its Fields is used.
    const QJsonObject& object;
    QString path;
    QSet<QString> known = {};

    // At the root the path is empty and a key stands alone; nested, it becomes e.g. "hpf.freq".
    QString PathOf(const QString& key) const {
        return path.isEmpty() ? key : path + QLatin1Char('.') + key;
    }
    // Notes key as read and gives its value.
    QJsonValue Take(const char* key) {
        // The key is marked before its value is looked at, so NoOthers accepts it whatever its
        // value.
        known.insert(QLatin1String(key));
        return object.value(QLatin1String(key));
    }
};

// Reads the channel JSON's closed objects: every field is known, most must be there, and the
// first fault ends the read with its path.
class ChannelReader : public JsonFields {
  public:
    ChannelReader() : JsonFields(QStringLiteral(": ")) {}

    // The order of the checks decides which fault is reported first, and NoOthers must come last
    // because it relies on every Take before it.
    bool Read(const QJsonObject& root, ChannelJson& in) {
        Fields r{root, QString()};
        int64_t width = 0, height = 0, dpi = 0, selBand = 0, selFilter = 0, flags = 0;
        // width, height and dpi are required; hScale defaults to 1.0, selectedBand and
        // selectedFilter to -1, and filterFlags to 0.
        if (!Whole(r, "width", 1, 100000, std::nullopt, width) ||
            !Whole(r, "height", 1, 100000, std::nullopt, height) ||
            !Whole(r, "dpi", 1, 10000, std::nullopt, dpi) ||
            !Real(r, "hScale", 0.0, 16.0, true, 1.0, in.hScale) || !Bands(r, in) ||
            !Filter(r, "hpf", in.hpf) || !Filter(r, "lpf", in.lpf) ||
            !Whole(r, "selectedBand", -1, kCurveBandCount - 1, -1, selBand) ||
            !Whole(r, "selectedFilter", -1, 1, -1, selFilter) ||
            !Whole(r, "filterFlags", 0, 3, 0, flags) || !NoOthers(r)) {
            return false;
        }
        in.width = static_cast<int>(width);
        in.height = static_cast<int>(height);
        in.dpi = static_cast<int>(dpi);
        in.selectedBand = static_cast<int>(selBand);
        in.selectedFilter = static_cast<int>(selFilter);
        in.filterFlags = static_cast<uint32_t>(flags);
        // This check needs both dpi and hScale, so it runs only after every field has passed.
        if (ComputePixelsPerDecade(in.dpi, static_cast<float>(in.hScale)) < 1)
            return Fail(QStringLiteral("hScale"),
                        QStringLiteral("too small, the plot would have no width"));
        return true;
    }

  private:
    // A whole number within [min, max]; an absent field takes fallback when one is given.
    bool Whole(Fields& r, const char* key, int64_t min, int64_t max,
               std::optional<int64_t> fallback, int64_t& out) {
        const QJsonValue v = r.Take(key);
        if (v.isUndefined()) {
            if (fallback) {
                out = *fallback;
                return true;
            }
            return Fail(r.PathOf(key), QStringLiteral("missing"));
        }
        // A non-number yields NaN here and is rejected by the isDouble test. Example: 3.5 fails as
        // not an integer, while a width of 1e6 passes that test and fails the range.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || d != std::trunc(d))
            return Fail(r.PathOf(key), QStringLiteral("must be an integer"));
        // Both ends of the range are allowed.
        if (d < static_cast<double>(min) || d > static_cast<double>(max))
            return Fail(r.PathOf(key), QStringLiteral("must be from %1 to %2").arg(min).arg(max));
        // The cast is exact because d is whole and lies within an int64_t range.
        out = static_cast<int64_t>(d);
        return true;
    }

    // A number within [min, max] (minOpen: min itself excluded).
    bool Real(Fields& r, const char* key, double min, double max, bool minOpen,
              std::optional<double> fallback, double& out) {
        const QJsonValue v = r.Take(key);
        if (v.isUndefined()) {
            if (fallback) {
                out = *fallback;
                return true;
            }
            return Fail(r.PathOf(key), QStringLiteral("missing"));
        }
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            return Fail(r.PathOf(key), QStringLiteral("must be a number"));
        const double d = v.toDouble();
        // Example: with minOpen, a q of 0 fails as "must be above 0"; without it, a gainDb of
        // exactly -15 passes.
        if ((minOpen ? d <= min : d < min) || d > max) {
            return Fail(r.PathOf(key),
                        QStringLiteral("must be %1 %2 and at most %3")
                            .arg(minOpen ? QStringLiteral("above") : QStringLiteral("at least"))
                            .arg(min)
                            .arg(max));
        }
        out = d;
        return true;
    }

    std::optional<QJsonObject> SubObject(Fields& r, const char* key) {
        const QJsonValue v = r.Take(key);
        // An absent key and a key of the wrong type give different messages.
        if (!v.isObject()) {
            Fail(r.PathOf(key),
                 v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be an object"));
            return std::nullopt;
        }
        return v.toObject();
    }

    std::optional<QJsonArray> SubArray(Fields& r, const char* key, qsizetype size) {
        const QJsonValue v = r.Take(key);
        if (!v.isArray()) {
            Fail(r.PathOf(key),
                 v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be an array"));
            return std::nullopt;
        }
        // The array must have exactly size entries, and the message reports both counts.
        if (v.toArray().size() != size) {
            Fail(r.PathOf(key),
                 QStringLiteral("must hold %1 entries, not %2").arg(size).arg(v.toArray().size()));
            return std::nullopt;
        }
        return v.toArray();
    }

    // Fails on the first field that is not one of those read so far.
    bool NoOthers(const Fields& r) {
        for (const QString& key : r.object.keys()) {
            if (!r.known.contains(key))
                return Fail(r.PathOf(key), QStringLiteral("unknown field"));
        }
        return true;
    }

    bool Filter(Fields& parent, const char* key, FilterSettings& out) {
        const std::optional<QJsonObject> object = SubObject(parent, key);
        if (!object)
            return false;
        // The sub-object's path extends the parent's, e.g. "lpf".
        Fields r{*object, parent.PathOf(QLatin1String(key))};
        int64_t freq = 0;
        int64_t slope = 0;
        int64_t family = 0;
        // slopeDbPerOct and family accept any int32 here; their meaning is checked only when a
        // response is built. out is assigned even when ok is false, and the false return is what
        // stops the read.
        const bool ok = Whole(r, "freq", kMinGraphFreq, kMaxGraphFreq, std::nullopt, freq) &&
                        Whole(r, "slopeDbPerOct", INT32_MIN, INT32_MAX, std::nullopt, slope) &&
                        Whole(r, "family", INT32_MIN, INT32_MAX, std::nullopt, family) &&
                        NoOthers(r);
        out = FilterSettings{static_cast<uint32_t>(freq), static_cast<int32_t>(slope),
                             static_cast<int32_t>(family)};
        return ok;
    }

    bool Bands(Fields& parent, ChannelJson& in) {
        const std::optional<QJsonArray> bands = SubArray(parent, "bands", kCurveBandCount);
        if (!bands)
            return false;
        for (int b = 0; b < kCurveBandCount; ++b) {
            // The path starts at "bands[b]" because the array hangs directly off the root.
            const QString path = QStringLiteral("bands[%1]").arg(b);
            if (!(*bands)[b].isObject())
                return Fail(path, QStringLiteral("must be an object"));
            const QJsonObject object = (*bands)[b].toObject();
            Fields r{object, path};
            int64_t freq = 0;
            ChannelBand& band = in.bands[b];
            if (!Whole(r, "freq", kMinGraphFreq, kMaxGraphFreq, std::nullopt, freq) ||
                !Real(r, "gainDb", -15.0, 15.0, false, std::nullopt, band.gainDb) ||
                !Real(r, "q", 0.0, 1000.0, true, std::nullopt, band.q) || !NoOthers(r)) {
                return false;
            }
            band.freq = static_cast<uint32_t>(freq);
        }
        return true;
    }
};

// A slope outside 6..6*kMaxCrossoverOrder or not a multiple of 6 turns the filter off (order 0)
// without checking its family. Example: 24 gives order 4, while 0 or 25 gives off.
bool CrossoverOf(const FilterSettings& f, const char* name, CrossoverSetting& out, QString& error) {
    const int32_t slope = f.slopeDbPerOct;
    if (slope < 6 || slope > 6 * kMaxCrossoverOrder || slope % 6 != 0) {
        out.order = 0;
        return true;
    }
    if (f.family < 0 || f.family > 2) {
        // The family is checked only for an active filter, and this message has no source prefix.
        error = QStringLiteral("%1.family: must be 0, 1 or 2 for a response").arg(name);
        return false;
    }
    out = {static_cast<CrossoverFamily>(f.family), slope / 6, static_cast<double>(f.freq)};
    return true;
}

}  // namespace

std::optional<ChannelJson> ReadChannelJson(const QByteArray& json, const QString& source,
                                           QString& error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1: not valid JSON at offset %2: %3")
                    .arg(source)
                    .arg(parseError.offset)
                    .arg(parseError.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("%1: the top level must be an object").arg(source);
        return std::nullopt;
    }
    // This check runs on the raw bytes because a parsed QJsonObject holds each key only once.
    if (const QString twice = FirstDuplicateKey(json); !twice.isEmpty()) {
        error = QStringLiteral("%1: %2 is given twice").arg(source, twice);
        return std::nullopt;
    }
    ChannelJson input;
    ChannelReader reader;
    if (!reader.Read(doc.object(), input)) {
        error = reader.error;
        return std::nullopt;
    }
    return input;
}

std::optional<ResponseSettings> ChannelResponseSettings(const QByteArray& json,
                                                        const QString& source, QString& error) {
    const std::optional<ChannelJson> input = ReadChannelJson(json, source, error);
    if (!input)
        return std::nullopt;
    ResponseSettings s;
    // Bands keep their order, with each frequency converted to double.
    for (const ChannelBand& b : input->bands)
        s.bands.push_back({static_cast<double>(b.freq), b.gainDb, b.q});
    // hpf is checked before lpf, so an hpf fault is the one reported when both are bad.
    if (!CrossoverOf(input->hpf, "hpf", s.highPass, error) ||
        !CrossoverOf(input->lpf, "lpf", s.lowPass, error)) {
        return std::nullopt;
    }
    return s;
}

}  // namespace korvel
