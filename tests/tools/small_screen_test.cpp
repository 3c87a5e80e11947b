// The input level window of a 16-output processor on a 1366 x 768 screen: the window fits the
// screen and stays on it, and the matrix scrolls so that every cell can be reached.

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "tool_window_fixture.h"
#include "ui/tools/in_vol_wnd.h"

namespace korvel::test {
namespace {

class SmallScreenTest : public ToolWindowTest {};

TEST_F(SmallScreenTest, TheSixteenOutputMatrixFitsTheScreenAndScrollsToEveryCell) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(1366, 768)) << "the test runs on the laptop screen";
    Enter(kPickR12);
    p().source = 2;
    QRect shown;
    const Played run = Play(host_.get(),
                            "click btnInVol\n"
                            "type edtInAux1Ch16 -7\n"
                            "key Enter\n"
                            "expect-text edtInAux1Ch16 -7dB\n"
                            "key Right\n"
                            "expect-focus edtInAux1Ch1\n"
                            "type edtInAux1Ch1 -2\n"
                            "key Left\n"
                            "expect-focus edtInAux1Ch16\n",
                            &p());
    EXPECT_EQ(run.status, ui::kScriptPassed) << run.err.join('\n').toStdString();
    EXPECT_EQ(p().inputLevels[15][8], 7);
    EXPECT_EQ(p().inputLevels[0][8], 2);

    ui::CInVolWnd wnd(p(), host_.get());
    EXPECT_LE(wnd.width(), screen.width());
    EXPECT_LE(wnd.height(), screen.height());
    EXPECT_EQ(wnd.size(), ui::CInVolWnd::ClientSize(p().modelIndex, host_->screen()));
    QTimer::singleShot(0, &wnd, [&wnd, &shown] {
        shown = wnd.frameGeometry();
        wnd.reject();
    });
    wnd.Run();
    EXPECT_TRUE(screen.contains(shown)) << "shown at " << shown.x() << "," << shown.y();
}

}  // namespace
}  // namespace korvel::test
