// korvelctl curve CHANNEL.json [--compact]: runs the response curve model for one channel and
// prints its layout, control points, curve runs and highlight polygon as JSON.

#include "app/ctl/curve_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/ctl/exit_status.h"
#include "app/ctl/output_files.h"
#include "core/graph/cbezier.h"
#include "core/graph/curve_builders.h"
#include "core/graph/draw_response.h"
#include "core/graph/plot_layout.h"
#include "host/channel_json.h"
#include "host/model_json.h"
#include "host/regular_file.h"

namespace korvel {

namespace {

// Writes UTF-8 bytes straight to stderr and flushes, prefixed with "korvelctl curve: ".
void PrintError(const QString& text) {
    const QByteArray bytes = QStringLiteral("korvelctl curve: %1\n").arg(text).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

QJsonArray Pair(double x, double y) {
    return QJsonArray{x, y};
}

// Reads exactly count points from p, so the caller must supply at least that many.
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

// DrawResponse reports each curve run through OnRun, appended in call order, and the highlight
// through OnPolygon. A later polygon replaces an earlier one, and the polygon stays empty if none
// is reported.
class JsonSink : public ResponseSink {
  public:
    void OnRun(std::span<const CurvePoint> points) override { runs.append(Samples(points)); }
    void OnPolygon(std::span<const CurvePoint> points) override { polygon = Samples(points); }

    QJsonArray runs;
    std::optional<QJsonArray> polygon;
};

// Pixels per decade come from the channel's dpi and horizontal scale, and the layout from a client
// rect of its width and height at the origin. Every band, then the filters, must add their control
// points to curve before DrawResponse reads it.
QJsonObject Compute(const ChannelJson& in) {
    const int32_t ppd = ComputePixelsPerDecade(in.dpi, static_cast<float>(in.hScale));
    const PlotLayout layout = ComputeLayout(ClientRect{0, 0, in.width, in.height}, ppd);
    CBezier curve;
    for (int b = 0; b < kCurveBandCount; ++b) {
        const ChannelBand& band = in.bands[b];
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
    // The high- and low-pass filters each contribute four control points.
    out.insert(QStringLiteral("hpfPoints"), Points(curve.hpfPoints.data(), 4));
    out.insert(QStringLiteral("lpfPoints"), Points(curve.lpfPoints.data(), 4));
    out.insert(QStringLiteral("runs"), sink.runs);
    // The key is always present; it holds null when DrawResponse reported no polygon.
    out.insert(QStringLiteral("polygon"),
               sink.polygon ? QJsonValue(*sink.polygon) : QJsonValue(QJsonValue::Null));
    return out;
}

}  // namespace

std::optional<QJsonObject> CurveJson(const QByteArray& json, const QString& source,
                                     QString& error) {
    const std::optional<ChannelJson> input = ReadChannelJson(json, source, error);
    if (!input) {
        return std::nullopt;
    }
    return Compute(*input);
}

int RunCurveCommand(const QStringList& args) {
    QStringList files;
    bool compact = false;
    // --compact may stand anywhere; every other argument counts as a file name.
    for (const QString& arg : args) {
        if (arg == QStringLiteral("--compact")) {
            compact = true;
        } else {
            files.append(arg);
        }
    }
    // Exactly one file is accepted, so a second name or a missing one prints the usage.
    if (files.size() != 1) {
        PrintError(QStringLiteral("usage: korvelctl curve CHANNEL.json [--compact]"));
        return kExitBadInput;
    }
    QByteArray bytes;
    QString error;
    // The read is capped at kMaxModelJsonBytes; a refused or unreadable file counts as bad input.
    if (!ReadRegularFile(files.front(), kMaxModelJsonBytes, "a channel file", &bytes, &error)) {
        PrintError("cannot read " + error);
        return kExitBadInput;
    }
    const std::optional<QJsonObject> result = CurveJson(bytes, files.front(), error);
    if (!result) {
        PrintError(error);
        return kExitBadInput;
    }
    QByteArray json =
        QJsonDocument(*result).toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented);
    // Adds a newline so the compact document still ends its line on stdout.
    if (compact) {
        json.append('\n');
    }
    // A failure to write stdout gets its own status, kExitOutputFailed, not the one for bad input.
    if (!WriteStdout(json, &error)) {
        PrintError(error);
        return kExitOutputFailed;
    }
    return kExitOk;
}

}  // namespace korvel
