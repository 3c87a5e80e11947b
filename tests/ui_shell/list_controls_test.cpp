// korvel --list-controls against the control table of the main window, for every layout key.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// One layout key with its number of outputs, of high-level inputs, whether it has the optical
// pair, and whether it has caption buttons.
struct PageSet {
    const char* key;
    int outputs;
    int highInputs;
    bool optical;
    bool captions;  // the 16- and 14-output pages carry tooltips instead of caption buttons
};

constexpr PageSet kPageSets[] = {
    {"6Ch", 6, 4, false, true},  {"8Ch", 8, 6, true, true},     {"10Ch", 10, 8, true, true},
    {"12Ch", 12, 8, true, true}, {"16Ch", 16, 12, true, false}, {"14Ch", 14, 10, true, false},
    {"9Ch", 9, 4, true, true},   {"6_10Ch", 10, 6, true, true},
};

// Builds every name the program must list: the fixed shell controls, 10 machine options, 31 × 5 =
// 155 band controls, then the controls of each page.
QStringList Expected() {
    QStringList names = {
        "tabRoot",    "tabStartup",  "tabCurveNCh",   "tabOutNCh",       "horAppbar",
        "horHLMixer", "horBandFreq", "horBandQ",      "labLoadState",    "labMachineName",
        "labUsbCon",  "labCurIndex", "proPro",        "btnStartupClose", "btnMachineSel",
        "btnHLMixer", "btnUndo",     "btnRedo",       "btnSetup",        "minbtn",
        "maxbtn",     "restorebtn",  "closebtn",      "btnEqType",       "btnRstEq",
        "btnRstGain", "btnFileSet",  "btnSubSet",     "btnDelayCale",    "btnDlyCalc2",
        "btnInVol",   "btnInVol2",   "btnDelayGroup", "comSrcSel",       "comHpfType",
        "comLpfType", "comHpfSlope", "comLpfSlope",   "optHLMixer",      "optSysVol",
        "edtSysVol",  "edtHpfFreq",  "edtLpfFreq",    "sliSysVol",       "EqCurve",
        "btnAB",      "btnCopyAB"};
    for (int i = 1; i <= 10; ++i)
        names << QString("optMachine%1").arg(i);
    for (int b = 1; b <= 31; ++b) {
        for (const char* stem :
             {"edtBandFreq", "edtBandQ", "edtBandGain", "sliBandGain", "optBypassBand"}) {
            names << QString("%1%2").arg(stem).arg(b);
        }
    }
    for (const PageSet& p : kPageSets) {
        const QString k = p.key;
        // Input order is MH1..MHn, MAUX1/2, then MOptL/R if optical, then MBT1/2. For 6Ch that
        // gives 4 + 2 + 0 + 2 = 8 inputs.
        QStringList inputs;
        for (int h = 1; h <= p.highInputs; ++h)
            inputs << QString("MH%1").arg(h);
        inputs << "MAUX1"
               << "MAUX2";
        if (p.optical)
            inputs << "MOptL"
                   << "MOptR";
        inputs << "MBT1"
               << "MBT2";
        names << "verCurve" + k;
        for (int n = 1; n <= p.outputs; ++n) {
            const QString s = QString::number(n);
            // With two arguments, arg(k, s) puts the key in %1 and the output number in %2. For
            // example, "opt%1Sel%2" with 8Ch and output 3 gives "opt8ChSel3".
            for (const char* stem :
                 {"opt%1Sel%2", "edt%1Vol%2", "sli%1Vol%2", "opt%1Mute%2", "opt%1Phase%2",
                  "opt%1Link%2", "btn%1DlyU%2", "edt%1Delay%2", "optCurve%1%2"}) {
                names << QString(stem).arg(k, s);
            }
            // One routing option per input and output, such as "opt8Ch3MH1". A caption button with
            // the same tail is added only on pages that have captions.
            for (const QString& in : inputs) {
                names << "opt" + k + s + in;
                if (p.captions)
                    names << "btn" + k + s + in;
            }
        }
        // Bridges pair each odd output with the next one. For 9Ch, a runs 1, 3, 5, 7, giving
        // optBdg9Ch1_2 to optBdg9Ch7_8, and output 9 stays unpaired.
        for (int a = 1; a < p.outputs; a += 2)
            names << QString("optBdg%1%2_%3").arg(k).arg(a).arg(a + 1);
    }
    return names;
}

}  // namespace

// Runs the built program, whose path comes from the KORVEL_PROGRAM definition, and reads one
// control name per output line.
TEST(ListControls, EveryControlOfTheTableIsListedOnce) {
    QProcess korvel;
    korvel.start(KORVEL_PROGRAM, {"--list-controls"});
    // A program that does not finish within 60 s fails the test before its output is read.
    ASSERT_TRUE(korvel.waitForFinished(60000));
    ASSERT_EQ(korvel.exitCode(), 0) << korvel.readAllStandardError().toStdString();
    // SkipEmptyParts keeps the final newline from adding an empty name.
    const QStringList listed =
        QString::fromUtf8(korvel.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QSet<QString> listedSet(listed.begin(), listed.end());
    const QStringList expected = Expected();
    const QSet<QString> expectedSet(expected.begin(), expected.end());
    QStringList missing;
    // Missing names are gathered so that a single failure message lists them all.
    for (const QString& name : expected) {
        if (!listedSet.contains(name))
            missing << name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
    // Only the two bridge rows of the 14- and 16-output pages share a name.
    QStringList duplicates;
    QSet<QString> seen;
    for (const QString& name : listed) {
        // A name is counted as a duplicate each time it appears again, except horBdg16Ch.
        if (seen.contains(name) && name != "horBdg16Ch")
            duplicates << name;
        seen.insert(name);
    }
    EXPECT_TRUE(duplicates.isEmpty()) << duplicates.join(' ').toStdString();
    // Every further name follows the naming scheme (containers and captions of the skin).
    static const QRegularExpression kScheme(
        "^(ver|hor|tab|lab|btn|opt|edt|sli|com|pro)[A-Z0-9]|^(minbtn|maxbtn|restorebtn|closebtn|"
        "EqCurve)$");
    // Listed names that are not expected are allowed only if they match the scheme: a known prefix
    // followed by an upper-case letter or a digit, one of the fixed window names, or
    // MainClientArea.
    for (const QString& name : listed) {
        if (!expectedSet.contains(name)) {
            EXPECT_TRUE(kScheme.match(name).hasMatch() || name == "MainClientArea")
                << name.toStdString();
        }
    }
}
