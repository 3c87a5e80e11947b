// Choosing the start language from the selection file and switching it at run time.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "frame_fixture.h"
#include "ui/base/language.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

using ui::Language;

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare the same here; QFile::exists is used where the two must be told apart.
QByteArray ReadSelectionFile() {
    QFile f(Language::SelectionFilePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parent directory is made first because the selection path may lie in a directory that does
// not exist yet; Truncate makes sure a shorter payload, such as the one-byte case, leaves no old
// byte behind. The ASSERT only returns from this helper, so the calling test goes on.
void WriteSelectionFile(QByteArray bytes) {
    QDir().mkpath(QFileInfo(Language::SelectionFilePath()).absolutePath());
    QFile f(Language::SelectionFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each test starts with no selection file and English as the language, and leaves the same state
// behind. The English literals the tests assert before switching depend on this.
class LanguageTest : public FrameTest {
  protected:
    void SetUp() override {
        QFile::remove(Language::SelectionFilePath());
        Language::Instance().UseForThisRun(ui::kLangEnglish);
        // The language is set before FrameTest::SetUp so the frame's widgets are built with
        // English texts.
        FrameTest::SetUp();
    }
    void TearDown() override {
        QFile::remove(Language::SelectionFilePath());
        Language::Instance().UseForThisRun(ui::kLangEnglish);
    }
};

// Windows that are already open, the frame and a message box, must take on the new texts when the
// language changes, and each switch rewrites the stored choice.
TEST_F(LanguageTest, SwitchReResolvesEveryOpenWindowBothWays) {
    Enter(3);
    frame->show();
    ui::CMsgWnd message("idsPcFileError", "idsPrompt", frame.get());
    message.show();
    auto* text = message.findChild<QLabel*>("labText");
    auto* sources = W<QComboBox>("comSrcSel");
    ASSERT_EQ(text->text(), "Failure. File mismatch,please rebuild the file!");
    ASSERT_EQ(Text("labUsbCon"), "USB Disconnected");

    // The Chinese texts are compared with what the text table returns, not with literals. So the
    // checks hold for any content of lan_cn.xml, as long as it differs from English and does not
    // fall back to the raw key.
    Language::Instance().SwitchLanguage(1);  // 简体中文
    EXPECT_EQ(ui::TextTable::Instance().fileName(), "lan_cn.xml");
    const QString cnDiscon = ui::Tr("idsUsbDiscon");
    EXPECT_NE(cnDiscon, "USB Disconnected");
    // A text that still starts with "ids" would be the lookup key handed back unresolved.
    EXPECT_FALSE(cnDiscon.startsWith("ids"));
    EXPECT_EQ(Text("labUsbCon"), cnDiscon);
    EXPECT_EQ(text->text(), ui::Tr("idsPcFileError"));
    EXPECT_EQ(message.findChild<QLabel*>("labTitle")->text(), ui::Tr("idsPrompt"));
    EXPECT_EQ(W<QAbstractButton>("btnMachineSel")->text(), ui::Tr("idsEnter"));
    EXPECT_EQ(sources->itemText(0), ui::Tr("idsSrcHigh"));
    // The second source item stays "AUX" in every language, so it is compared as a literal.
    EXPECT_EQ(sources->itemText(1), "AUX");
    EXPECT_EQ(ReadSelectionFile(), QByteArray("\x04\x08", 2));  // 2052

    // Index 2 is English as an explicit choice, unlike index 0, which follows the system language.
    Language::Instance().SwitchLanguage(2);  // English
    EXPECT_EQ(Text("labUsbCon"), "USB Disconnected");
    EXPECT_EQ(text->text(), "Failure. File mismatch,please rebuild the file!");
    EXPECT_EQ(sources->itemText(0), "High Level");
    EXPECT_EQ(ReadSelectionFile(), QByteArray("\x09\x04", 2));  // 1033
}

// The preset label is rebuilt only when the status timer handler runs. The test therefore calls
// OnStatusTimer again after the switch, before it checks the label.
TEST_F(LanguageTest, PresetLabelIsRebuiltInTheNewLanguage) {
    core.state.presetNamesComplete = true;
    core.params.presetIndex = 0;
    frame->OnStatusTimer();
    ASSERT_EQ(Text("labCurIndex"), "Preset(0) " + ui::Tr("idsDefault"));
    Language::Instance().SwitchLanguage(3);  // Deutsch
    frame->OnStatusTimer();
    EXPECT_EQ(Text("labCurIndex"), ui::Tr("idsPreset") + "(0) " + ui::Tr("idsDefault"));
    EXPECT_EQ(ui::TextTable::Instance().fileName(), "lan_deutsch.xml");
}

// Tooltips and the texts of the tuning buttons and of the menu action must follow the switch too.
// The width check makes sure the button was laid out again for its longer text.
TEST_F(LanguageTest, TheTuningControlsSpeakTheNewLanguage) {
    Enter(6);
    frame->show();
    auto* undo = W<QAbstractButton>("btnUndo");
    auto* ab = W<QAbstractButton>("btnAB");
    auto* copy = W<QAbstractButton>("btnCopyAB");
    auto* truth = W<QAbstractButton>("btnTrueResponse");
    // The action is not a direct widget, so it is looked up by its object name through the frame.
    auto* off = frame->findChild<QAction*>("actTrueResponseOff");
    ASSERT_NE(off, nullptr);
    ASSERT_EQ(undo->toolTip(), "Nothing to undo");
    ASSERT_EQ(truth->text(), "True");

    Language::Instance().SwitchLanguage(4);  // Français
    EXPECT_EQ(undo->toolTip(), ui::Tr("idsNothingToUndo"));
    EXPECT_EQ(ab->toolTip(), ui::Tr("idsAbHearingA"));
    EXPECT_EQ(copy->toolTip(), ui::Tr("idsAbCopyAToB"));
    EXPECT_EQ(truth->text(), ui::Tr("idsTrueResponse"));
    EXPECT_EQ(truth->toolTip(), ui::Tr("idsTrueResponseTip"));
    EXPECT_EQ(off->text(), ui::Tr("idsTrueResponseOff"));
    EXPECT_GE(truth->width(), truth->sizeHint().width()) << "the button fits its new text";
    EXPECT_NE(ab->toolTip(), "A/B compare (F9): A is playing. Click to hear B");
}

// Index 5 is stored like any other choice. Index 0 removes the file instead of writing one, and
// the id becomes the system language's own.
TEST_F(LanguageTest, ItalianIsStoredAndAutoDeletesTheFile) {
    Language::Instance().SwitchLanguage(5);
    EXPECT_EQ(ReadSelectionFile(), QByteArray("\x10\x04", 2));
    EXPECT_EQ(Language::Instance().langId(), ui::kLangItalian);
    Language::Instance().SwitchLanguage(0);
    EXPECT_FALSE(QFile::exists(Language::SelectionFilePath()));
    EXPECT_EQ(Language::Instance().index(), 0);
    EXPECT_EQ(Language::Instance().langId(), ui::SystemLanguageId());
}

TEST_F(LanguageTest, TheSelectionFileIsReplacedWholeNotRewrittenInPlace) {
    // Another name of the old file keeps its bytes: the new choice went to a new file renamed
    // over the old one, so a write that fails half-way never leaves a broken file.
    WriteSelectionFile(QByteArray("\x09\x04", 2));
    // A leftover name from an earlier run is removed first, since link() fails when the new name
    // already exists. The hard link shares the old file's data, so an in-place write would show up
    // through both names.
    const QString other = Language::SelectionFilePath() + ".link";
    QFile::remove(other);
    ASSERT_EQ(::link(QFile::encodeName(Language::SelectionFilePath()).constData(),
                     QFile::encodeName(other).constData()),
              0);
    Language::Instance().SwitchLanguage(3);  // Deutsch
    EXPECT_EQ(ReadSelectionFile(), QByteArray("\x07\x04", 2));
    QFile old(other);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("\x09\x04", 2));
    QFile::remove(other);
}

// Each row is a file content with the picker index and text file it must lead to. Two different
// contents both give index 1 and lan_cn.xml.
TEST_F(LanguageTest, StartLanguageComesFromTheSelectionFile) {
    struct Case {
        QByteArray bytes;
        int index;
        const char* file;
    };
    const Case cases[] = {{QByteArray("\x04\x08", 2), 1, "lan_cn.xml"},
                          {QByteArray("\x11\x04", 2), 1, "lan_cn.xml"},  // 1041: Chinese
                          {QByteArray("\x07\x04", 2), 3, "lan_deutsch.xml"},
                          {QByteArray("\x0C\x04", 2), 4, "lan_French.xml"},
                          {QByteArray("\x10\x04", 2), 5, "lan_Italian.xml"},
                          {QByteArray("\x09\x04", 2), 2, "lan_en.xml"}};
    // The file is overwritten before each row and read again by ChooseStartLanguage, so the rows
    // do not depend on each other. The file name labels any failure.
    for (const Case& c : cases) {
        WriteSelectionFile(c.bytes);
        Language::Instance().ChooseStartLanguage();
        EXPECT_EQ(Language::Instance().index(), c.index) << c.file;
        EXPECT_EQ(ui::TextTable::Instance().fileName(), c.file);
    }
    // No file (or a short one): the system language, index 0.
    WriteSelectionFile(QByteArray("\x09", 1));
    // A one-byte file is treated like no file: index 0 and the file of the system language.
    Language::Instance().ChooseStartLanguage();
    EXPECT_EQ(Language::Instance().index(), 0);
    EXPECT_EQ(ui::TextTable::Instance().fileName(), ui::LanguageFileName(ui::SystemLanguageId()));
}

// Fixed ids map to their text files, with two ids sharing lan_cn.xml. Indices 1 to 5 survive a
// round trip through their id. Index 0 is left out because it follows the system language rather
// than a fixed id.
TEST(LanguageMapping, IdsFilesAndIndices) {
    EXPECT_EQ(ui::LanguageFileName(1031), "lan_deutsch.xml");
    EXPECT_EQ(ui::LanguageFileName(1033), "lan_en.xml");
    EXPECT_EQ(ui::LanguageFileName(1036), "lan_French.xml");
    EXPECT_EQ(ui::LanguageFileName(1040), "lan_Italian.xml");
    EXPECT_EQ(ui::LanguageFileName(2052), "lan_cn.xml");
    EXPECT_EQ(ui::LanguageFileName(1041), "lan_cn.xml");
    for (int index = 1; index <= 5; ++index)
        EXPECT_EQ(ui::LanguageIndexForId(ui::LanguageIdForIndex(index)), index);
}

}  // namespace
}  // namespace korvel::test
