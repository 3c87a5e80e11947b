// Reading measured responses and target curves from the text of measurement files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/measure/measurement_file.h"

namespace korvel {
namespace {

struct Accepted {
    const char* name;
    // The whole content handed to the reader in one string, with its own line breaks.
    std::string text;
    // The points expected, in file order; most cases expect kTwo.
    std::vector<ResponsePoint> points;
};

class ReadsEachFormat : public testing::TestWithParam<Accepted> {};

TEST_P(ReadsEachFormat, IntoIncreasingPoints) {
    const ResponseRead read = ReadResponseText(GetParam().text);
    // Message() is streamed so that an unexpected refusal shows its reason, and the ASSERT stops
    // before any point is indexed.
    ASSERT_TRUE(read.ok()) << read.Message();
    const std::vector<ResponsePoint>& want = GetParam().points;
    // The count is checked first so that the indexed loop below never reads past either vector.
    ASSERT_EQ(read.response.points.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so forms such as "6825e-2"
        // and "68.250" must become the same double as 68.25.
        EXPECT_DOUBLE_EQ(read.response.points[i].hz, want[i].hz);
        EXPECT_DOUBLE_EQ(read.response.points[i].db, want[i].db);
    }
}

// Most texts encode just these two points. The PointsOutsideTheAudioRange case reaches them too,
// by dropping 0, 10 and 19.99 Hz below 20 Hz and 20000.5 and 24000 Hz above 20000 Hz.
const std::vector<ResponsePoint> kTwo = {{100.0, 71.5}, {1000.0, 68.25}};

INSTANTIATE_TEST_SUITE_P(
    MeasurementFile, ReadsEachFormat,
    testing::Values(
        Accepted{"RewTextExport",
                 "* Measurement data measured by a measurement program\n"
                 "* Source: Left woofer\n"
                 "* Freq(Hz) SPL(dB) Phase(degrees)\n"
                 "100.000000 71.500 -45.1234\n"
                 "1000.000000 68.250 12.5\n",
                 kTwo},
        Accepted{"RewTextTabs", "* tabs\n100\t71.5\t-45\n1000\t68.25\t12\n", kTwo},
        Accepted{"RewTextCommas", "* commas\n100, 71.5, -45\n1000,68.25,12\n", kTwo},
        Accepted{"FrdWithoutPhase", "100 71.5\n1000 68.25\n", kTwo},
        Accepted{"FrdWithCommentsOfEachKind",
                 "\"Woofer, 1 m on axis\"\n# made by hand\n* third kind\n100 71.5 0\n"
                 "1000 68.25 0\n",
                 kTwo},
        Accepted{"CsvFrequencyRaw", "frequency,raw\n100,71.5\n1000,68.25\n", kTwo},
        Accepted{"CsvFrequencyTarget", "frequency,target\n100,71.5\n1000,68.25\n", kTwo},
        Accepted{"CsvFrequencyNotFirstAndPhaseSkipped",
                 "index,Freq (Hz),Phase (deg),SPL (dB)\n0,100,10,71.5\n1,1000,20,68.25\n", kTwo},
        Accepted{"CsvQuotedHeaderWithSemicolons", "\"Frequency\";\"Level\"\n100;71.5\n1000;68.25\n",
                 kTwo},
        Accepted{"CsvQuotedNumbers",
                 "\"frequency\",\"raw\"\n\"100\",\"71.5\"\n\"1000\",\"68.25\"\n", kTwo},
        Accepted{"FrdNoteWithADecimalComma", "\"Woofer, 1,5 m away\"\n100 71.5\n1000 68.25\n",
                 kTwo},
        Accepted{"FrdQuotedNoteAmongTheData", "100 71.5\n\"second half\"\n1000 68.25\n", kTwo},
        Accepted{"ByteOrderMarkAndWindowsLineEnds",
                 "\xEF\xBB\xBF* export\r\n100 71.5 0\r\n\r\n1000 68.25 0\r\n", kTwo},
        Accepted{"BlankLinesAndTrailingSpaces", "\n  \n  100   71.5  \n\n1000 68.25\n\n", kTwo},
        Accepted{"NumberForms", "1e2 +71.5\n1000. 6825e-2\n", kTwo},
        Accepted{"UnevenSpacingAndManyPoints",
                 "20 1\n20.5 2\n21 3\n500 4\n19999 5\n20000 6\n",
                 {{20, 1}, {20.5, 2}, {21, 3}, {500, 4}, {19999, 5}, {20000, 6}}},
        Accepted{"PointsOutsideTheAudioRangeArePassedOver",
                 "0 -90\n10 50\n19.99 55\n100 71.5\n1000 68.25\n20000.5 40\n24000 30\n", kTwo}),
    [](const testing::TestParamInfo<Accepted>& info) { return info.param.name; });

TEST(MeasurementFile, CountsThePointsPassedOverOutsideTheAudioRange) {
    // 5 and 10 Hz lie below 20 Hz and 22000 Hz lies above 20000 Hz, so 3 points are dropped and
    // 100 and 1000 Hz are the 2 kept.
    const ResponseRead read = ReadResponseText("5 0\n10 0\n100 1\n1000 2\n22000 3\n");
    ASSERT_TRUE(read.ok()) << read.Message();
    EXPECT_EQ(read.droppedOutside, 3);
    EXPECT_EQ(read.response.points.size(), 2u);
}

struct Refused {
    const char* name;
    std::string text;
    int line;  // 0: the whole text
    // Compared whole with Message(), which starts with "line N: " when line is not 0.
    std::string message;
};

class RefusesWithTheLine : public testing::TestWithParam<Refused> {};

TEST_P(RefusesWithTheLine, AndNoPoints) {
    const ResponseRead read = ReadResponseText(GetParam().text);
    // A refusal must leave response.points empty, not a partial list up to the bad line.
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.response.points.empty());
    EXPECT_EQ(read.line, GetParam().line);
    EXPECT_EQ(read.Message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    MeasurementFile, RefusesWithTheLine,
    testing::Values(
        Refused{"EmptyText", "", 0, "no data lines"},
        Refused{"OnlyComments", "* export\n\n# nothing\n", 0, "no data lines"},
        Refused{"HeaderWithoutData", "frequency,raw\n", 0, "no data lines"},
        Refused{"DecreasingFrequency", "* a\n100 1\n\n1000 2\n\n\n950 3\n", 7,
                "line 7: frequency 950 is not above the previous 1000"},
        Refused{"RepeatedFrequency", "100 1\n1000 2\n1000 3\n", 3,
                "line 3: frequency 1000 repeats line 2"},
        Refused{"OrderCheckedOverPointsPassedOver", "10 1\n5 1\n100 1\n1000 1\n", 2,
                "line 2: frequency 5 is not above the previous 10"},
        Refused{"HeaderWithoutFrequency", "level,phase\n100,1\n", 1,
                "line 1: no frequency column (the header line names none: \"level,phase\")"},
        Refused{"TitleLineTakenForAHeader", "Left woofer\n100 1\n", 1,
                "line 1: no frequency column (the header line names none: \"Left woofer\")"},
        Refused{"HeaderWithoutLevel", "frequency,phase\n100,1\n", 1,
                "line 1: no level column after the frequency column"},
        Refused{"WordAmongTheData", "100 1\nhello 2\n", 2,
                "line 2: frequency \"hello\" is not a number"},
        Refused{"HeaderAfterTheData", "100 1\nfrequency,raw\n1000,2\n", 2,
                "line 2: frequency \"frequency\" is not a number"},
        Refused{"LevelMissing", "frequency,raw\n100,1\n1000\n", 3, "line 3: the level is missing"},
        Refused{"EmptyLevelColumn", "100,,1\n", 1, "line 1: the level is missing"},
        Refused{"NotANumberLevel", "100 nan\n1000 1\n", 1,
                "line 1: level nan is not a finite number"},
        Refused{"InfiniteFrequency", "100 1\ninf 1\n", 2,
                "line 2: frequency inf is not a finite number"},
        Refused{"SignsDoubled", "100 +-1\n", 1, "line 1: level \"+-1\" is not a number"},
        Refused{"NegativeFrequency", "-100 1\n", 1, "line 1: frequency -100 is negative"},
        Refused{"LevelBeyondAnyMicrophone", "100 1\n1000 1e6\n", 2,
                "line 2: level 1e6 dB is beyond 1000 dB either way"},
        Refused{"DecimalCommasWithSpaces", "* export\n100,5 71,5 -45,1\n", 2,
                "line 2: decimal commas are not supported (\"100,5\"); write numbers with a "
                "decimal point"},
        Refused{"DecimalCommasWithSemicolons", "frequency;raw\n100;71,5\n", 2,
                "line 2: decimal commas are not supported (\"71,5\"); write numbers with a "
                "decimal point"},
        Refused{"DecimalCommasQuoted", "\"frequency\";\"raw\"\n\"100,5\";\"71,5\"\n", 2,
                "line 2: decimal commas are not supported (\"100,5\"); write numbers with "
                "a decimal point"},
        Refused{"OnePointInRange", "10 1\n100 1\n30000 1\n", 0,
                "only one point lies within 20..20000 Hz; at least two are needed"},
        Refused{"NoPointInRange", "10 1\n30000 1\n", 0,
                "no point lies within 20..20000 Hz; at least two are needed"},
        Refused{"BinaryBytesQuotedPrintably", "100 1\n\x01\xff 2\n", 2,
                "line 2: frequency \"??\" is not a number"}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

TEST(MeasurementFile, CommaSeparatedLinesWithSpacesAreNotTakenForDecimalCommas) {
    // Every field here holds a decimal point, and a space follows the comma before -45. The line
    // must be read as comma-separated columns, giving 68.25 dB for the second point rather than a
    // decimal-comma refusal.
    const ResponseRead read = ReadResponseText("100.0,71.5, -45\n1000.0,68.25, 12\n");
    ASSERT_TRUE(read.ok()) << read.Message();
    EXPECT_DOUBLE_EQ(read.response.points[1].db, 68.25);
}

}  // namespace
}  // namespace korvel
