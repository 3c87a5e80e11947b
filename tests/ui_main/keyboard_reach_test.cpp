// The main window from the keyboard alone: Tab and Shift+Tab reach every control a mouse can
// use (options, buttons, lists, sliders, entries), each shows where the focus is, Space and
// Enter press the focused button, the arrows move through a focused list; the value entries keep
// their order among the stops.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <vector>

#include "eq_window_fixture.h"

namespace korvel::test {
namespace {

constexpr int kMaxStops = 4000;

// In the console's skin: the app bar's focus mark comes from it.
class KeyboardReach : public SkinnedWindowTest {
  protected:
    // The focus stops in Tab order, from the first one the window gives, until they repeat.
    std::vector<QWidget*> Walk(Qt::Key key = Qt::Key_Tab) {
        ActivateHost();
        std::vector<QWidget*> stops;
        QSet<QWidget*> seen;
        for (int i = 0; i < kMaxStops; ++i) {
            QTest::keyClick(Focused() ? Focused() : host.get(), key);
            QWidget* w = Focused();
            if (!w || seen.contains(w))
                break;
            seen.insert(w);
            stops.push_back(w);
        }
        return stops;
    }
    static std::vector<QWidget*> Entries(const std::vector<QWidget*>& stops) {
        std::vector<QWidget*> entries;
        for (QWidget* w : stops) {
            if (qobject_cast<QLineEdit*>(w))
                entries.push_back(w);
        }
        return entries;
    }
    // The first visible control of the page with this role.
    QWidget* WithRole(const char* role) {
        for (QWidget* w : frame->findChildren<QWidget*>()) {
            if (w->property("role").toString() == QLatin1String(role) && w->isVisible() &&
                w->isEnabled())
                return w;
        }
        ADD_FAILURE() << "no visible control with role " << role;
        return nullptr;
    }
    static bool Contains(const std::vector<QWidget*>& stops, const QWidget* w) {
        return std::find(stops.begin(), stops.end(), w) != stops.end();
    }
    void FocusByTab(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(Focused(), w) << w->objectName().toStdString();
    }
};

TEST_F(KeyboardReach, TabReachesEveryKindOfControlAndShiftTabGoesBack) {
    const std::vector<QWidget*> stops = Walk();
    ASSERT_GT(stops.size(), 50u);
    for (const char* role : {"mute", "phase", "link", "route", "list", "bypass", "eqMode", "tool",
                             "curve", "delayUnit", "level", "bandGain"}) {
        QWidget* w = WithRole(role);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Contains(stops, w)) << role << " " << w->objectName().toStdString();
    }
    for (const char* name : {"comSrcSel", "btnEqFile", "btnSetup", "btnAB", "edtSysVol",
                             "sliSysVol", "optSysVol", "btnTrueResponse", "btnMeasure"}) {
        EXPECT_TRUE(Contains(stops, W(name))) << name;
    }
    for (QWidget* w : stops)
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();

    // Shift+Tab walks the same ring backwards.
    const std::vector<QWidget*> back = Walk(Qt::Key_Backtab);
    ASSERT_EQ(back.size(), stops.size());
    const auto before = [&stops](QWidget* w) {
        const auto it = std::find(stops.begin(), stops.end(), w);
        return it == stops.begin() ? stops.back() : *(it - 1);
    };
    for (size_t i = 1; i < back.size(); ++i)
        ASSERT_EQ(back[i], before(back[i - 1])) << back[i - 1]->objectName().toStdString();
}

TEST_F(KeyboardReach, TheValueEntriesKeepTheirOrderAmongTheNewStops) {
    const std::vector<QWidget*> entries = Entries(Walk());
    // Only the entries take the focus: the order they had before the other stops came.
    QWidget* first = entries.front();
    for (QWidget* w : frame->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(Qt::NoFocus);
    }
    first->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> alone{first};
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (qobject_cast<QLineEdit*>(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            alone.push_back(w);
    }
    EXPECT_EQ(entries, alone);
    EXPECT_EQ(entries.front()->objectName(), first->objectName());
}

TEST_F(KeyboardReach, EveryStopShowsTheFocus) {
    const std::vector<QWidget*> stops = Walk();
    QStringList unmarked;
    for (QWidget* w : stops) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage focused = w->grab().toImage();
        w->clearFocus();
        QApplication::processEvents();
        const QImage plain = w->grab().toImage();
        if (focused == plain)
            unmarked << w->objectName() + "<" + w->metaObject()->className() + ">";
    }
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(", ").toStdString();
}

TEST_F(KeyboardReach, SpaceAndEnterPressTheFocusedOptionAndArrowsMoveInAList) {
    auto* mute = qobject_cast<QAbstractButton*>(W("opt16ChMute1"));
    auto* phase = qobject_cast<QAbstractButton*>(W("opt16ChPhase1"));
    ASSERT_TRUE(mute && phase);
    FocusByTab(mute);
    Key(Qt::Key_Space);
    EXPECT_TRUE(mute->isChecked());
    FocusByTab(phase);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Out(1).phase);
    EXPECT_EQ(Focused(), phase) << "Enter on an option leaves the focus there";
    Key(Qt::Key_Space);
    EXPECT_FALSE(Out(1).phase);

    auto* type = W<QComboBox>("comHpfType");
    FocusByTab(type);
    const int before = type->currentIndex();
    Key(Qt::Key_Down);
    EXPECT_EQ(type->currentIndex(), before + 1);
    EXPECT_EQ(Out(core.params.selectedOutput + 1).hpf.type, before + 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(type->currentIndex(), before);

    // The entries keep their own keys: Up steps the focused value.
    auto* freq = Entry("edtHpfFreq");
    FocusByTab(freq);
    const uint16_t hz = Out(core.params.selectedOutput + 1).hpf.freq;
    Key(Qt::Key_Up);
    EXPECT_EQ(Out(core.params.selectedOutput + 1).hpf.freq, hz + 1);
}

}  // namespace
}  // namespace korvel::test
