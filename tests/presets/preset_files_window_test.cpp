// The preset manager's PC files through the scenario driver: the single-preset file saved and
// loaded with Qt's file dialogs, the whole device saved and loaded with its progress page, a
// refused file, a transfer that stalls and one that is cancelled.

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>

#include <functional>

#include "core/model/dsp_params.h"
#include "core/preset/single_preset_file.h"
#include "preset_window_fixture.h"
#include "ui/base/language.h"
#include "ui/presets/preset_file_dialogs.h"

namespace korvel::test {
namespace {

// Drives the preset manager window with scripts through PresetWindowTest's scenario driver. It
// checks the files written and read against SinglePresetFileBytes and against the simulated
// processor. A script's answer lines queue replies for the dialogs and messages to come; a message
// that arrives with none queued fails the run, so several tests expect kScriptFailed and search
// Errors() for the message text. Bytes and Lines turn byte vectors and UTF-16 file bytes into Qt
// values, and ShownBy opens a file dialog only to record what it offers. Bus options slow or break
// the simulated transfer so that the progress, stall and cancel paths can be reached.
QByteArray Bytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

// The lines of a preset file's bytes.
QStringList Lines(const QByteArray& bytes) {
    // Reads the bytes as size()/2 UTF-16 code units, so a file of n characters and its terminating
    // NUL takes 2n + 2 bytes.
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    text.chop(1);  // the NUL
    // Every line ends in CR LF, the last one included, so split leaves one empty string at the
    // end. For example, "2\r\n21698\r\n" gives {"2", "21698"}.
    QStringList lines = text.split("\r\n");
    lines.removeLast();  // after the last CR LF
    return lines;
}

using FilesWindowTest = PresetWindowTest;

// What a file dialog showed when it opened; it is cancelled at once.
struct ShownDialog {
    QString title, fileName, suffix;
    QStringList filters;
    // True unless DontConfirmOverwrite is set, that is when the dialog asks before replacing a
    // file.
    bool confirmsOverwrite = false;
};

// open() blocks in the modal dialog's event loop. The zero-delay timer fires inside that loop,
// records the dialog and rejects it, so open() returns and shown, captured by reference, is filled
// before it is returned.
ShownDialog ShownBy(const std::function<QString()>& open) {
    ShownDialog shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown.title = dialog->windowTitle();
        shown.filters = dialog->nameFilters();
        shown.suffix = dialog->defaultSuffix();
        shown.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // Looked up by object name; when no such child exists, fileName stays empty.
        if (auto* entry = dialog->findChild<QLineEdit*>("fileNameEdit"))
            shown.fileName = entry->text();
        dialog->reject();
    });
    EXPECT_EQ(open(), QString()) << "a cancelled dialog gives no path";
    return shown;
}

TEST_F(FilesWindowTest, TheDialogsOfferTheNamesAndFiltersOfTheCurrentLanguage) {
    using ui::PresetFileKind;
    // German is set so that the titles, offered names and filters come in that language. English
    // is set again before the script, whose expected texts are English.
    ui::Language::Instance().UseForThisRun(ui::kLangGerman);
    const ShownDialog single =
        ShownBy([] { return ui::AskPresetFileToSave(nullptr, PresetFileKind::SinglePreset); });
    EXPECT_EQ(single.title, "Speichern");
    EXPECT_EQ(single.fileName, "CarModel_Data");
    EXPECT_EQ(single.suffix, "txt");
    EXPECT_EQ(single.filters, (QStringList{"Text(*.txt)", "Alle(*.*)"}));
    EXPECT_TRUE(single.confirmsOverwrite);
    const ShownDialog whole =
        ShownBy([] { return ui::AskPresetFileToSave(nullptr, PresetFileKind::WholeDevice); });
    EXPECT_EQ(whole.fileName, "Alle Klänge");
    EXPECT_EQ(whole.suffix, "ini");
    EXPECT_EQ(whole.filters, (QStringList{"Datei(*.ini)", "Alle(*.*)"}));
    // The open dialogs' filters are not translated and offer no name.
    const ShownDialog open =
        ShownBy([] { return ui::AskPresetFileToOpen(nullptr, PresetFileKind::WholeDevice); });
    EXPECT_EQ(open.filters, (QStringList{"(*.ini)", "(*.*)"}));
    EXPECT_EQ(open.fileName, "");
    ui::Language::Instance().UseForThisRun(ui::kLangEnglish);

    // The name offered is taken as it is, into the folder used last.
    ASSERT_NO_FATAL_FAILURE(Start("R4"));
    // Only the folder of this path is used. The script's "answer yes" accepts the save dialog with
    // the name it offers, so the file lands as CarModel_Data.txt in dir_.
    ui::RememberPresetFolder(Path("earlier.txt"));
    const Played run = Play(
        "answer yes\n"
        "click btnFileSet\n"
        "click btnSavePc\n"
        "expect-text tabFile 5\n"
        "click btnOkSavePc\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    EXPECT_EQ(FileBytes("CarModel_Data.txt"), Bytes(SinglePresetFileBytes(params())));
}

TEST_F(FilesWindowTest, TheSettingsAreSavedToAFileAndTheFolderIsRemembered) {
    ASSERT_NO_FATAL_FAILURE(Start("R10"));
    // The path answered has no extension; the .txt below comes from the dialog's default suffix.
    const QString script = QString(
                               "answer text %1/mine\n"
                               "click btnFileSet\n"
                               "click btnSavePc\n"
                               "expect-text tabFile 5\n"
                               "expect-text labTitle Save Preset to PC\n"
                               "click btnOkSavePc\n")
                               .arg(dir_.path());
    Played run = Play(script);
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    EXPECT_EQ(FileBytes("mine.txt"), Bytes(SinglePresetFileBytes(params())))
        << "the dialog adds the extension";
    EXPECT_EQ(ui::LastPresetFolder(), dir_.path());

    // Saved again over it: the dialog asks before it replaces the file.
    params().masterVolume = 17;
    // The second answer, yes, confirms replacing mine.txt, which the first run created.
    run = Play(QString("answer text %1/mine.txt\nanswer yes\n").arg(dir_.path()) +
               "click btnFileSet\nclick btnSavePc\nexpect-text tabFile 5\n");
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    // at(13) is the file's 14th line, which must now read 17, the master volume set just above.
    EXPECT_EQ(Lines(FileBytes("mine.txt")).at(13), "17");
}

TEST_F(FilesWindowTest, AFileThatCannotBeWrittenShowsAnErrorInsteadOfSuccess) {
    ASSERT_NO_FATAL_FAILURE(Start("R4"));
    const Played run = Play(QString("answer text %1/no such folder/mine.txt\n"
                                    "click btnFileSet\n"
                                    "click btnSavePc\n")
                                .arg(dir_.path()));
    EXPECT_EQ(run.status, ui::kScriptFailed) << "the message came without an answer queued";
    EXPECT_NE(run.Errors().find("MsgWnd saying: The file could not be written. An existing file "
                                "was left unchanged."),
              std::string::npos)
        << run.Errors();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(FilesWindowTest, ALoadedFileReachesTheMainWindowAndTheProcessor) {
    ASSERT_NO_FATAL_FAILURE(Start("R12"));
    auto edited = std::make_unique<DspParams>(params());
    edited->masterVolume = 25;
    edited->outputs[4].bands[6].gain = 185;
    WriteFile("edited.txt", Bytes(SinglePresetFileBytes(*edited)));
    const Played run = Play(QString("answer text %1/edited.txt\n"
                                    "click btnFileSet\n"
                                    "click btnImportPc\n"
                                    "expect-text tabRoot 1\n"
                                    "wait-sync\n")
                                .arg(dir_.path()));
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    EXPECT_EQ(params().masterVolume, 25);
    EXPECT_EQ(params().outputs[4].bands[6].gain, 185);
    // Byte 18 of the channel image matches the loaded master volume of 25, which shows the
    // settings reached the processor and not only params.
    EXPECT_EQ(Processor([](sim::SimProcessor& p) { return p.channelImage()[18]; }), 25)
        << "the sync wrote the loaded settings";
}

TEST_F(FilesWindowTest, AFileThatFailsShowsTheErrorPageAndChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start("R12"));
    auto other = std::make_unique<DspParams>(params());
    other->masterVolume = 40;
    WriteFile("upper.TXT", Bytes(SinglePresetFileBytes(*other)));
    const Played run = Play(QString("answer text %1/upper.TXT\n"
                                    "click btnFileSet\n"
                                    "click btnImportPc\n"
                                    "expect-text tabFile 6\n"
                                    "expect-text labTitle Load Preset from PC\n"
                                    "click btnBackImportPc\n"
                                    "expect-text tabFile 0\n"
                                    "# a cancelled dialog does nothing\n"
                                    "answer no\n"
                                    "click btnImportPc\n"
                                    "expect-text tabFile 0\n"
                                    "click closebtn\n")
                                .arg(dir_.path()));
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    EXPECT_NE(params().masterVolume, 40);
}

TEST_F(FilesWindowTest, TheWholeDeviceIsSavedAndLoadedBackWithProgress) {
    // A processor at a third of the USB pace: the 706 blocks take over two seconds, so the
    // progress page is still up when the script looks at it.
    sim::SimBusOptions options;
    options.spacingUs = 3000;
    ASSERT_NO_FATAL_FAILURE(Start("R12", options));
    // Slot 2 gets a pattern in which byte i is i·5 cut to 8 bits, so byte 52 holds 260 − 256 = 4.
    // A load that puts this pattern back can then be told apart from factory data.
    Processor([](sim::SimProcessor& p) {
        auto ch = p.presets().Channel(2);
        for (std::size_t i = 0; i < ch.size(); ++i)
            ch[i] = static_cast<uint8_t>(i * 5);
        return 0;
    });
    Played run = Play(QString("answer text %1/All Sound.ini\n"
                              "click btnFileSet\n"
                              "click btnSaveModeAll\n"
                              "expect-text tabFile 4\n"
                              "expect-text labTitle Save All Presets to PC\n"
                              "wait-text tabFile 0\n"
                              "expect-text labTitle Save All Presets to PC\n"
                              "click closebtn\n")
                          .arg(dir_.path()));
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    const QStringList lines = Lines(FileBytes("All Sound.ini"));
    // The second line of the saved file carries the file's own line count, 22594.
    ASSERT_EQ(lines.size(), 22594);
    EXPECT_EQ(lines[1], "22594");
    const auto before = Processor([](sim::SimProcessor& p) {
        const auto ch = p.presets().Channel(2);
        return std::vector<uint8_t>(ch.begin(), ch.end());
    });

    // The factory reset replaces the slot contents, so the equality checked at the end can only
    // come from the load.
    Processor([](sim::SimProcessor& p) {
        p.FactoryReset();
        return 0;
    });
    // Its result is dropped, so that the Written() after the load counts that run's payloads
    // alone.
    Written();
    run = Play(QString("answer text %1/All Sound.ini\n"
                       "click btnFileSet\n"
                       "click btnLoadModeAll\n"
                       "expect-text tabFile 4\n"
                       "expect-text labTitle Load All Presets from PC\n"
                       "wait-text tabFile 0\n"
                       "expect-text proPro 706\n")
                   .arg(dir_.path()));
    ASSERT_EQ(run.status, ui::kScriptPassed) << run.Errors();
    // Payloads with code 0x1C are counted; there must be 706, the progress bar's final value.
    EXPECT_EQ(Count(Written(), 0x1C), 706);
    EXPECT_EQ(Processor([](sim::SimProcessor& p) {
                  const auto ch = p.presets().Channel(2);
                  return std::vector<uint8_t>(ch.begin(), ch.end());
              }),
              before);
}

TEST_F(FilesWindowTest, AFileTheFirmwareDoesNotTakeIsRefusedWithAMessage) {
    ASSERT_NO_FATAL_FAILURE(Start("R6@191013"));  // takes files of 522 blocks only
    QByteArray file;
    // Builds a two-line file laid out as saved ones are: each ASCII byte followed by a zero byte,
    // CR LF after each line and a two-byte NUL at the end. Its second line, where a saved file
    // carries its line count, holds 21698.
    for (const QString& line : QStringList{"2", "21698"})
        file += line.toUtf8() + "\r\n";
    QByteArray utf16;
    for (char c : file)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    WriteFile("big.ini", utf16 + QByteArray(2, '\0'));
    const Played run = Play(QString("answer text %1/big.ini\n"
                                    "click btnFileSet\n"
                                    "click btnLoadModeAll\n")
                                .arg(dir_.path()));
    EXPECT_EQ(run.status, ui::kScriptFailed) << "the message came without an answer queued";
    EXPECT_NE(run.Errors().find("MsgWnd saying: Failure. File mismatch,please rebuild the file!"),
              std::string::npos)
        << run.Errors();
    EXPECT_EQ(Count(Written(), 0x1C), 0);
}

TEST_F(FilesWindowTest, AStalledSaveEndsWithAMessageAndTheOldFileSurvives) {
    sim::SimBusOptions options;
    options.faults.unplugAfter = 400;  // in the middle of the dump
    ASSERT_NO_FATAL_FAILURE(Start("R12", options));
    WriteFile("old.ini", "the user's old file");
    const Played run = Play(QString("answer text %1/old.ini\n"
                                    "answer yes\n"
                                    "click btnFileSet\n"
                                    "click btnSaveModeAll\n"
                                    "wait 8000\n")
                                .arg(dir_.path()));
    EXPECT_EQ(run.status, ui::kScriptFailed) << "the message came without an answer queued";
    EXPECT_NE(
        run.Errors().find("MsgWnd saying: The processor stopped answering.\nNo file was written."),
        std::string::npos)
        << run.Errors();
    EXPECT_EQ(FileBytes("old.ini"), QByteArray("the user's old file"));
    // Apart from the untouched old.ini, the failed dump leaves nothing in dir_.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"old.ini"});
}

TEST_F(FilesWindowTest, ACancelledSaveWritesNoFile) {
    sim::SimBusOptions options;
    options.faults.slowMs = 5;  // a dump of several seconds
    ASSERT_NO_FATAL_FAILURE(Start("R12", options));
    const Played run = Play(QString("answer text %1/new.ini\n"
                                    "click btnFileSet\n"
                                    "click btnSaveModeAll\n"
                                    "wait 300\n"
                                    "expect-text tabFile 4\n"
                                    "click btnCancelPro\n")
                                .arg(dir_.path()));
    EXPECT_EQ(run.status, ui::kScriptFailed) << "the message came without an answer queued";
    EXPECT_NE(run.Errors().find("MsgWnd saying: The transfer was cancelled.\nNo file was written."),
              std::string::npos)
        << run.Errors();
    // Half a second gives any write still pending after the cancel time to show up before the file
    // is looked for.
    QTest::qWait(500);
    EXPECT_FALSE(QFile::exists(Path("new.ini")));
}

}  // namespace
}  // namespace korvel::test
