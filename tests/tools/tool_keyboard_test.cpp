// The console's secondary windows from the keyboard alone: each window opened from the main page
// (the four channel tools, the setup window, the preset manager) opens with the focus on one of
// its controls (not on its close button), lets Tab reach every enabled button, option, list,
// slider and entry it shows, its close button included, and Space on the close button closes it.

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSet>
#include <QSlider>
#include <QTimer>
#include <functional>
#include <vector>

#include "tool_window_fixture.h"
#include "ui/setup/setup_opener.h"

namespace korvel::test {
namespace {

constexpr int kMaxStops = 600;

QWidget* Focused() {
    return QApplication::focusWidget();
}

// The focus stops of window in Tab order, from its first one, until they repeat.
std::vector<QWidget*> TabStops(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    std::vector<QWidget*> stops;
    QSet<QWidget*> seen;
    for (int i = 0; i < kMaxStops; ++i) {
        // Through the window, as the keyboard's press comes: to its focused control.
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QWidget* w = Focused();
        if (!w || !window->isAncestorOf(w) || seen.contains(w))
            break;
        seen.insert(w);
        stops.push_back(w);
    }
    return stops;
}

// What a mouse can use in window: shown, enabled buttons, lists, sliders and entries.
std::vector<QWidget*> MouseControls(QWidget* window) {
    std::vector<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool kind = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                          qobject_cast<QSlider*>(w) || qobject_cast<QLineEdit*>(w);
        // A list's own entry is reached through its list.
        const bool inner = qobject_cast<QComboBox*>(w->parentWidget()) != nullptr;
        if (kind && !inner && w->isVisible() && w->isEnabled())
            controls.push_back(w);
    }
    return controls;
}

// Runs check on the modal window that clicking opener opens, once it is shown.
void WithModal(QWidget* opener, const std::function<void(QWidget*)>& check) {
    bool checked = false;
    std::function<void()> look = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            QTimer::singleShot(20, look);
            return;
        }
        modal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        check(modal);
        checked = true;
        if (QApplication::activeModalWidget() == modal)
            modal->close();
    };
    QTimer::singleShot(0, look);
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return checked && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_TRUE(checked) << opener->objectName().toStdString();
}

class ToolKeyboardTest : public ToolWindowTest {};

TEST_F(ToolKeyboardTest, TabReachesEveryControlOfEachSecondaryWindowAndSpaceClosesIt) {
    Enter(kPickR12);
    ui::ConnectSetupWindow(*frame_, p(), core_.state, link_, nullptr);  // as the program does
    for (const char* opener :
         {"btnDelayCale", "btnDelayGroup", "btnInVol", "btnSubSet", "btnSetup", "btnFileSet"}) {
        SCOPED_TRACE(opener);
        QWidget* button = W<QWidget>(opener);
        ASSERT_NE(button, nullptr);
        bool closedBySpace = false;
        WithModal(button, [&](QWidget* window) {
            // It opens on a control of its own, not on the button that closes it.
            QWidget* first = window->focusWidget();
            ASSERT_NE(first, nullptr);
            EXPECT_NE(first->objectName(), "closebtn");
            const std::vector<QWidget*> stops = TabStops(window);
            const QSet<QWidget*> reached(stops.begin(), stops.end());
            for (QWidget* w : MouseControls(window))
                EXPECT_TRUE(reached.contains(w)) << w->objectName().toStdString() << " not reached";
            QWidget* close = window->findChild<QWidget*>("closebtn");
            ASSERT_NE(close, nullptr);
            ASSERT_TRUE(reached.contains(close));
            while (Focused() != close)
                QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            QTest::keyClick(window->windowHandle(), Qt::Key_Space);
            closedBySpace = QTest::qWaitFor([window] { return !window->isVisible(); }, 2000);
        });
        EXPECT_TRUE(closedBySpace);
    }
}

TEST_F(ToolKeyboardTest, EnterPressesTheFocusedButtonAndElsewhereAcceptsTheWindow) {
    Enter(kPickR12);
    const auto groups = p().delayGroups;
    // Enter on Cancel cancels: the output put in a group is not stored.
    WithModal(W<QWidget>("btnDelayGroup"), [](QWidget* window) {
        QTest::mouseClick(window->findChild<QWidget*>("optDlyCh2"), Qt::LeftButton);
        auto* cancel = window->findChild<QWidget*>("btnCancel");
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 2000));
    });
    EXPECT_EQ(p().delayGroups, groups);
    // Enter with the focus on an option stores it, as btnOk does.
    WithModal(W<QWidget>("btnDelayGroup"), [](QWidget* window) {
        auto* option = window->findChild<QWidget*>("optDlyCh3");
        QTest::mouseClick(option, Qt::LeftButton);
        option->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([window] { return !window->isVisible(); }, 2000));
    });
    EXPECT_NE(p().delayGroups, groups);
}

}  // namespace
}  // namespace korvel::test
