// Reading scenario scripts: what each line holds, and the faults found before any line runs.

#include <gtest/gtest.h>

#include "ui/script/script_parser.h"

namespace korvel::ui {
namespace {

TEST(ScriptParser, ReadsEveryCommandAndLeavesCommentsOut) {
    const QString source =
        "# tune band 5\n"
        "\n"
        "click btnRstEq   # a trailing comment\n"
        "dblclick opt16ChSel2\r\n"
        "type edtBandGain5 -3.5\n"
        "key Tab\n"
        "wheel edtSysVol -120\n"
        "drag EqCurve 10 20 -5 40\n"
        "select comSrcSel 3\n"
        "answer yes\n"
        "answer text Front L\n"
        "wait 250\n"
        "  wait-sync\n"
        "expect-text labMachineName R12\n"
        "expect-selected optSysVol 1\n"
        "expect-enabled optHLMixer 0\n"
        "expect-focus edtSysVol\n"
        "print edtSysVol\n"
        "dump-model out.json\n"
        "screenshot out.png\n";
    QString error;
    const auto lines = ParseScript(source, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Only the 18 command lines count, so an index into lines is a command's place among the
    // commands, not its source line.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[0].command, ScriptCommand::Click);
    EXPECT_EQ(lines[0].control, "btnRstEq");
    EXPECT_EQ(lines[1].control, "opt16ChSel2");  // the carriage return of a CRLF file is dropped
    EXPECT_EQ(lines[2].text, "-3.5");
    EXPECT_EQ(lines[3].text, "Tab");
    // Integer arguments go into numbers in the order written: a wheel keeps its single delta and a
    // drag keeps its four points as X1 Y1 X2 Y2.
    EXPECT_EQ(lines[4].numbers, std::vector<int>{-120});
    EXPECT_EQ(lines[5].numbers, (std::vector<int>{10, 20, -5, 40}));
    EXPECT_EQ(lines[6].numbers, std::vector<int>{3});
    EXPECT_EQ(lines[7].answer, ScriptAnswer::Yes);
    EXPECT_EQ(lines[8].answer, ScriptAnswer::Text);
    EXPECT_EQ(lines[8].text, "Front L");
    EXPECT_EQ(lines[9].numbers, std::vector<int>{250});
    EXPECT_EQ(lines[10].command, ScriptCommand::WaitSync);
    EXPECT_EQ(lines[11].text, "R12");
    EXPECT_EQ(lines[12].numbers, std::vector<int>{1});
    EXPECT_EQ(lines[15].command, ScriptCommand::Print);
    EXPECT_EQ(lines[16].text, "out.json");
    EXPECT_EQ(lines[17].command, ScriptCommand::Screenshot);
}

// A text argument starts after the single space that ends the control or keyword and keeps
// everything after it, so "type edtA " yields an empty text and "answer text  Sub" keeps one
// leading space. A # there is part of the text and does not start a comment.
TEST(ScriptParser, ATextRunsToTheEndOfTheLineAsWritten) {
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"type edtA 12.5", "12.5"},
        {"type edtA", ""},
        {"type edtA ", ""},
        {"type edtA   two  spaces ", "  two  spaces "},
        {"type edtA a # not a comment", "a # not a comment"},
        {"expect-text labCurIndex Preset(3) Evening", "Preset(3) Evening"},
        {"expect-text labCurIndex", ""},
        {"wait-text labLoadState Load Failed", "Load Failed"},
        {"answer text", ""},
        {"answer text  Sub", " Sub"},
    };
    // Each case is parsed as a script of one line; the fault text is printed with the line when it
    // does not give exactly one command.
    for (const auto& c : cases) {
        QString error;
        const auto lines = ParseScript(c.line, &error);
        ASSERT_EQ(lines.size(), 1u) << c.line << ": " << error.toStdString();
        EXPECT_EQ(lines[0].text, c.text) << c.line;
    }
}

TEST(ScriptParser, AMalformedLineIsNamedWithItsNumberAndNothingIsRead) {
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {"jump btnOk", "unknown command \"jump\""},
        {"Click btnOk", "unknown command \"Click\""},
        {"click", "expected click CONTROL"},
        {"click btnOk btnCancel", "expected click CONTROL"},
        {"type", "expected type CONTROL TEXT"},
        {"key Escape", "unknown key \"Escape\""},
        {"key", "expected key"},
        {"wheel edtSysVol", "expected wheel CONTROL DELTA"},
        {"wheel edtSysVol up", "\"up\" is not a whole number"},
        {"drag EqCurve 1 2 3", "expected drag CONTROL X1 Y1 X2 Y2"},
        {"select comSrcSel -1", "expected a number of 0 or more"},
        {"answer maybe", "expected answer yes|no|text NAME"},
        {"answer", "expected answer"},
        {"wait", "expected wait MS"},
        {"wait 1.5", "\"1.5\" is not a whole number"},
        {"wait -10", "expected a number of 0 or more"},
        {"wait-sync now", "expected wait-sync"},
        {"expect-selected optSysVol 2", "expected 0 or 1, not 2"},
        {"expect-enabled optSysVol", "expected expect-enabled CONTROL 0|1"},
        {"expect-focus", "expected expect-focus CONTROL"},
        {"dump-model", "expected dump-model FILE.json"},
        {"screenshot a.png b.png", "expected screenshot FILE.png"},
    };
    for (const auto& c : cases) {
        QString error;
        const auto lines =
            ParseScript(QString("print edtSysVol\n# fine so far\n") + c.line, &error);
        EXPECT_TRUE(lines.empty()) << c.line;
        EXPECT_TRUE(error.startsWith("line 3: ")) << c.line << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.fault)) << c.line << ": " << error.toStdString();
    }
}

}  // namespace
}  // namespace korvel::ui
