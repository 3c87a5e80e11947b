// The app bar: source list per model, the source command, high-level mixing, connection and
// preset labels; and the tool buttons that depend on the firmware.

#include <QPalette>

#include "core/protocol/commands.h"
#include "frame_fixture.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

using ui::Tr;

// Collects every item's text, in list order, so a whole list can be compared with one expectation.
QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A user's choice of item i: what the list does when its item is clicked or a key chooses it.
void Pick(QComboBox* box, int i) {
    box->setCurrentIndex(i);
    // setCurrentIndex alone never emits activated, since Qt emits that signal only for a user's
    // choice. The explicit emit is what reaches the code that sends the source command.
    // AnItemSelectedByTheProgramNeverSends depends on that split.
    emit box->activated(i);
}

// Expected item texts for the given ids, each run through the text table's Resolve, in the order
// given.
QStringList Resolved(std::initializer_list<const char*> ids) {
    QStringList out;
    for (const char* id : ids)
        out << ui::TextTable::Instance().Resolve(id);
    return out;
}

// modelIndex and storedCode are set before the refresh. shownIndex is the item the list must show
// afterwards. codeAfter is what core.params.source must hold afterwards.
struct SourceCase {
    int modelIndex;
    int storedCode;
    int shownIndex;
    int codeAfter;
    bool sends;  // the source command goes out at once (with codeAfter)
};

class SourceListTest : public FrameTest, public ::testing::WithParamInterface<SourceCase> {};

// Example: {0, 5, 0, 1, false} means model 0 has no item for code 5, so item 0 is shown, the
// stored code becomes 1 and nothing is sent. {1, 4, 3, 5, true} means item 3 is shown and the code
// becomes 5, sent at once as SelectSource(5).
TEST_P(SourceListTest, RebuildSelectsCorrectsAndSendsOnlyForCodeFour) {
    const SourceCase& c = GetParam();
    core.params.modelIndex = c.modelIndex;
    core.params.source = static_cast<uint8_t>(c.storedCode);
    // Cleared so only what RefreshAll sends is counted.
    link.sent.clear();
    frame->RefreshAll();
    auto* box = W<QComboBox>("comSrcSel");
    EXPECT_EQ(box->currentIndex(), c.shownIndex);
    EXPECT_EQ(core.params.source, c.codeAfter);
    if (c.sends) {
        ASSERT_EQ(link.sent.size(), 1u);
        EXPECT_EQ(link.sent[0], cmd::SelectSource(static_cast<uint8_t>(c.codeAfter)));
    } else {
        EXPECT_TRUE(link.sent.empty());
    }
}

// A stored 4 on models 1, 3, 4, 12 and 13 becomes code 5 on item 3 with a send. On models 0, 2 and
// 10 it falls back to item 0 and code 1 without a send.
INSTANTIATE_TEST_SUITE_P(
    EveryModel, SourceListTest,
    ::testing::Values(SourceCase{0, 1, 0, 1, false}, SourceCase{0, 3, 2, 3, false},
                      SourceCase{0, 5, 0, 1, false}, SourceCase{0, 4, 0, 1, false},
                      SourceCase{1, 5, 3, 5, false}, SourceCase{1, 8, 0, 1, false},
                      SourceCase{1, 4, 3, 5, true}, SourceCase{3, 4, 3, 5, true},
                      SourceCase{4, 4, 3, 5, true}, SourceCase{12, 4, 3, 5, true},
                      SourceCase{13, 4, 3, 5, true}, SourceCase{13, 7, 0, 1, false},
                      SourceCase{2, 8, 5, 8, false}, SourceCase{2, 7, 4, 7, false},
                      SourceCase{2, 5, 3, 5, false}, SourceCase{2, 4, 0, 1, false},
                      SourceCase{2, 6, 0, 1, false}, SourceCase{10, 5, 3, 5, false},
                      SourceCase{10, 4, 0, 1, false}, SourceCase{10, 7, 0, 1, false},
                      SourceCase{10, 2, 1, 2, false}));

TEST_F(FrameTest, SourceItemsFollowTheModel) {
    auto* box = W<QComboBox>("comSrcSel");
    const std::pair<int, QStringList> lists[] = {
        {0, Resolved({"idsSrcHigh", "AUX", "idsSrcBt"})},
        {1, Resolved({"idsSrcHL", "AUX", "idsSrcBt", "idsSrcOpt"})},
        {10, Resolved({"idsSrcHL", "AUX", "idsSrcBt", "idsSrcOpt"})},
        {13, Resolved({"idsSrcHL", "AUX", "idsSrcBt", "idsSrcOpt"})},
        {3, Resolved({"idsSrcHigh", "AUX", "idsSrcBt", "idsSrcOpt"})},
        {4, Resolved({"idsSrcHigh", "AUX", "idsSrcBt", "idsSrcOpt"})},
        {12, Resolved({"idsSrcHigh", "AUX", "idsSrcBt", "idsSrcOpt"})},
        {2, Resolved({"idsSrcHigh", "AUX", "idsSrcBt", "idsSrcOpt", "idsSrcLow", "idsSrcCoa"})}};
    // One RefreshAll per model rebuilds the list, which is then compared whole, so order and count
    // both matter.
    for (const auto& [model, items] : lists) {
        core.params.modelIndex = model;
        frame->RefreshAll();
        EXPECT_EQ(Items(box), items) << "model " << model;
    }
    // Checked against a literal so an id left unresolved would fail.
    EXPECT_EQ(box->itemText(0), "High Level");  // English texts, not ids
}

TEST_F(FrameTest, PickingASourceSendsItsCodeOnce) {
    Enter(3);  // 12 outputs: six sources
    auto* box = W<QComboBox>("comSrcSel");
    link.sent.clear();
    // The second pick of the same item must not send again, so one payload is expected.
    Pick(box, 3);
    Pick(box, 3);
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0], cmd::SelectSource(5));
    // Item 5 carries code 8: items map to codes through the model's list, not by their position.
    Pick(box, 5);
    EXPECT_EQ(core.params.source, 8);
    EXPECT_EQ(link.sent.back(), cmd::SelectSource(8));

    Enter(6);  // R12: optical is code 5 as well
    link.sent.clear();
    Pick(box, 2);
    EXPECT_EQ(link.sent, std::vector<Payload>{cmd::SelectSource(3)});
}

TEST_F(FrameTest, AnItemSelectedByTheProgramNeverSends) {
    Enter(3);  // QT12
    auto* box = W<QComboBox>("comSrcSel");
    link.sent.clear();
    // The processor reports codes again and again, some the list cannot show: High is shown
    // for those and nothing goes out.
    for (uint8_t code : {4, 6, 5, 9, 1, 7}) {
        core.params.source = code;
        frame->OnStatusTimer();
        frame->RefreshAll();
        core.params.source = code;
        frame->OnStatusTimer();
    }
    EXPECT_TRUE(link.sent.empty());
    // A selection made by the program alone, with no activated signal.
    box->setCurrentIndex(2);
    EXPECT_TRUE(link.sent.empty()) << "only a user's pick sends";
}

TEST_F(FrameTest, StatusTimerShowsAnImpossibleCodeAsHighWithoutSending) {
    // option is the picker option passed to Enter, not a modelIndex. In sent, a 0 means no command
    // is expected.
    const struct {
        int option;
        uint8_t code;
        int shown;
        uint8_t sent;  // 0: nothing
    } cases[] = {{3, 4, 0, 0},
                 {3, 6, 0, 0},
                 {6, 4, 0, 0},
                 {6, 7, 0, 0},
                 {1, 8, 0, 0},
                 // A stored 4 on the optical item's models: the one specified exception.
                 {1, 4, 3, 5},
                 {2, 4, 3, 5},
                 {10, 4, 3, 5},
                 {8, 4, 3, 5},
                 {9, 4, 3, 5}};
    auto* box = W<QComboBox>("comSrcSel");
    for (const auto& c : cases) {
        Enter(c.option);
        // Code 2 is applied first so the next tick sees a change to c.code. The sends from that
        // first tick are then cleared.
        core.params.source = 2;
        frame->OnStatusTimer();
        link.sent.clear();
        core.params.source = c.code;
        frame->OnStatusTimer();
        EXPECT_EQ(box->currentIndex(), c.shown) << "option " << c.option << " code " << +c.code;
        if (c.sent == 0) {
            EXPECT_TRUE(link.sent.empty()) << "option " << c.option << " code " << +c.code;
            // Where nothing is sent, the unknown code stays stored rather than being corrected to
            // High.
            EXPECT_EQ(core.params.source, c.code) << "the processor's code is kept";
        } else {
            EXPECT_EQ(link.sent, std::vector<Payload>{cmd::SelectSource(c.sent)})
                << "option " << c.option;
        }
    }
}

// The shown item is the current index, yet picking it must still send. This is because the stored
// code (8) differs from the item's code (1). The single-send rule in
// PickingASourceSendsItsCodeOnce therefore follows the stored code.
TEST_F(FrameTest, PickingTheShownItemSendsWhenTheProcessorHoldsAnotherCode) {
    Enter(1);  // R6: no item for code 8, High/Low is shown for it
    auto* box = W<QComboBox>("comSrcSel");
    core.params.source = 8;
    frame->OnStatusTimer();
    ASSERT_EQ(box->currentIndex(), 0);
    link.sent.clear();
    Pick(box, 0);
    EXPECT_EQ(link.sent, std::vector<Payload>{cmd::SelectSource(1)});
    EXPECT_EQ(core.params.source, 1);
}

// On option 3, code 7 shows item 4 and code 2 shows item 1. A change that comes from the device is
// shown but never echoed back.
TEST_F(FrameTest, StatusTimerFollowsASourceChangedByTheDevice) {
    Enter(3);
    auto* box = W<QComboBox>("comSrcSel");
    link.sent.clear();
    core.params.source = 7;
    frame->OnStatusTimer();
    EXPECT_EQ(box->currentIndex(), 4);
    core.params.source = 2;
    frame->OnStatusTimer();
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(FrameTest, HighLevelMixingRowFollowsModelAndSource) {
    auto* row = W<QWidget>("horHLMixer");
    auto* option = W<QAbstractButton>("optHLMixer");
    auto* button = W<QAbstractButton>("btnHLMixer");
    core.params.highLevelMixEnabled = true;
    core.params.modelIndex = 0;

    core.params.source = 2;  // AUX on the 6-output model: hidden
    frame->RefreshAll();
    EXPECT_TRUE(row->isHidden());

    core.params.source = 3;  // Bluetooth: shown, enabled, shows the switch
    frame->RefreshAll();
    EXPECT_FALSE(row->isHidden());
    EXPECT_TRUE(row->isEnabled());
    EXPECT_TRUE(option->isChecked());
    // The option clears the flag and the button sets it again. Both controls write
    // highLevelMixEnabled.
    option->click();
    EXPECT_FALSE(core.params.highLevelMixEnabled);
    button->click();
    EXPECT_TRUE(core.params.highLevelMixEnabled);
    EXPECT_TRUE(option->isChecked());

    // The option shows unchecked while the row is disabled, but the stored flag is left set.
    core.params.source = 1;  // High: shown, disabled, unselected; the switch stays
    frame->RefreshAll();
    EXPECT_FALSE(row->isHidden());
    EXPECT_FALSE(row->isEnabled());
    EXPECT_FALSE(option->isChecked());
    EXPECT_TRUE(core.params.highLevelMixEnabled);

    core.params.modelIndex = 1;  // AUX elsewhere: shown
    core.params.source = 2;
    frame->RefreshAll();
    EXPECT_FALSE(row->isHidden());
    EXPECT_TRUE(row->isEnabled());
}

TEST_F(FrameTest, ConnectionLabelTextAndColour) {
    auto* label = W<QLabel>("labUsbCon");
    const auto colour = [label] {
        // Polishing applies the style first, so the palette read reflects the colour the label is
        // drawn with.
        label->ensurePolished();
        return label->palette().color(QPalette::WindowText).rgba();
    };
    // A literal English text before any connection.
    EXPECT_EQ(label->text(), "USB Disconnected");
    EXPECT_EQ(colour(), 0xFFCC4429u);
    link.on = true;
    frame->RefreshAll();
    EXPECT_EQ(label->text(), Tr("idsUsbConnected"));
    EXPECT_EQ(colour(), 0xFF7BD54Au);
}

TEST_F(FrameTest, PresetLabelWaitsForThePresetNames) {
    auto* label = W<QLabel>("labCurIndex");
    core.params.presetIndex = 3;
    SetNameText(core.params.presetNames[3], "Club");
    frame->OnStatusTimer();
    // The label stays hidden until presetNamesComplete, even though index and name are already
    // set.
    EXPECT_TRUE(label->isHidden());
    core.state.presetNamesComplete = true;
    frame->OnStatusTimer();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "Preset(3) Club");
    core.params.presetIndex = 0;
    frame->OnStatusTimer();
    // Preset 0 shows the default text rather than a stored name.
    EXPECT_EQ(label->text(), "Preset(0) " + Tr("idsDefault"));

    // A new read hides it; the same preset is shown again once the names are complete.
    core.state.presetNamesComplete = false;
    frame->OnStatusTimer();
    EXPECT_TRUE(label->isHidden());
    core.state.presetNamesComplete = true;
    frame->OnStatusTimer();
    EXPECT_FALSE(label->isHidden());
}

TEST_F(FrameTest, ToolButtonsDependOnModelAndFirmwareDate) {
    // When combined is true, the four separate buttons are hidden and the two combined ones shown;
    // when false, the reverse.
    struct Case {
        int modelIndex;
        int firmwareDate;
        bool combined;
    };
    // Date 201006 is combined on models 1 and 3 but not on 2 or 13. Model 1 changes between 201006
    // and 201007.
    const Case cases[] = {{1, 201006, true},  {1, 201007, false}, {0, 190821, true},
                          {3, 201006, true},  {2, 201006, false}, {10, 190101, false},
                          {0, 211212, false}, {13, 201006, false}};
    for (const Case& c : cases) {
        core.params.modelIndex = c.modelIndex;
        core.params.firmwareDate = c.firmwareDate;
        frame->RefreshAll();
        // Names the case in each failure, since one test covers every row.
        const std::string where =
            "model " + std::to_string(c.modelIndex) + " fw " + std::to_string(c.firmwareDate);
        for (const char* name : {"btnDelayCale", "btnDelayGroup", "btnInVol", "btnSubSet"})
            EXPECT_EQ(W<QWidget>(name)->isHidden(), c.combined) << name << ' ' << where;
        for (const char* name : {"btnDlyCalc2", "btnInVol2"})
            EXPECT_EQ(W<QWidget>(name)->isHidden(), !c.combined) << name << ' ' << where;
    }
}

}  // namespace
}  // namespace korvel::test
