// Every "ids" text of every window resolves in every language: a missing id would show as the
// id itself.

#include <QComboBox>

#include "frame_fixture.h"
#include "ui/base/language.h"
#include "ui/dialogs/custom_ch_name_wnd.h"
#include "ui/dialogs/msg_wnd.h"
#include "ui/dialogs/reset_eq_wnd.h"
#include "ui/measure/fit_wnd.h"
#include "ui/measure/house_curve_wnd.h"
#include "ui/shell/model_picker.h"
#include "ui/text/text_table.h"

namespace korvel::test {
namespace {

// Visible texts of a window that still read as a text id.
QStringList UnresolvedTexts(QWidget* root) {
    QStringList found;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren returns only descendants, so the root is added to have its own title and
    // tooltip checked too.
    widgets.prepend(root);
    // Any window title, tooltip, button, label or combo item text that still begins with "ids" is
    // recorded as "objectName: text".
    const auto check = [&found](QWidget* w, const QString& text) {
        if (text.startsWith("ids"))
            found << w->objectName() + ": " + text;
    };
    for (QWidget* w : widgets) {
        check(w, w->windowTitle());
        check(w, w->toolTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            check(w, b->text());
        if (auto* l = qobject_cast<QLabel*>(w))
            check(w, l->text());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                check(w, c->itemText(i));
        }
    }
    return found;
}

class TextIdsTest : public ::testing::TestWithParam<int> {
  protected:
    // Language::Instance() is shared by the whole process, so English is restored for the tests
    // that run after this one.
    void TearDown() override { ui::Language::Instance().UseForThisRun(ui::kLangEnglish); }
};

TEST_P(TextIdsTest, EveryWindowResolvesEveryId) {
    ui::Language::Instance().UseForThisRun(GetParam());
    // Ids already missing before any window is built are removed from the final list at 443. Only
    // ids that go missing while these windows are made fail the test.
    const QStringList missingBefore = ui::TextTable::Instance().MissingIds();
    ConsoleCore core;
    FakeLink link;
    link.on = true;
    ui::CDuiFrameWnd frame(core.params, core.state, link);
    frame.fastTimer().stop();
    core.state.presetNamesComplete = true;
    // Each picker option is entered in turn and the status timer is run once before the frame is
    // scanned.
    for (int n = 1; n <= ui::kPickerOptionCount; ++n) {
        frame.findChild<QAbstractButton*>(QString("optMachine%1").arg(n))->setChecked(true);
        frame.EnterModel();
        frame.OnStatusTimer();
        EXPECT_EQ(UnresolvedTexts(&frame), QStringList()) << ui::kPickerOptions[n - 1].text;
    }
    core.state.infoReceived = true;
    frame.OnFastTimer();  // the loading page
    // After the loading page, the frame is ticked again with a failure countdown of 400 and
    // scanned in that state as well.
    core.state.failureCountdown = 400;
    frame.OnFastTimer();
    EXPECT_EQ(UnresolvedTexts(&frame), QStringList());

    // Each dialog is built with the frame as its parent and scanned separately.
    ui::CMsgWnd message("idsPleaseCheck", "idsPrompt", &frame);
    ui::CCustomChNameWnd name(core.params, 2, &frame);
    ui::CResetEqWnd reset(&frame);
    ui::CHouseCurveWnd house(HouseCurve{}, &frame);
    ui::CFitWnd fit(core.params, *frame.clientArea(), &frame);
    for (QWidget* w : std::initializer_list<QWidget*>{&message, &name, &reset, &house, &fit})
        EXPECT_EQ(UnresolvedTexts(w), QStringList()) << w->objectName().toStdString();

    QStringList missing = ui::TextTable::Instance().MissingIds();
    for (const QString& id : missingBefore)
        missing.removeAll(id);
    EXPECT_EQ(missing, QStringList()) << ui::TextTable::Instance().fileName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FiveLanguages, TextIdsTest,
                         ::testing::Values(ui::kLangChinese, ui::kLangEnglish, ui::kLangGerman,
                                           ui::kLangFrench, ui::kLangItalian));

}  // namespace
}  // namespace korvel::test
