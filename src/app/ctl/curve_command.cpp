// korvelctl curve CHANNEL.json [--compact]: runs the response curve model for one channel and
// prints its layout, control points, curve runs and highlight polygon as JSON.

#include "app/ctl/curve_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/ctl/exit_status.h"
#include "core/graph/cbezier.h"
#include "core/graph/curve_builders.h"
#include "core/graph/draw_response.h"
#include "core/graph/plot_layout.h"
#include "host/json_duplicate_keys.h"
#include "host/model_json.h"
#include "host/regular_file.h"

namespace korvel {

namespace {

struct BandInput {
    uint32_t freq = 0;
    double gainDb = 0.0;
    double q = 0.0;
};

struct CurveInput {
    int width = 0;
    int height = 0;
    int dpi = 0;
    double hScale = 1.0;
    std::array<BandInput, kCurveBandCount> bands{};
    FilterSettings hpf;
    FilterSettings lpf;
    int selectedBand = -1;
    int selectedFilter = -1;
    uint32_t filterFlags = 0;
};

void PrintError(const QString& text) {
    const QByteArray bytes = QStringLiteral("korvelctl curve: %1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

// Reads the fields of one JSON object; the first problem found is kept with the field's path.
class FieldReader {
  public:
    FieldReader(const QJsonObject& object, QString path, QString& error)
        : m_object(object), m_path(std::move(path)), m_error(error) {}

    // Integer field within [min, max]; absent fields take fallback when one is given.
    bool Int(const char* key, int64_t min, int64_t max, std::optional<int64_t> fallback,
             int64_t& out) {
        m_known.insert(QLatin1String(key));
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined()) {
            if (fallback) {
                out = *fallback;
                return true;
            }
            return Fail(key, QStringLiteral("missing"));
        }
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || !std::isfinite(d) || d != std::trunc(d)) {
            return Fail(key, QStringLiteral("must be an integer"));
        }
        if (d < static_cast<double>(min) || d > static_cast<double>(max)) {
            return Fail(key, QStringLiteral("must be from %1 to %2").arg(min).arg(max));
        }
        out = static_cast<int64_t>(d);
        return true;
    }

    // Number field within [min, max] (minOpen: min itself excluded).
    bool Number(const char* key, double min, double max, bool minOpen,
                std::optional<double> fallback, double& out) {
        m_known.insert(QLatin1String(key));
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (v.isUndefined()) {
            if (fallback) {
                out = *fallback;
                return true;
            }
            return Fail(key, QStringLiteral("missing"));
        }
        if (!v.isDouble() || !std::isfinite(v.toDouble())) {
            return Fail(key, QStringLiteral("must be a number"));
        }
        const double d = v.toDouble();
        if ((minOpen ? d <= min : d < min) || d > max) {
            return Fail(key,
                        QStringLiteral("must be %1 %2 and at most %3")
                            .arg(minOpen ? QStringLiteral("above") : QStringLiteral("at least"))
                            .arg(min)
                            .arg(max));
        }
        out = d;
        return true;
    }

    std::optional<QJsonObject> Object(const char* key) {
        m_known.insert(QLatin1String(key));
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isObject()) {
            Fail(key,
                 v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be an object"));
            return std::nullopt;
        }
        return v.toObject();
    }

    std::optional<QJsonArray> Array(const char* key, qsizetype size) {
        m_known.insert(QLatin1String(key));
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isArray()) {
            Fail(key,
                 v.isUndefined() ? QStringLiteral("missing") : QStringLiteral("must be an array"));
            return std::nullopt;
        }
        if (v.toArray().size() != size) {
            Fail(key,
                 QStringLiteral("must hold %1 entries, not %2").arg(size).arg(v.toArray().size()));
            return std::nullopt;
        }
        return v.toArray();
    }

    // Fails on the first field that is not one of those read so far.
    bool NoOthers() {
        for (const QString& key : m_object.keys()) {
            if (!m_known.contains(key)) {
                return Fail(key, QStringLiteral("unknown field"));
            }
        }
        return true;
    }

    QString PathOf(const QString& key) const {
        return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
    }

  private:
    bool Fail(const QString& key, const QString& problem) {
        if (m_error.isEmpty()) {
            m_error = PathOf(key) + QStringLiteral(": ") + problem;
        }
        return false;
    }

    const QJsonObject& m_object;
    QString m_path;
    QString& m_error;
    QSet<QString> m_known;
};

bool ReadFilter(FieldReader& parent, const char* key, FilterSettings& out, QString& error) {
    const std::optional<QJsonObject> object = parent.Object(key);
    if (!object) {
        return false;
    }
    FieldReader r(*object, parent.PathOf(QLatin1String(key)), error);
    int64_t freq = 0;
    int64_t slope = 0;
    int64_t family = 0;
    const bool ok = r.Int("freq", kMinGraphFreq, kMaxGraphFreq, std::nullopt, freq) &&
                    r.Int("slopeDbPerOct", INT32_MIN, INT32_MAX, std::nullopt, slope) &&
                    r.Int("family", INT32_MIN, INT32_MAX, std::nullopt, family) && r.NoOthers();
    out = FilterSettings{static_cast<uint32_t>(freq), static_cast<int32_t>(slope),
                         static_cast<int32_t>(family)};
    return ok;
}

bool ReadBands(FieldReader& parent, CurveInput& in, QString& error) {
    const std::optional<QJsonArray> bands = parent.Array("bands", kCurveBandCount);
    if (!bands) {
        return false;
    }
    for (int b = 0; b < kCurveBandCount; ++b) {
        const QString path = QStringLiteral("bands[%1]").arg(b);
        if (!(*bands)[b].isObject()) {
            error = path + QStringLiteral(": must be an object");
            return false;
        }
        const QJsonObject object = (*bands)[b].toObject();
        FieldReader r(object, path, error);
        int64_t freq = 0;
        BandInput& band = in.bands[b];
        if (!r.Int("freq", kMinGraphFreq, kMaxGraphFreq, std::nullopt, freq) ||
            !r.Number("gainDb", -15.0, 15.0, false, std::nullopt, band.gainDb) ||
            !r.Number("q", 0.0, 1000.0, true, std::nullopt, band.q) || !r.NoOthers()) {
            return false;
        }
        band.freq = static_cast<uint32_t>(freq);
    }
    return true;
}

bool ReadInput(const QJsonObject& root, CurveInput& in, QString& error) {
    FieldReader r(root, QString(), error);
    int64_t width = 0, height = 0, dpi = 0, selBand = 0, selFilter = 0, flags = 0;
    if (!r.Int("width", 1, 100000, std::nullopt, width) ||
        !r.Int("height", 1, 100000, std::nullopt, height) ||
        !r.Int("dpi", 1, 10000, std::nullopt, dpi) ||
        !r.Number("hScale", 0.0, 16.0, true, 1.0, in.hScale) || !ReadBands(r, in, error) ||
        !ReadFilter(r, "hpf", in.hpf, error) || !ReadFilter(r, "lpf", in.lpf, error) ||
        !r.Int("selectedBand", -1, kCurveBandCount - 1, -1, selBand) ||
        !r.Int("selectedFilter", -1, 1, -1, selFilter) || !r.Int("filterFlags", 0, 3, 0, flags) ||
        !r.NoOthers()) {
        return false;
    }
    in.width = static_cast<int>(width);
    in.height = static_cast<int>(height);
    in.dpi = static_cast<int>(dpi);
    in.selectedBand = static_cast<int>(selBand);
    in.selectedFilter = static_cast<int>(selFilter);
    in.filterFlags = static_cast<uint32_t>(flags);
    if (ComputePixelsPerDecade(in.dpi, static_cast<float>(in.hScale)) < 1) {
        error = QStringLiteral("hScale: too small, the plot would have no width");
        return false;
    }
    return true;
}

QJsonArray Pair(double x, double y) {
    return QJsonArray{x, y};
}

QJsonArray Points(const PixelPoint* p, int count) {
    QJsonArray out;
    for (int i = 0; i < count; ++i) {
        out.append(Pair(p[i].x, p[i].y));
    }
    return out;
}

QJsonArray Samples(std::span<const CurvePoint> points) {
    QJsonArray out;
    for (const CurvePoint& p : points) {
        out.append(Pair(static_cast<double>(p.x), static_cast<double>(p.y)));
    }
    return out;
}

class JsonSink : public ResponseSink {
  public:
    void OnRun(std::span<const CurvePoint> points) override { runs.append(Samples(points)); }
    void OnPolygon(std::span<const CurvePoint> points) override { polygon = Samples(points); }

    QJsonArray runs;
    std::optional<QJsonArray> polygon;
};

QJsonObject Compute(const CurveInput& in) {
    const int32_t ppd = ComputePixelsPerDecade(in.dpi, static_cast<float>(in.hScale));
    const PlotLayout layout = ComputeLayout(ClientRect{0, 0, in.width, in.height}, ppd);
    CBezier curve;
    for (int b = 0; b < kCurveBandCount; ++b) {
        const BandInput& band = in.bands[b];
        BuildBandPoints(curve, b, layout, ppd, band.freq, band.gainDb, band.q);
    }
    BuildFilterPoints(curve, layout, ppd, in.hpf, in.lpf);
    JsonSink sink;
    DrawResponse(curve, layout, in.selectedBand, in.selectedFilter, in.filterFlags, sink);

    QJsonArray bandPoints;
    for (const auto& band : curve.bandPoints) {
        bandPoints.append(Points(band.data(), kPointsPerBand));
    }
    QJsonObject out;
    out.insert(QStringLiteral("pixelsPerDecade"), ppd);
    out.insert(QStringLiteral("layout"),
               QJsonObject{{QStringLiteral("left"), layout.left},
                           {QStringLiteral("top"), layout.top},
                           {QStringLiteral("right"), layout.right},
                           {QStringLiteral("bottom"), layout.bottom},
                           {QStringLiteral("rowHeight"), layout.rowHeight},
                           {QStringLiteral("zeroDbY"), layout.zeroDbY}});
    out.insert(QStringLiteral("bandPoints"), bandPoints);
    out.insert(QStringLiteral("hpfPoints"), Points(curve.hpfPoints.data(), 4));
    out.insert(QStringLiteral("lpfPoints"), Points(curve.lpfPoints.data(), 4));
    out.insert(QStringLiteral("runs"), sink.runs);
    out.insert(QStringLiteral("polygon"),
               sink.polygon ? QJsonValue(*sink.polygon) : QJsonValue(QJsonValue::Null));
    return out;
}

}  // namespace

namespace {

std::optional<CurveInput> ReadChannel(const QByteArray& json, const QString& source,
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
    if (const QString twice = FirstDuplicateKey(json); !twice.isEmpty()) {
        error = QStringLiteral("%1: %2 is given twice").arg(source, twice);
        return std::nullopt;
    }
    CurveInput input;
    if (!ReadInput(doc.object(), input, error)) {
        return std::nullopt;
    }
    return input;
}

bool CrossoverOf(const FilterSettings& f, const char* name, CrossoverSetting& out, QString& error) {
    const int32_t slope = f.slopeDbPerOct;
    if (slope < 6 || slope > 6 * kMaxCrossoverOrder || slope % 6 != 0) {
        out.order = 0;
        return true;
    }
    if (f.family < 0 || f.family > 2) {
        error = QStringLiteral("%1.family: must be 0, 1 or 2 for a response").arg(name);
        return false;
    }
    out = {static_cast<CrossoverFamily>(f.family), slope / 6, static_cast<double>(f.freq)};
    return true;
}

}  // namespace

std::optional<QJsonObject> CurveJson(const QByteArray& json, const QString& source,
                                     QString& error) {
    const std::optional<CurveInput> input = ReadChannel(json, source, error);
    if (!input) {
        return std::nullopt;
    }
    return Compute(*input);
}

std::optional<ResponseSettings> ChannelResponseSettings(const QByteArray& json,
                                                        const QString& source, QString& error) {
    const std::optional<CurveInput> input = ReadChannel(json, source, error);
    if (!input) {
        return std::nullopt;
    }
    ResponseSettings s;
    for (const BandInput& b : input->bands) {
        s.bands.push_back({static_cast<double>(b.freq), b.gainDb, b.q});
    }
    if (!CrossoverOf(input->hpf, "hpf", s.highPass, error) ||
        !CrossoverOf(input->lpf, "lpf", s.lowPass, error)) {
        return std::nullopt;
    }
    return s;
}

int RunCurveCommand(const QStringList& args) {
    QStringList files;
    bool compact = false;
    for (const QString& arg : args) {
        if (arg == QStringLiteral("--compact")) {
            compact = true;
        } else {
            files.append(arg);
        }
    }
    if (files.size() != 1) {
        PrintError(QStringLiteral("usage: korvelctl curve CHANNEL.json [--compact]"));
        return kExitBadInput;
    }
    QByteArray bytes;
    QString error;
    if (!ReadRegularFile(files.front(), kMaxModelJsonBytes, "a channel file", &bytes, &error)) {
        PrintError("cannot read " + error);
        return kExitBadInput;
    }
    const std::optional<QJsonObject> result = CurveJson(bytes, files.front(), error);
    if (!result) {
        PrintError(error);
        return kExitBadInput;
    }
    const QByteArray json =
        QJsonDocument(*result).toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    if (compact) {
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    return kExitOk;
}

}  // namespace korvel
