// Command-line options of the console program.

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "ui/base/language.h"

namespace korvel::ui {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    // One argument list sets every option. "r6+" in lower case gives modelOption 10, and "de"
    // gives German.
    ConsoleOptions o;
    QString error;
    ASSERT_TRUE(
        ParseConsoleOptions({"korvel", "--simulate", "R12@190910", "--model", "r6+", "--lang", "de",
                             "--screenshot", "/tmp/a.png", "--list-controls"},
                            o, error))
        << error.toStdString();
    EXPECT_EQ(o.simulate, "R12@190910");
    EXPECT_EQ(o.modelOption, 10);
    EXPECT_EQ(o.langId, kLangGerman);
    EXPECT_EQ(o.screenshot, "/tmp/a.png");
    EXPECT_TRUE(o.listControls);
    EXPECT_TRUE(error.isEmpty());
}

TEST(CommandLine, ReadsTheScriptAndTheSimulatedProcessorsFolders) {
    ConsoleOptions o;
    QString error;
    // The script and the three simulator options are accepted alongside --simulate. The fault text
    // is kept verbatim, with no parsing here.
    ASSERT_TRUE(ParseConsoleOptions(
        {"korvel", "--simulate", "R12", "--script", "tune.txt", "--sim-images", "/tmp/in",
         "--sim-save", "/tmp/out", "--sim-faults", "unplug-at-write=40,seed=3"},
        o, error))
        << error.toStdString();
    EXPECT_EQ(o.script, "tune.txt");
    EXPECT_EQ(o.simFaults, "unplug-at-write=40,seed=3");
    EXPECT_EQ(o.simImages, "/tmp/in");
    EXPECT_EQ(o.simSave, "/tmp/out");
}

TEST(CommandLine, RejectsUnknownModelsLanguagesAndArguments) {
    // The rejected lists are: an unknown model or language, an unknown option, a stray positional
    // argument, and --model without a value. Also rejected are the simulator folders or faults
    // without --simulate, whether given with --model or alone, and --script together with
    // --screenshot.
    const QStringList bad[] = {{"korvel", "--model", "QS46"},
                               {"korvel", "--lang", "jp"},
                               {"korvel", "--bogus"},
                               {"korvel", "extra"},
                               {"korvel", "--model"},
                               {"korvel", "--model", "R12", "--sim-images", "/tmp/in"},
                               {"korvel", "--sim-save", "/tmp/out"},
                               {"korvel", "--model", "R12", "--sim-faults", "drop=0.1"},
                               {"korvel", "--script", "a.txt", "--screenshot", "a.png"}};
    for (const QStringList& args : bad) {
        ConsoleOptions o;
        QString error;
        // Each failure must also leave a message in error.
        EXPECT_FALSE(ParseConsoleOptions(args, o, error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(CommandLine, HelpAndVersionAreAskedForAndTheToolkitsOptionsAreLeftToIt) {
    struct Case {
        QStringList args;
        ConsoleOptions::Ask ask;
    };
    // -h is honoured even after other options. Qt's own -platform and -reverse pass through and
    // leave the request as Run.
    const Case cases[] = {
        {{"korvel", "--help"}, ConsoleOptions::Ask::Help},
        {{"korvel", "--model", "R12", "-h"}, ConsoleOptions::Ask::Help},
        {{"korvel", "--version"}, ConsoleOptions::Ask::Version},
        {{"korvel", "-platform", "offscreen", "-reverse", "--model", "r12"},
         ConsoleOptions::Ask::Run},
    };
    for (const Case& c : cases) {
        ConsoleOptions o;
        QString error;
        EXPECT_TRUE(ParseConsoleOptions(c.args, o, error)) << error.toStdString();
        EXPECT_EQ(o.ask, c.ask) << c.args.join(' ').toStdString();
    }
}

TEST(CommandLine, AWrongModelNameListsTheValidOnes) {
    ConsoleOptions o;
    QString error;
    ASSERT_FALSE(ParseConsoleOptions({"korvel", "--model", "R13"}, o, error));
    // The message names each accepted model in a fixed order.
    EXPECT_EQ(error, "unknown model R13 (one of R6, Q8, QT12, QS68, R4, R12, R4+, R5, R10, R6+)");
}

TEST(CommandLine, ModelNamesOfThePicker) {
    EXPECT_EQ(PickerOptionForName("R4"), 5);
    // Lower-case names match, as r4+ shows. Picker options are numbered apart from the order of
    // the names in the error message above.
    EXPECT_EQ(PickerOptionForName("r4+"), 7);
    EXPECT_EQ(PickerOptionForName("QT12"), 3);
    EXPECT_EQ(PickerOptionForName("R12"), 6);
    EXPECT_EQ(PickerOptionForName("QS12"), 0);
}

}  // namespace
}  // namespace korvel::ui
