// korvelctl curve: real files in a temporary folder, output parsed back.

#include "app/ctl/curve_command.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

namespace korvel {
namespace {

// status stays −1 until RunCurveCommand returns; out and err hold what it printed.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Each test gets a fresh temporary directory. Run writes the input there as channel.json and
// passes that path as the first argument.
class CurveCommand : public testing::Test {
  protected:
    // The worked example: 96 DPI, 992 x 214, +6 dB at 1 kHz with Q 1.41 as band 18.
    static QJsonObject Example() {
        // Exactly 31 bands are required, as the 30-band case below shows. Index 17 is the worked
        // band, and the others are flat at 20, 30, … up to 320 Hz.
        QJsonArray bands;
        for (int b = 0; b < 31; ++b) {
            bands.append(QJsonObject{{"freq", b == 17 ? 1000 : 20 + 10 * b},
                                     {"gainDb", b == 17 ? 6.0 : 0.0},
                                     {"q", 1.41}});
        }
        // The high-pass at 100 Hz and 24 dB per octave matches the curve builders' worked
        // high-pass. The low-pass at 20 kHz with slope 0 stays flat.
        return QJsonObject{
            {"width", 992},
            {"height", 214},
            {"dpi", 96},
            {"bands", bands},
            {"hpf", QJsonObject{{"freq", 100}, {"slopeDbPerOct", 24}, {"family", 0}}},
            {"lpf", QJsonObject{{"freq", 20000}, {"slopeDbPerOct", 0}, {"family", 1}}},
            {"selectedBand", 17},
            {"filterFlags", 2}};
    }

    Outcome Run(const QByteArray& content, QStringList extra = {}) {
        const QString path = dir.filePath(QStringLiteral("channel.json"));
        QFile file(path);
        // EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
        // returning void. A failed write still runs the command, and the command reports the
        // problem.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        // The file path comes first, before options such as --compact.
        extra.prepend(path);
        return RunArgs(extra);
    }
    Outcome Run(const QJsonObject& object) { return Run(QJsonDocument(object).toJson()); }

    // Both streams are captured around the call so that tests can check that failures leave stdout
    // empty and success leaves stderr empty.
    static Outcome RunArgs(const QStringList& args) {
        Outcome o;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        o.status = RunCurveCommand(args);
        o.out = testing::internal::GetCapturedStdout();
        o.err = testing::internal::GetCapturedStderr();
        return o;
    }

    QTemporaryDir dir;
};

// Entries are nested arrays, such as [x, y] points or runs of them.
QJsonArray At(const QJsonArray& a, int i) {
    return a.at(i).toArray();
}

TEST_F(CurveCommand, WorkedExample) {
    const Outcome o = Run(Example());
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.err.empty());
    const QJsonObject out = QJsonDocument::fromJson(QByteArray::fromStdString(o.out)).object();
    // 318 pixels per decade at 96 DPI and 992 px width, the same figure the curve builders tests
    // use.
    EXPECT_EQ(out.value("pixelsPerDecade").toInt(), 318);
    const QJsonObject layout = out.value("layout").toObject();
    EXPECT_EQ(layout.value("left").toInt(), 30);
    EXPECT_EQ(layout.value("top").toInt(), 11);
    EXPECT_EQ(layout.value("right").toInt(), 984);
    EXPECT_EQ(layout.value("bottom").toInt(), 191);
    EXPECT_EQ(layout.value("rowHeight").toInt(), 30);
    // The zero line is midway between top and bottom: (11 + 191)/2 = 101, three 30 px rows below
    // the top.
    EXPECT_EQ(layout.value("zeroDbY").toInt(), 101);

    const QJsonArray bandPoints = out.value("bandPoints").toArray();
    ASSERT_EQ(bandPoints.size(), 31);
    // These equal the points the curve builders test expects for the same band, settings and
    // layout.
    const QJsonArray band = At(bandPoints, 17);
    ASSERT_EQ(band.size(), 7);
    const int expected[7][2] = {{287, 101}, {570, 101}, {541, 65}, {570, 65},
                                {598, 65},  {570, 101}, {852, 101}};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(At(band, i).at(0).toInt(), expected[i][0]);
        EXPECT_EQ(At(band, i).at(1).toInt(), expected[i][1]);
    }
    const QJsonArray hpf = out.value("hpfPoints").toArray();
    ASSERT_EQ(hpf.size(), 4);
    // The same off-plot start point the curve builders' worked high-pass expects.
    EXPECT_EQ(At(hpf, 0).at(0).toInt(), -702);
    EXPECT_EQ(At(hpf, 0).at(1).toInt(), 1750);
    EXPECT_EQ(out.value("lpfPoints").toArray().size(), 4);

    // The high-pass brings the curve in at x = 198 on the bottom line; the band peaks at 570.
    const QJsonArray runs = out.value("runs").toArray();
    ASSERT_EQ(runs.size(), 1);
    const QJsonArray run = At(runs, 0);
    // Points come back as doubles, and exact equality holds because these values are whole pixels.
    EXPECT_EQ(At(run, 0).at(0).toDouble(), 198.0);
    EXPECT_EQ(At(run, 0).at(1).toDouble(), 191.0);
    bool peakSeen = false;
    for (const QJsonValue& p : run) {
        if (p.toArray().at(0).toDouble() == 570.0) {
            EXPECT_EQ(p.toArray().at(1).toDouble(), 65.0);
            peakSeen = true;
        }
    }
    EXPECT_TRUE(peakSeen);
    EXPECT_EQ(out.value("polygon").toArray().size(), 78);
}

TEST_F(CurveCommand, DefaultsAndCompactOutput) {
    QJsonObject in = Example();
    // With the optional selectedBand and filterFlags removed, the command still succeeds. hScale
    // 1.5 scales pixels per decade: 318 × 1.5 = 477.
    in.remove("selectedBand");
    in.remove("filterFlags");
    in.insert("hScale", 1.5);
    const Outcome o = Run(QJsonDocument(in).toJson(), {QStringLiteral("--compact")});
    ASSERT_EQ(o.status, 0) << o.err;
    // --compact prints the JSON on a single line, so the only newline is the final one.
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1);
    const QJsonObject out = QJsonDocument::fromJson(QByteArray::fromStdString(o.out)).object();
    EXPECT_EQ(out.value("pixelsPerDecade").toInt(), 477);
    EXPECT_TRUE(out.value("polygon").isNull());
    // The low-pass at 20 kHz with slope 0 is summed (flags 0) and flat.
    EXPECT_FALSE(out.value("runs").toArray().isEmpty());
}

struct BadCase {
    const char* name;
    // edit applies one defect to a fresh copy of Example. field is a substring the error must
    // contain, usually the JSON path of the bad value.
    std::function<void(QJsonObject&)> edit;
    const char* field;
};

TEST_F(CurveCommand, MalformedInputNamesTheField) {
    // QJsonObject and QJsonArray hand out copies, so the edited band and the array must be written
    // back with replace and insert.
    auto band = [](QJsonObject& in, int b, const char* key, QJsonValue v) {
        QJsonArray bands = in.value("bands").toArray();
        QJsonObject o = bands.at(b).toObject();
        o.insert(key, v);
        bands.replace(b, o);
        in.insert("bands", bands);
    };
    auto filter = [](QJsonObject& in, const char* which, const char* key, QJsonValue v) {
        QJsonObject o = in.value(which).toObject();
        o.insert(key, v);
        in.insert(which, o);
    };
    // Wrong types, out-of-range values, wrong counts and unknown keys each name their field.
    // hscale fails only because its case differs from hScale.
    const BadCase cases[] = {
        {"missing width", [](QJsonObject& in) { in.remove("width"); }, "width: missing"},
        {"text dpi", [](QJsonObject& in) { in.insert("dpi", "96"); }, "dpi: must be an integer"},
        {"fractional height", [](QJsonObject& in) { in.insert("height", 214.5); }, "height:"},
        {"zero scale", [](QJsonObject& in) { in.insert("hScale", 0); }, "hScale:"},
        {"30 bands",
         [](QJsonObject& in) {
             QJsonArray b = in.value("bands").toArray();
             b.removeLast();
             in.insert("bands", b);
         },
         "bands: must hold 31 entries"},
        {"band not object",
         [](QJsonObject& in) {
             QJsonArray b = in.value("bands").toArray();
             b.replace(4, 7);
             in.insert("bands", b);
         },
         "bands[4]: must be an object"},
        {"zero q", [&](QJsonObject& in) { band(in, 3, "q", 0.0); }, "bands[3].q:"},
        {"gain too high", [&](QJsonObject& in) { band(in, 30, "gainDb", 15.5); },
         "bands[30].gainDb:"},
        {"band freq 0", [&](QJsonObject& in) { band(in, 0, "freq", 0); }, "bands[0].freq:"},
        {"hpf below 20", [&](QJsonObject& in) { filter(in, "hpf", "freq", 19); }, "hpf.freq:"},
        {"lpf above 20000", [&](QJsonObject& in) { filter(in, "lpf", "freq", 20001); },
         "lpf.freq:"},
        {"lpf family missing",
         [](QJsonObject& in) {
             QJsonObject o = in.value("lpf").toObject();
             o.remove("family");
             in.insert("lpf", o);
         },
         "lpf.family: missing"},
        {"hpf not object", [](QJsonObject& in) { in.insert("hpf", 100); },
         "hpf: must be an object"},
        {"selected band 31", [](QJsonObject& in) { in.insert("selectedBand", 31); },
         "selectedBand:"},
        {"selected filter 2", [](QJsonObject& in) { in.insert("selectedFilter", 2); },
         "selectedFilter:"},
        {"flags 4", [](QJsonObject& in) { in.insert("filterFlags", 4); }, "filterFlags:"},
        {"typo", [](QJsonObject& in) { in.insert("hscale", 1.0); }, "hscale: unknown field"},
        {"typo in band", [&](QJsonObject& in) { band(in, 2, "gain", 1.0); },
         "bands[2].gain: unknown"},
    };
    for (const BadCase& c : cases) {
        QJsonObject in = Example();
        // Each case starts from an unedited Example, so only one defect is present at a time.
        c.edit(in);
        const Outcome o = Run(in);
        // Every rejected input exits with status 2 and writes nothing to stdout.
        EXPECT_EQ(o.status, 2) << c.name;
        EXPECT_NE(o.err.find(c.field), std::string::npos) << c.name << ": " << o.err;
        EXPECT_TRUE(o.out.empty()) << c.name;
    }
}

TEST_F(CurveCommand, BadFilesAndArguments) {
    // Truncated JSON is rejected before any field is checked.
    Outcome o = Run("{\"width\": 992,");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("not valid JSON"), std::string::npos) << o.err;
    // Valid JSON whose top level is an array, not an object, is rejected.
    o = Run("[1, 2]");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("top level"), std::string::npos) << o.err;
    // A path that does not exist is reported as unreadable, with the same status 2.
    o = RunArgs({dir.filePath(QStringLiteral("missing.json"))});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("cannot read"), std::string::npos) << o.err;
    // No arguments at all prints usage, again with status 2 and an empty stdout.
    o = RunArgs({});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("usage"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty());
}

}  // namespace
}  // namespace korvel
