// Choosing the output being edited, outputs shown tied to it, and renaming an output by a
// double click on its selector.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "core/protocol/protocol_codes.h"
#include "eq_window_fixture.h"
#include "ui/graph/spectrum.h"
#include "ui/main/channel_selector.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

using ChannelSelection = EqWindowTest;

// Finds the selector of output n, counted from 1, on the page set whose key is given, so "16" and
// 4 look up opt16ChSel4; findChild gives null when no such control exists.
ui::ChannelSelector* Selector(EqWindowTest& t, const char* key, int n) {
    return t.frame->findChild<ui::ChannelSelector*>(QString("opt%1ChSel%2").arg(key).arg(n));
}

// Band, Out and the selector names count outputs from 1, while selectedOutput and the graph's
// channel count from 0, so clicking selector 4 yields 3. Gain code 185 is shown as -3.5 dB.
TEST_F(ChannelSelection, AClickSelectsTheOutputAndShowsItsValues) {
    Band(4, 10).gain = 185;
    Out(4).hpf = {kBessel, 95, 2};
    Refresh();
    Click(Selector(*this, "16", 4));
    EXPECT_EQ(core.params.selectedOutput, 3);
    EXPECT_EQ(Text("edtBandGain10"), "-3.5");
    EXPECT_EQ(Text("edtHpfFreq"), "95");
    EXPECT_EQ(Graph().CurrentChannel(), 3);
    EXPECT_TRUE(Selector(*this, "16", 4)->isChecked());
    EXPECT_TRUE(Selector(*this, "16", 4)->isCurrent());
    EXPECT_FALSE(Selector(*this, "16", 1)->isChecked());

    // Clicking the selected output again keeps it selected.
    Click(Selector(*this, "16", 4));
    EXPECT_TRUE(Selector(*this, "16", 4)->isChecked());
    EXPECT_EQ(core.params.selectedOutput, 3);
}

// bridges[i] pairs outputs 2i+1 and 2i+2, so index 1 ties outputs 3 and 4. Both halves show
// checked but only the clicked one is current, and clicking the partner moves the current mark
// while both stay checked.
TEST_F(ChannelSelection, ABridgedPartnerIsShownTiedAndTheClickedOneCurrent) {
    core.params.bridges[1] = true;  // outputs 3 and 4
    Refresh();
    Click(Selector(*this, "16", 3));
    EXPECT_TRUE(Selector(*this, "16", 3)->isChecked());
    EXPECT_TRUE(Selector(*this, "16", 3)->isCurrent());
    EXPECT_TRUE(Selector(*this, "16", 4)->isChecked());
    EXPECT_FALSE(Selector(*this, "16", 4)->isCurrent());
    // Output 5 lies outside the pair, so it stays unchecked.
    EXPECT_FALSE(Selector(*this, "16", 5)->isChecked());
    Click(Selector(*this, "16", 4));
    EXPECT_TRUE(Selector(*this, "16", 4)->isCurrent());
    EXPECT_FALSE(Selector(*this, "16", 3)->isCurrent());
    EXPECT_TRUE(Selector(*this, "16", 3)->isChecked());
}

// EnterModel(9) switches to the 14-output page set, whose selectors use the key "14".
TEST_F(ChannelSelection, LinkedOutputsBeyondTenAreTiedOnTheFourteenOutputModel) {
    EnterModel(9);
    // Bit k of the mask marks output k+1: bits 10 to 13 and bit 0 give outputs 11 to 14 and output
    // 1.
    core.params.linkGroups[10] = (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13) | 1u;
    Refresh();
    Click(Selector(*this, "14", 12));
    for (int n : {1, 11, 12, 13, 14})
        EXPECT_TRUE(Selector(*this, "14", n)->isChecked()) << n;
    // Outputs 2 and 10 neighbour members but are not in the mask, so they must not be shown tied.
    for (int n : {2, 10})
        EXPECT_FALSE(Selector(*this, "14", n)->isChecked()) << n;
    EXPECT_TRUE(Selector(*this, "14", 12)->isCurrent());
    // A typed value goes to every member.
    TypeAndEnter("edtBandGain1", "-1");
    // -1 dB is stored as code 160 on every member; output 2, outside the group, keeps the flat
    // code.
    for (int n : {1, 11, 12, 13, 14})
        EXPECT_EQ(Band(n, 1).gain, 160) << n;
    EXPECT_EQ(Band(2, 1).gain, kGainFlat);
}

TEST_F(ChannelSelection, ADoubleClickRenamesTheOutputAndSendsTheName) {
    QString shown;
    // The handler runs on the rename dialog once it opens modally: it records the text offered
    // first, replaces it by selecting all and typing, then confirms with Return.
    WhenModal([&shown](QWidget* w) {
        auto* entry = w->findChild<QLineEdit*>("edtNewChName");
        shown = entry->text();
        entry->selectAll();
        QTest::keyClicks(entry, "Sub L");
        QTest::keyClick(entry, Qt::Key_Return);
    });
    // The double click also selects the output, so selector 7 makes selectedOutput 6.
    DoubleClick(Selector(*this, "16", 7));
    EXPECT_EQ(shown, "CH7");
    EXPECT_EQ(core.params.selectedOutput, 6);
    EXPECT_EQ(ChannelDisplayName(core.params, 6), "Sub L");
    EXPECT_EQ(Selector(*this, "16", 7)->text(), "Sub L");
    // The selector must not be left pressed after the dialog took the mouse release.
    EXPECT_FALSE(Selector(*this, "16", 7)->isDown());
    ASSERT_EQ(link.sent.size(), 1u);
    // A single message: the command code, the output index counted from 0, then the name bytes,
    // zero-padded to 22 bytes in all.
    Payload expected = {Code(Command::ChannelName), 6, 'S', 'u', 'b', ' ', 'L'};
    expected.resize(22, 0);
    EXPECT_EQ(link.sent[0], expected);
    // Once the host window is active again, focus is expected on labMachineName rather than back
    // on the selector.
    ActivateHost();
    EXPECT_EQ(Focused(), W("labMachineName"));
}

TEST_F(ChannelSelection, ACancelledRenameChangesNothingAndSendsNothing) {
    SetNameText(Out(2).name, "Door R");
    Refresh();
    // Text typed before closing with closebtn is discarded: the stored name, the caption and the
    // link all stay as they were.
    WhenModal([](QWidget* w) {
        w->findChild<QLineEdit*>("edtNewChName")->setText("Other");
        w->findChild<QAbstractButton*>("closebtn")->click();
    });
    DoubleClick(Selector(*this, "16", 2));
    EXPECT_EQ(ChannelDisplayName(core.params, 1), "Door R");
    EXPECT_EQ(Selector(*this, "16", 2)->text(), "Door R");
    EXPECT_TRUE(link.sent.empty());
}

// Clearing the entry and confirming stores the default "CH5" and still sends one message, whose
// byte at index 2, the first name byte after code and index, is 'C'.
TEST_F(ChannelSelection, AnEmptyNameFallsBackToTheDefaultName) {
    SetNameText(Out(5).name, "Tweeter");
    Refresh();
    WhenModal([](QWidget* w) {
        w->findChild<QLineEdit*>("edtNewChName")->clear();
        w->findChild<QAbstractButton*>("btnOk")->click();
    });
    DoubleClick(Selector(*this, "16", 5));
    EXPECT_EQ(NameText(Out(5).name), "CH5");
    EXPECT_EQ(Selector(*this, "16", 5)->text(), "CH5");
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0][2], 'C');
}

TEST_F(ChannelSelection, ANameTheProcessorCannotHoldIsRefusedAndChangesNothing) {
    SetNameText(Out(3).name, "Door L");
    Refresh();
    // Each typed name holds characters the processor's name encoding cannot store.
    for (const char* typed : {"低音", "Ωmega"}) {
        QString told;
        WhenModal([&told, typed](QWidget* w) {
            // The inner handler is registered before Return is pressed, so it catches the message
            // box that the refused name opens over the dialog, records its text and dismisses it.
            WhenModal([&told](QWidget* message) {
                if (auto* text = message->findChild<QLabel*>("labText"))
                    told = text->text();
                message->findChild<QAbstractButton*>("btnOk")->click();
            });
            auto* entry = w->findChild<QLineEdit*>("edtNewChName");
            entry->setText(QString::fromUtf8(typed));
            QTest::keyClick(entry, Qt::Key_Return);
        });
        DoubleClick(Selector(*this, "16", 3));
        EXPECT_EQ(told, ui::Tr("idsNameNotEncodable")) << typed;
        EXPECT_EQ(NameText(Out(3).name), "Door L") << typed;
        EXPECT_EQ(Selector(*this, "16", 3)->text(), "Door L") << typed;
        // A refused name sends nothing and leaves "Door L" both stored and shown.
        EXPECT_TRUE(link.sent.empty()) << typed;
    }
}

}  // namespace
}  // namespace korvel::test
