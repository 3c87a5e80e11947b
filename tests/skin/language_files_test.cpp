// Checks the five language files of the skin: each is well-formed UTF-8 XML with root Res,
// holds exactly the same text ids in the same order, gives every id a text, keeps the %s
// placeholders of the English text, and the English file carries the console's own texts.

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every language file holds these ids, in this order.
const QStringList kExpectedIds = QString(R"(
idsUsbConnected idsUsbDiscon idsSrc idsSrcHigh idsSrcHL idsSrcLow idsSrcBt idsSrcOpt idsSrcCoa
idsHighLevelMixer idsPreset idsId idsBandFreq idsBandQ idsBandGain idsBandBypass idsEqPara
idsEqG idsRstEq idsRestoreEq idsBypassEq idsFileSet idsInVol idsSubSet idsAutoDelay
idsDelayGroup idsSysVol idsHpf idsLpf idsFilterType idsFilterSlope idsButterworth idsBessel
idsLinkwitz idsOff idsBridging idsInChHigh1 idsInChHigh2 idsInChHigh3 idsInChHigh4 idsInChHigh5
idsInChHigh6 idsInChHigh7 idsInChHigh8 idsInChHigh9 idsInChHigh10 idsInChHigh11 idsInChHigh12
idsInChLow1 idsInChLow2 idsInChLow3 idsInChLow4 idsInChLow5 idsInChLow6 idsInChHL1 idsInChHL2
idsInChHL3 idsInChHL4 idsInChHL5 idsInChHL6 idsInChHL7 idsInChHL8 idsInChHL9 idsInChHL10
idsInChHL11 idsInChHL12 idsInChAUX1 idsInChAUX2 idsInChAUX3 idsInChAUX4 idsInChOptL idsInChOptR
idsInChCoaL idsInChCoaR idsInChBtL idsInChBtR idsPhaseP idsPhaseN idsLink idsDelay idsDlyMs
idsDlyCm idsDlyIn idsEnter idsSetup idsHLMVol idsLan idsAuto idsNoSigMute idsAmpStb idsUpdata
idsFactoryReset idsAbout idsFileManage idsLoadFileFromDsp idsSaveFileToDsp idsDelectDspFile
idsLoadFileFromPc idsSaveFileToPc idsLoadModeAll idsSaveModeAll idsSubChSel idsOk idsCancel
idsDelayCale idsUint idsReset idsCalculat idsInputVol idsInOut idsDlyGroup idsSelCh idsCustom
idsNewChName idsDelayMs idsDelayCm idsDelayIn idsPrompt idsMsgLink idsMsgBridge idsLinkFail
idsRstEqSingle idsRstEqAll idsName idsDefault idsAll idsPleaseCheck idsIsDelDsp idsSuccess
idsPcFileError idsBack idsAllSound idsSave idsUpdataFileErr idsUpdataCheckErr idsUpdateLoad
idsPleaseWait idsFactRstWar idsSwVer idsFwVer idsMdVer idsLoadFail idsImportUpgrade
idsUpdataAbandoned idsNoRestart idsBackupAsk idsBackupRunning idsBackupSaved
idsBackupFailed idsChangesLost idsFilterTxt idsFilterIni idsPresetFileName
idsDeviceFileName idsTransferStalled idsTransferCancelled idsSaveAllIncomplete
idsLoadAllIncomplete idsFileWriteError idsNameNotEncodable idsNoProcessor idsNoAccess
idsCannotOpen idsHidFailed
idsUndoEdit idsRedoEdit idsNothingToUndo idsNothingToRedo idsUndoCleared
idsTrueResponse idsTrueResponseTip idsTrueResponseOff idsTrueResponseCurrent
idsTrueResponseOverlays idsEqFileTip idsEqImport idsEqExportApo idsEqExportRew idsEqFileFilter
idsEqFileUnreadable idsEqFileTooLong idsEqImportRefused idsNothingImported idsEqImportNotes
idsEqExportTitle idsEqFileNotWritten idsAbHearingA idsAbHearingB idsAbCopyAToB idsAbCopyBToA
idsAbResetRead idsAbResetModel idsWritingChanges idsCloseNow idsChangesAbandoned
idsMeasure idsMeasureTip idsMeasureLoad idsTargetFlat idsTargetHouse idsTargetFile idsMeasureFit
idsMeasureClear idsMeasureShift idsMeasureFileFilter idsMeasureNothingLoaded idsHouseTitle
idsHouseGain idsHouseCorner idsHouseSlope idsDbPerOctave idsHouseLimits idsFitTitle idsFitBands
idsFitLow idsFitHigh idsFitBoost idsFitRun idsFitApply idsFitRunning idsFitDone idsFitChanged
idsFitBadEntries idsFitNoRange idsFitResult
)")
                                     .simplified()
                                     .split(' ');

// The English texts that the console shows word for word (odd spelling included).
const std::vector<std::pair<QString, QString>> kEnglishTexts = {
    {"idsMsgLink", QString::fromUtf8("Are you sure to copy %s setting of EQ and Filter to %s？")},
    {"idsMsgBridge", "Are you sure you want to set %s and %s to bridge mode?"},
    {"idsLinkFail",
     "Link failed! This channel may be configured and connected with a tweeter to prevent damage "
     "to the tweeter. Please confirm and disconnect the speaker and adjust the cut frequency "
     "parameters before operation."},
    {"idsSubChSel", "Please select channel(Up to 4 channels)"},
    {"idsNewChName", "Please enter the name you need."},
    {"idsIsDelDsp", "Do you delect the selected sound from device?"},
    {"idsPcFileError", "Failure. File mismatch,please rebuild the file!"},
    {"idsUpdataFileErr", "Error file, upgrade failed!"},
    {"idsUpdataCheckErr", "Error checksum, upgrade failed!"},
    {"idsUpdateLoad", "Loading, please do not disconnect or turn off the DSP power."},
    {"idsPleaseWait", "Please wait, thank you!"},
    {"idsFactRstWar", "This operation will restore factory settings!"},
    {"idsAmpStb", "Power Save(30S-600S):"},
    {"idsPleaseCheck", "Please Check!"},
    {"idsSuccess", "SUCCESS"},
    {"idsLoadFail", "Load Failed"},
    {"idsHpf", "Highpass"},
    {"idsBridging", "BTL"},
    {"idsPhaseN", QString::fromUtf8("180°")},
    {"idsInChOptL", "Opt-L"},
    {"idsPrompt", "Prompt"},
    // The preset label reads 'Preset(3) name', built from this text.
    {"idsPreset", "Preset"},
    {"idsFileManage", "Preset Manager"},
    {"idsImportUpgrade", "Please import the upgrade file."},
};

// Every skin language file runs the common tests; kTranslatedFiles is the same list without
// lan_en.xml, which is the reference the translations are compared against.
const char* const kLanguageFiles[] = {"lan_cn.xml", "lan_en.xml", "lan_deutsch.xml",
                                      "lan_French.xml", "lan_Italian.xml"};
const char* const kTranslatedFiles[] = {"lan_cn.xml", "lan_deutsch.xml", "lan_French.xml",
                                        "lan_Italian.xml"};

// Test names use the file name up to its first dot, so "lan_cn.xml" gives "lan_cn", keeping the
// dot out of the gtest name.
std::string FileName(const testing::TestParamInfo<const char*>& info) {
    const std::string name = info.param;
    return name.substr(0, name.find('.'));
}

// ids and values are parallel lists: index i of both comes from the same Text element, in file
// order.
struct LanguageFile {
    QString error;  // empty when the file was read completely
    QString root;
    QString encoding;
    QStringList ids;
    QStringList values;

    // Finds the first matching id; an absent id gives a null QString, which PlaceholderCount
    // treats as holding no placeholders.
    QString ValueOf(const QString& id) const {
        const qsizetype at = ids.indexOf(id);
        return at < 0 ? QString() : values[at];
    }
};

// The first start element becomes the root whatever its name; each later start element must be a
// Text with both id and value, and anything else stops reading with its own error. End elements
// and text content are ignored, and Text nesting is not checked.
LanguageFile ReadLanguageFile(const QString& path) {
    LanguageFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.error = "cannot open " + path;
        return file;
    }
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartDocument()) {
            // documentEncoding is empty when the declaration names no encoding, and the UTF-8 test
            // then fails.
            file.encoding = xml.documentEncoding().toString();
        } else if (xml.isStartElement()) {
            if (file.root.isEmpty()) {
                file.root = xml.name().toString();
            } else if (xml.name() == QLatin1String("Text")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                if (!attributes.hasAttribute("id") || !attributes.hasAttribute("value")) {
                    file.error =
                        QString("Text without id or value at line %1").arg(xml.lineNumber());
                    return file;
                }
                file.ids << attributes.value("id").toString();
                file.values << attributes.value("value").toString();
            } else {
                file.error = "unexpected element " + xml.name().toString();
                return file;
            }
        }
    }
    // The reader's own errors, such as an unescaped & or a document cut short, end the loop
    // through atEnd and are reported here with their line number.
    if (xml.hasError()) {
        file.error = QString("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    }
    return file;
}

QString SkinPath(const char* name) {
    return QString(KORVEL_SKIN_DIR) + "/" + name;
}

// The number of %s (and Qt's %1) placeholders in a text, or -1 when it holds a stray %.
int PlaceholderCount(const QString& text) {
    // Each % must be followed by 's' or a digit, and that follower is skipped: "%s and %s" counts
    // 2, "%1" counts 1, "%12" counts 1, and "50%" or "%%" give -1.
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        if (i + 1 >= text.size() || (text[i + 1] != 's' && !text[i + 1].isDigit())) {
            return -1;
        }
        ++count;
        ++i;
    }
    return count;
}

// Each test reads its file once in SetUp, and the ASSERT there ends the test before its body when
// reading failed.
class LanguageFileTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        file_ = ReadLanguageFile(SkinPath(GetParam()));
        ASSERT_TRUE(file_.error.isEmpty()) << file_.error.toStdString();
    }
    LanguageFile file_;
};

TEST_P(LanguageFileTest, IsUtf8XmlWithRootRes) {
    EXPECT_EQ(file_.root, "Res");
    // toUpper lets a declaration written "utf-8" pass as well.
    EXPECT_EQ(file_.encoding.toUpper(), "UTF-8");
}

TEST_P(LanguageFileTest, HoldsEveryIdOnceInOrder) {
    // The specified ids, the console's own, and those of the tuning additions (undo and redo,
    // true response, filter files, A/B compare, the writes waited for on closing, measurements
    // and the equaliser fit).
    ASSERT_EQ(kExpectedIds.size(), 142 + 22 + 28 + 3 + 30);
    EXPECT_EQ(file_.ids.size(), kExpectedIds.size());
    for (qsizetype i = 0; i < kExpectedIds.size(); ++i) {
        // A short file shows "(missing)" at the first absent position, and ASSERT stops at the
        // first mismatch, so one shifted id reports once instead of at every later position.
        const QString found = i < file_.ids.size() ? file_.ids[i] : QString("(missing)");
        ASSERT_EQ(found, kExpectedIds[i]) << "position " << i;
    }
}

TEST_P(LanguageFileTest, EveryTextIsShownTrimmedAndResolved) {
    for (qsizetype i = 0; i < file_.ids.size(); ++i) {
        const QString& value = file_.values[i];
        const std::string id = file_.ids[i].toStdString();
        // A value of only spaces fails here, and the next check also rejects leading or trailing
        // spaces around real text.
        EXPECT_FALSE(value.trimmed().isEmpty()) << id;
        EXPECT_EQ(value, value.trimmed()) << id;
        // A value starting with "ids" would be looked up again instead of shown.
        EXPECT_FALSE(value.startsWith("ids")) << id;
    }
}

// Only counts are compared, not kinds or positions, so "%1" in one file matches "%s" in English.
TEST_P(LanguageFileTest, KeepsThePlaceholdersOfEnglish) {
    const LanguageFile english = ReadLanguageFile(SkinPath("lan_en.xml"));
    ASSERT_TRUE(english.error.isEmpty()) << english.error.toStdString();
    for (qsizetype i = 0; i < file_.ids.size(); ++i) {
        const QString& id = file_.ids[i];
        const int count = PlaceholderCount(file_.values[i]);
        EXPECT_GE(count, 0) << id.toStdString() << ": stray %";
        EXPECT_EQ(count, PlaceholderCount(english.ValueOf(id))) << id.toStdString();
    }
    // These two texts must hold exactly two placeholders in every file, not just as many as
    // English.
    EXPECT_EQ(PlaceholderCount(file_.ValueOf("idsMsgLink")), 2);
    EXPECT_EQ(PlaceholderCount(file_.ValueOf("idsMsgBridge")), 2);
}

// The files other than English must not carry English sentences over.
class TranslatedFileTest : public LanguageFileTest {};

// The test reuses the base SetUp, but as its own fixture it runs only on the files in
// kTranslatedFiles.
TEST_P(TranslatedFileTest, TranslatesTheMessages) {
    const LanguageFile english = ReadLanguageFile(SkinPath("lan_en.xml"));
    ASSERT_TRUE(english.error.isEmpty()) << english.error.toStdString();
    for (const char* id :
         {"idsMsgLink", "idsMsgBridge", "idsLinkFail", "idsSubChSel", "idsNewChName", "idsIsDelDsp",
          "idsPcFileError", "idsUpdateLoad", "idsFactRstWar", "idsCancel", "idsSetup", "idsBack",
          "idsUndoCleared", "idsTrueResponseTip", "idsEqFileTip", "idsNothingImported",
          "idsAbHearingA", "idsAbCopyAToB", "idsAbResetRead"}) {
        // An id absent from both files gives two null strings, which compare equal and so fail
        // this check too.
        EXPECT_NE(file_.ValueOf(id), english.ValueOf(id)) << id << " is left in English";
    }
}

// Every TEST_P of LanguageFileTest runs once for each of the five files.
INSTANTIATE_TEST_SUITE_P(Skin, LanguageFileTest, testing::ValuesIn(kLanguageFiles), FileName);
INSTANTIATE_TEST_SUITE_P(Skin, TranslatedFileTest, testing::ValuesIn(kTranslatedFiles), FileName);

// The comparison is exact, including the full-width question mark and the degree sign built with
// fromUtf8.
TEST(EnglishLanguageFile, ShowsTheConsoleTextsVerbatim) {
    const LanguageFile english = ReadLanguageFile(SkinPath("lan_en.xml"));
    ASSERT_TRUE(english.error.isEmpty()) << english.error.toStdString();
    for (const auto& [id, text] : kEnglishTexts) {
        EXPECT_EQ(english.ValueOf(id), text) << id.toStdString();
    }
}

TEST(LanguageFileReader, ReportsBrokenFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first two inputs fail through the reader's own error check after the loop, the third
    // through the missing-value check inside it.
    const std::pair<const char*, const char*> cases[] = {
        {"truncated.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Res>\n"
         "  <Text id=\"idsOk\" value=\"OK\"/>\n"},
        {"unescaped.xml", "<Res><Text id=\"idsOk\" value=\"A & B\"/></Res>"},
        {"novalue.xml", "<Res><Text id=\"idsOk\"/></Res>"},
    };
    for (const auto& [name, content] : cases) {
        QFile out(dir.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // write with a C string writes up to its terminating zero, not including it.
        out.write(content);
        // Closing before reading makes sure the content has reached the file that ReadLanguageFile
        // opens.
        out.close();
        EXPECT_FALSE(ReadLanguageFile(out.fileName()).error.isEmpty()) << name;
    }
}

}  // namespace
