// Filter text export and import of one output's equaliser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/eqfile/eq_text_export.h"
#include "core/eqfile/eq_text_import.h"
#include "core/model/dsp_params.h"
#include "core/model/q_table.h"

namespace korvel {
namespace {

// Output 3 (index 2) gets bands at 25 + 600*b Hz, gain codes (b*37) mod 301 and Q table entries
// (b*7) mod kQCount, so the bands differ from one another. It also gets a Linkwitz-Riley high-pass
// and a Bessel low-pass.
class EqText : public testing::Test {
  protected:
    void SetUp() override {
        ResetToDefaults(p);
        OutputChannel& out = p.outputs[2];
        for (int b = 0; b < kBandCount; ++b) {
            out.bands[b].freq = static_cast<uint16_t>(25 + 600 * b);
            // A gain code is (15 - dB)*10 and runs from 0 to 300. In the tests, 0 reads as +15.0
            // dB, 180 as -3 dB and 300 as -15 dB.
            out.bands[b].gain = static_cast<uint16_t>((b * 37) % 301);
            out.bands[b].q = QTable()[(b * 7) % kQCount];
            out.bands[b].qIndex = (b * 7) % kQCount;
        }
        // The export below writes slope 3 as 24 dB/oct and slope 2 as 18 dB/oct.
        out.hpf = {kLinkwitzRiley, 80, 3};
        out.lpf = {kBessel, 5000, 2};
    }

    // Bands compared as the processor holds them.
    static void ExpectSameBands(const OutputChannel& a, const OutputChannel& b) {
        for (int i = 0; i < kBandCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a.bands[i].freq, b.bands[i].freq);
            EXPECT_EQ(a.bands[i].gain, b.bands[i].gain);
            // Q is compared through QCode, in hundredths, because the text rounds Q and a parsed
            // double need not equal the table entry bit for bit.
            EXPECT_EQ(QCode(a.bands[i].q), QCode(b.bands[i].q));
            EXPECT_EQ(a.bands[i].qIndex, b.bands[i].qIndex);
        }
    }

    DspParams p;
};

TEST_F(EqText, AnExportedFileImportedIntoAnotherOutputReproducesTheBands) {
    // Both export formats must import back to the same bands. Importing into output 8 shows that
    // the bands do not depend on which output they came from.
    for (const std::string& text : {ExportApoText(p, 2), ExportRewText(p, 2)}) {
        SCOPED_TRACE(text.substr(0, 40));
        DspParams q = p;
        const EqImport imp = ParseEqText(text);
        ASSERT_TRUE(imp.ok()) << imp.error;
        ASSERT_EQ(imp.bands.size(), 31u);
        // ApplyEqImport returns true here because output 8's bands change.
        EXPECT_TRUE(ApplyEqImport(q, 7, imp));
        ExpectSameBands(q.outputs[7], p.outputs[2]);
        EXPECT_EQ(q.outputs[7].hpf.slope, kSlopeOff);  // crossovers are not imported
    }
}

TEST_F(EqText, ApoExportWritesEvenOrderCrossoversAsSectionsAndSaysWhenItCannot) {
    const std::string text = ExportApoText(p, 2);
    // Band 0 has 25 Hz, gain code 0 (+15.0 dB) and table entry 0 (Q 0.10).
    EXPECT_NE(text.find("Filter 1: ON PK Fc 25 Hz Gain 15.0 dB Q 0.10\n"), std::string::npos);
    // Linkwitz-Riley 24 dB/oct: two Butterworth second-order sections at the corner.
    EXPECT_NE(text.find("Filter 32: ON HPQ Fc 80.0 Hz Q 0.7071\n"), std::string::npos);
    EXPECT_NE(text.find("Filter 33: ON HPQ Fc 80.0 Hz Q 0.7071\n"), std::string::npos);
    EXPECT_EQ(text.find("LPQ"), std::string::npos);  // Bessel 18 dB/oct is odd
    EXPECT_NE(text.find("# Low-pass: Bessel 18 dB/oct at 5000 Hz"), std::string::npos);
    // Reading it back reports the two high-pass sections it cannot put into bands.
    const EqImport imp = ParseEqText(text);
    ASSERT_TRUE(imp.ok());
    // The two HPQ sections come back as notes, not errors, so the import still succeeds.
    EXPECT_EQ(imp.notes.size(), 2u);
}

TEST(EqTextImport, ReadsWhatBothProgramsWrite) {
    // REW lines use runs of spaces and CRLF. The None row and the OFF row give no band and no
    // note, so two bands remain.
    const std::string rew =
        "Filter Settings file\r\n\r\nRoom EQ V5.19\r\nDated: 09-02-2021 16:28:20\r\n\r\n"
        "Notes:some speaker\r\n\r\nEqualiser: Generic\r\nmeasurement L.txt\r\n"
        "Filter  1: ON  PK       Fc   407 Hz  Gain   0.5 dB  Q  2.500\r\n"
        "Filter  2: ON  PK       Fc 80.0 Hz Gain -3.00 dB Q 1.24\r\n"
        "Filter  3: ON  None\r\n"
        "Filter  4: OFF PK       Fc   900 Hz  Gain   9.0 dB  Q  2.000\r\n";
    const std::string apo =
        "# a comment\nPreamp: -6 dB\nChannel: L\n"
        "Filter 1: ON PK Fc 407 Hz Gain 0.5 dB Q 2.5\n"
        "Filter: ON PEQ Fc 80 Hz Gain -3 dB BW Oct 1.0\n"
        "Filter 3: ON LS Fc 300 Hz Gain 5.0 dB\n"
        "Filter 4: ON HP Fc 30 Hz\n";
    const EqImport r = ParseEqText(rew);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.bands.size(), 2u);
    EXPECT_EQ(r.bands[0].freq, 407);
    // 0.5 dB gives (15 - 0.5)*10 = 145, and -3.00 dB gives 180.
    EXPECT_EQ(r.bands[0].gain, 145);
    EXPECT_DOUBLE_EQ(r.bands[0].q, 2.5);
    EXPECT_EQ(r.bands[1].gain, 180);
    EXPECT_TRUE(r.notes.empty());

    // In the APO text, the unnumbered PEQ line counts as a filter, the Channel line is taken
    // silently, and the Preamp, LS and HP lines become the three notes, each with its line number.
    const EqImport a = ParseEqText(apo);
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_EQ(a.bands.size(), 2u);
    EXPECT_EQ(a.bands[1].freq, 80);
    EXPECT_DOUBLE_EQ(a.bands[1].q, 1.41);  // one octave
    ASSERT_EQ(a.notes.size(), 3u);
    EXPECT_EQ(a.notes[0], "line 2: Preamp skipped (not a filter)");
    EXPECT_EQ(a.notes[1], "line 6: LS filter skipped: the bands hold peaking filters only");
}

TEST(EqTextImport, ReadsTheFilterTableThatRewExports) {
    // Title lines, the header, peaking rows among disabled, unused and other rows, and the
    // crossover section at the end.
    const std::string table =
        "Filter Settings file\r\n\r\nRoom EQ V5.20.13\r\nDated: 12-Dec-2026 10:11:12\r\n\r\n"
        "Notes:left door\r\n\r\nEqualiser: Generic\r\nAverage 1\r\n\r\n"
        "Number Enabled Control Type Frequency(Hz) Gain(dB) Q Bandwidth(Hz)\r\n"
        "1 True Auto PK 546.0 -8.10 4.318 126.4\r\n"
        "2 True Manual PK 80,5 3,00 1,000 80,5\r\n"
        "3 False Auto PK 900.0 9.00 2.000 450.0\r\n"
        "4 True Auto LS 120.0 4.00\r\n"
        "5 True Auto None\r\n"
        "6 True Auto PK 25000 -20.0 0.050 999999\r\n"
        "Crossover_filters\r\n"
        "Number Enabled Type Frequency(Hz)\r\n"
        "1 True LR24 HP 80.0\r\n";
    // The header row switches parsing to the table. Row 3 (False) and row 5 (None) are dropped
    // without a note, row 6 is trimmed three times, and the crossover section gives one note at
    // its line.
    const EqImport r = ParseEqText(table);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.bands.size(), 3u);
    EXPECT_EQ(r.bands[0].freq, 546);
    // -8.10 dB gives code 231, and Q 4.318 becomes table entry 4.32.
    EXPECT_EQ(r.bands[0].gain, 231);
    EXPECT_DOUBLE_EQ(r.bands[0].q, 4.32);
    EXPECT_EQ(r.bands[1].freq, 81);  // decimal commas as some locales write them
    EXPECT_EQ(r.bands[1].gain, 120);
    EXPECT_DOUBLE_EQ(r.bands[1].q, 1.0);
    EXPECT_EQ(r.bands[2].freq, 20000);
    const std::vector<std::string> notes = {
        "line 15: LS filter skipped: the bands hold peaking filters only",
        "line 17: frequency 25000 Hz trimmed to 20000 Hz",
        "line 17: gain -20 dB trimmed to -15 dB",
        "line 17: Q 0.05 trimmed to 0.1",
        "line 18: crossover filters skipped: the bands hold peaking filters only",
    };
    EXPECT_EQ(r.notes, notes);

    // The header alone opens the text too; the bandwidth column may be missing.
    const EqImport bare = ParseEqText(
        "number enabled control type frequency(hz) gain(db) q\n1 true auto pk 100 -3 2\n");
    ASSERT_TRUE(bare.ok()) << bare.error;
    ASSERT_EQ(bare.bands.size(), 1u);
    EXPECT_EQ(bare.bands[0].gain, 180);
}

TEST(EqTextImport, ABrokenFilterTableIsRefusedAtItsLine) {
    const std::string head =
        "Room EQ V5.20\nNumber Enabled Control Type Frequency(Hz) Gain(dB) Q\n";
    struct Case {
        const char* rows;
        const char* error;
    };
    // Once the table header is read, a line that is not a row is an error carrying its line
    // number, counted from 3 here, and the quoted line. A PK row after Crossover_filters counts as
    // no peaking filter.
    const Case cases[] = {
        {"1 True Auto PK 100 -3 1\nFilter 2: ON PK Fc 80 Hz Gain 3 dB Q 1\n",
         "line 4: not a row of the filter table: 'Filter 2: ON PK Fc 80 Hz Gain 3 dB Q 1'"},
        {"1 Maybe Auto PK 100 -3 1\n",
         "line 3: not a row of the filter table: '1 Maybe Auto PK 100 -3 1'"},
        {"x True Auto PK 100 -3 1\n",
         "line 3: not a row of the filter table: 'x True Auto PK 100 -3 1'"},
        {"1 True Auto\n", "line 3: not a row of the filter table: '1 True Auto'"},
        {"1 True Auto PK 100 -3\n", "line 3: a peaking filter needs Frequency, Gain and Q"},
        {"1 True Auto PK 100 abc 1\n", "line 3: 'abc' is not a number"},
        {"1 True Auto PK 0 -3 1\n", "line 3: Frequency must be above 0"},
        {"1 True Auto PK 100 -3 -1\n", "line 3: Q must be above 0"},
        {"1 False Auto PK 100 -3 1\n2 True Auto None\n", "no peaking filter to import"},
        {"Crossover_filters\n1 True Auto PK 100 -3 1\n", "no peaking filter to import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        const EqImport r = ParseEqText(head + c.rows);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.bands.empty());
        // A refused text gives neither bands nor notes.
        EXPECT_TRUE(r.notes.empty());
    }
}

TEST(EqTextImport, ValuesBeyondTheProcessorsLimitsAreTrimmedAndReported) {
    // Limits are 20 to 20000 Hz, +15 to -15 dB and Q 0.1 to 10. So 20 dB becomes code 0, -16 dB
    // becomes code 300, and 25 kHz is read in kHz and trimmed to 20000.
    const EqImport r = ParseEqText(
        "Filter: ON PK Fc 10 Hz Gain 20 dB Q 25\n"
        "Filter: ON PK Fc 1234.6 Hz Gain -3.04 dB Q 1.414\n"
        "Filter: ON PK Fc 25 kHz Gain -16 dB Q 0.05\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.bands.size(), 3u);
    EXPECT_EQ(r.bands[0].freq, 20);
    EXPECT_EQ(r.bands[0].gain, 0);
    EXPECT_DOUBLE_EQ(r.bands[0].q, 10.0);
    EXPECT_EQ(r.bands[1].freq, 1235);  // rounding is not reported
    EXPECT_EQ(r.bands[1].gain, 180);
    // Q 1.414 becomes table entry 1.41.
    EXPECT_DOUBLE_EQ(r.bands[1].q, 1.41);
    EXPECT_EQ(r.bands[2].freq, 20000);
    EXPECT_EQ(r.bands[2].gain, 300);
    EXPECT_DOUBLE_EQ(r.bands[2].q, 0.1);
    ASSERT_EQ(r.notes.size(), 6u);
    EXPECT_EQ(r.notes[0], "line 1: frequency 10 Hz trimmed to 20 Hz");
}

TEST(EqTextImport, MoreThan31FiltersKeepTheFirst31AndReportTheRest) {
    std::string text;
    for (int i = 1; i <= 35; ++i)
        text += "Filter " + std::to_string(i) + ": ON PK Fc " + std::to_string(100 * i) +
                " Hz Gain -1 dB Q 2\n";
    // Filters 1 to 31 at 100*i Hz are kept, so the last band is at 3100 Hz; filters 32 to 35 give
    // a single note.
    const EqImport r = ParseEqText(text);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.bands.size(), 31u);
    EXPECT_EQ(r.bands.back().freq, 3100);
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_EQ(r.notes[0],
              "35 peaking filters: the first 31 were taken, those from line 32 on were skipped");
}

TEST(EqTextImport, RefusedFilesSayWhyAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // A second Channel line refuses the file, while one Channel line is accepted. An empty text,
    // or one with no PK line, has no peaking filter to import.
    const Case cases[] = {
        {"Filter: ON PK Fc 100 Hz Gain -3 dB Q 1\nhello world\n",
         "line 2: not a filter line: 'hello world'"},
        {"Filter: ON PK Fc abc Hz Gain -3 dB Q 1\n", "line 1: 'abc' is not a number"},
        {"Filter: ON PK Fc 100 Hz Gain nan dB Q 1\n", "line 1: 'nan' is not a number"},
        {"Filter: ON PK Fc 100 Hz Gain -3 dB\n", "line 1: a peaking filter needs Q (or BW Oct)"},
        {"Filter: ON PK Fc 100 Hz Gain -3 dB Q 0\n", "line 1: Q must be above 0"},
        {"Filter: ON PK Fc 100 Hz Gain -3 dB Q 1 Slope 3\n",
         "line 1: 'Slope' is not part of a peaking filter"},
        {"Filter: MAYBE PK Fc 100 Hz Gain -3 dB Q 1\n",
         "line 1: a filter must be ON or OFF, not 'MAYBE'"},
        {"Channel: L\nFilter: ON PK Fc 100 Hz Gain -3 dB Q 1\nChannel: R\n",
         "line 3: a second Channel line: the file holds filters for more than one channel; keep "
         "one channel per file"},
        {"Filter: ON LS Fc 100 Hz Gain -3 dB\n", "no peaking filter to import"},
        {"", "no peaking filter to import"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const EqImport r = ParseEqText(c.text);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.bands.empty());
        DspParams p;
        ResetToDefaults(p);
        const DspParams before = p;
        // Applying a refused import returns false and leaves output 1 as it was.
        EXPECT_FALSE(ApplyEqImport(p, 0, r));
        EXPECT_EQ(p.outputs[0].bands[0].gain, before.outputs[0].bands[0].gain);
    }
}

TEST(EqTextImport, BandsAfterTheLastFilterAreResetFlat) {
    DspParams p;
    ResetToDefaults(p);
    p.outputs[0].bands[5].gain = 100;
    p.outputs[0].bands[5].freq = 777;
    // -4.5 dB gives (15 + 4.5)*10 = 195, and savedGain is set along with gain.
    const EqImport r = ParseEqText("Filter: ON PK Fc 60 Hz Gain -4.5 dB Q 3\n");
    ASSERT_TRUE(ApplyEqImport(p, 0, r));
    EXPECT_EQ(p.outputs[0].bands[0].freq, 60);
    EXPECT_EQ(p.outputs[0].bands[0].gain, 195);
    EXPECT_EQ(p.outputs[0].bands[0].savedGain, 195);
    // Band 5 lies past the one imported filter, so its 100 and 777 are replaced by flat gain, 63
    // Hz and the default Q index.
    EXPECT_EQ(p.outputs[0].bands[5].gain, kGainFlat);
    EXPECT_EQ(p.outputs[0].bands[5].freq, 63);
    EXPECT_EQ(p.outputs[0].bands[5].qIndex, kDefaultQIndex);
    EXPECT_FALSE(ApplyEqImport(p, 0, r));  // the same import again changes nothing
}

}  // namespace
}  // namespace korvel
