// The filter file button of the band table: an output exported as filter text and imported
// into another output gives it the same bands (and its link partner too); a refused file says
// why and changes nothing.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "core/model/q_table.h"
#include "eq_window_fixture.h"
#include "ui/base/language.h"
#include "ui/main/main_client_area.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

class EqFileButton : public EqWindowTest {
  protected:
    // Triggers the menu entry with the file dialog answered by path and the message box (if
    // any comes) answered with its text kept. One poll for the whole run, stopped at its end, so
    // nothing of this run is left to answer the windows of the next one.
    void Run(const QString& action, const QString& path) {
        ASSERT_NE(W(QStringLiteral("btnEqFile")), nullptr);
        QTimer poll;
        int dialogs = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                if (++dialogs > 1) {
                    ADD_FAILURE() << "the file dialog did not take " << path.toStdString();
                    dialog->reject();
                    return;
                }
                EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgEqFilterFile"));
                dialog->selectFile(path);
                // Typed as a user would: a listing of the folder still arriving from the last
                // dialog can otherwise replace what selectFile put in the name field.
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                static_cast<QDialog*>(dialog)->accept();
            } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
                shown = message->text();
                message->accept();
            }
        });
        poll.start(10);
        W<QAction>(action)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(dialogs, 1);
    }

    QTemporaryDir dir;
    QString shown;
};

TEST_F(EqFileButton, TheCornerButtonLeavesTheBandCaptionWhole) {
    auto* button = W(QStringLiteral("btnEqFile"));
    ASSERT_NE(button, nullptr);
    auto* caption = qobject_cast<QLabel*>(button->parentWidget());
    ASSERT_NE(caption, nullptr);
    for (int lang : {ui::kLangEnglish, ui::kLangChinese}) {
        SCOPED_TRACE(lang);
        ui::Language::Instance().UseForThisRun(lang);
        ui::TextTable::Instance().Apply(frame);
        area->RetranslateLists();
        QApplication::processEvents();
        // The caption's text stands at its right edge.
        const int textLeft = caption->contentsRect().right() + 1 -
                             caption->fontMetrics().horizontalAdvance(caption->text());
        EXPECT_LT(button->geometry().right(), textLeft) << caption->text().toStdString();
        EXPECT_TRUE(caption->rect().contains(button->geometry()));
    }
    ui::Language::Instance().UseForThisRun(ui::kLangEnglish);
    ui::TextTable::Instance().Apply(frame);
}

TEST_F(EqFileButton, AnExportedOutputImportedIntoAnotherGivesItTheSameBands) {
    for (int b = 1; b <= kBandCount; ++b) {
        Band(1, b).freq = static_cast<uint16_t>(30 + 500 * b);
        Band(1, b).gain = static_cast<uint16_t>(b * 9);
        Band(1, b).q = QTable()[b * 3];
        Band(1, b).qIndex = b * 3;
        Band(1, b).savedGain = Band(1, b).gain;
    }
    core.params.bridges[1] = true;  // outputs 3 and 4
    Refresh();
    const QString path = dir.filePath(QStringLiteral("ch1.txt"));
    Run(QStringLiteral("actEqExportApo"), path);
    ASSERT_TRUE(QFile::exists(path));

    Click(QStringLiteral("opt16ChSel3"));
    Run(QStringLiteral("actEqImport"), path);
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();  // nothing to report
    EXPECT_TRUE(SameBands(Out(3), Out(1)));
    EXPECT_TRUE(SameBands(Out(4), Out(1)));  // the bridge partner follows
    EXPECT_EQ(Text(QStringLiteral("edtBandFreq2")), QStringLiteral("1030"));
    EXPECT_EQ(Text(QStringLiteral("edtBandGain2")), QStringLiteral("13.2"));
}

TEST_F(EqFileButton, ARefusedFileSaysWhyAndChangesNothing) {
    const QString path = dir.filePath(QStringLiteral("bad.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Filter: ON PK Fc 100 Hz Gain -3 dB Q 1\nFilter: ON PK Fc 1k Hz Gain 2 dB Q 1\n");
    file.close();
    const OutputChannel before = Out(1);
    Run(QStringLiteral("actEqImport"), path);
    EXPECT_TRUE(shown.contains(QStringLiteral("line 2: '1k' is not a number")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nothing was imported.")));
    EXPECT_TRUE(SameBands(Out(1), before));
}

TEST_F(EqFileButton, SkippedFiltersAreReportedAfterTheBandsWereTaken) {
    const QString path = dir.filePath(QStringLiteral("shelf.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Filter 1: ON LS Fc 100 Hz Gain 3 dB\nFilter 2: ON PK Fc 1000 Hz Gain -4 dB Q 2\n");
    file.close();
    Run(QStringLiteral("actEqImport"), path);
    EXPECT_TRUE(shown.contains(QStringLiteral("line 1: LS filter skipped"))) << shown.toStdString();
    EXPECT_EQ(Band(1, 1).freq, 1000);
    EXPECT_EQ(Band(1, 1).gain, 190);
    EXPECT_EQ(Text(QStringLiteral("edtBandGain1")), QStringLiteral("-4.0"));
}

}  // namespace
}  // namespace korvel::test
