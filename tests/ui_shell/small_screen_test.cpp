// The console's window on a 1280 x 720 screen (smaller than its layout): it opens within the
// screen, every control of the app bar and of the start page's title strip is on the screen,
// the main page scrolls to the rest; and it opens where it was left at the last run.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/window_placement.h"
#include "frame_fixture.h"
#include "host/user_folders.h"
#include "ui/base/language.h"
#include "ui/base/skin.h"
#include "ui/shell/host_window.h"

namespace korvel::test {
namespace {

constexpr QSize kScreen(1280, 720);

class SmallScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // What every case here stands on: a screen smaller than the window's layout.
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
        static_assert(kScreen.width() < ui::kDesignWidth && kScreen.height() < ui::kDesignHeight);
        QFile::remove(UserSettingsFile());  // no place left by an earlier test
        window = Open();
    }

    std::unique_ptr<ui::HostWindow> Open() {
        auto w = std::make_unique<ui::HostWindow>(core.params, core.state, link);
        w->frame()->fastTimer().stop();
        if (ui::PlaceOnOpening(*w, w->size()))
            w->showMaximized();
        else
            w->show();
        QApplication::processEvents();
        return w;
    }

    QRect Available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Every shown control with a name below container lies on the screen; returns their names.
    QStringList ExpectEveryControlOnScreen(QWidget* container) {
        QStringList seen;
        for (QWidget* w : container->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") || !w->isVisible())
                continue;
            const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
            EXPECT_TRUE(Available().contains(onScreen))
                << w->objectName().toStdString() << " lies at " << onScreen.x() << ","
                << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height();
            // And it is what a click there reaches.
            const QPoint centre = onScreen.center();
            QWidget* hit = QApplication::widgetAt(centre);
            EXPECT_TRUE(hit == w || w->isAncestorOf(hit)) << w->objectName().toStdString();
            seen << w->objectName();
        }
        return seen;
    }

    ConsoleCore core;
    FakeLink link;
    std::unique_ptr<ui::HostWindow> window;
};

TEST_F(SmallScreenTest, TheWindowOpensWithinTheScreenAndEveryAppBarControlIsOnIt) {
    EXPECT_TRUE(Available().contains(window->frameGeometry())) << "opened outside the screen";
    const QStringList start =
        ExpectEveryControlOnScreen(window->frame()->findChild<QWidget*>("horStartTitle"));
    EXPECT_TRUE(start.contains("btnStartupClose")) << start.join(' ').toStdString();
    window->frame()->findChild<QAbstractButton*>("optMachine9")->setChecked(true);
    window->frame()->EnterModel();
    QApplication::processEvents();
    ASSERT_EQ(window->frame()->findChild<QStackedWidget*>("tabRoot")->currentIndex(), 1);
    const QStringList bar =
        ExpectEveryControlOnScreen(window->frame()->findChild<QWidget*>("horAppbar"));
    for (const char* name :
         {"labMachineName", "labUsbCon", "comSrcSel", "optHLMixer", "btnHLMixer", "btnUndo",
          "btnRedo", "btnAB", "btnCopyAB", "btnSetup", "minbtn", "maxbtn", "closebtn"})
        EXPECT_TRUE(bar.contains(name)) << name << " is not shown";
}

TEST_F(SmallScreenTest, TheMainPageScrollsToWhatDoesNotFit) {
    window->frame()->findChild<QAbstractButton*>("optMachine9")->setChecked(true);
    window->frame()->EnterModel();
    QApplication::processEvents();
    auto* scroller = window->frame()->findChild<QScrollArea*>("verMainScroll");
    ASSERT_NE(scroller, nullptr);
    EXPECT_GT(scroller->verticalScrollBar()->maximum(), 0) << "a 720-pixel screen is too short";
    // Every named control of the page can be scrolled into view.
    int reached = 0;
    for (QWidget* w : scroller->widget()->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !w->isVisibleTo(scroller->widget()))
            continue;
        if (!w->isVisible())
            continue;  // a page of another model
        scroller->ensureWidgetVisible(w, 0, 0);
        const QRect inViewport(w->mapTo(scroller->viewport(), QPoint(0, 0)), w->size());
        const QRect shown = inViewport.intersected(scroller->viewport()->rect());
        EXPECT_FALSE(shown.isEmpty()) << w->objectName().toStdString();
        ++reached;
    }
    EXPECT_GT(reached, 50);
}

TEST_F(SmallScreenTest, ASecondStartOpensWhereTheFirstWasLeft) {
    window->setGeometry(QRect(60, 40, 1000, 600));
    QApplication::processEvents();
    ui::SavePlacement(*window);
    window.reset();
    window = Open();
    EXPECT_EQ(window->geometry(), QRect(60, 40, 1000, 600));

    window->showMaximized();
    QApplication::processEvents();
    ui::SavePlacement(*window);
    window.reset();
    window = Open();
    EXPECT_TRUE(window->isMaximized());
    window->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(window->geometry(), QRect(60, 40, 1000, 600)) << "the size before maximising";
}

// Where the window opens, from what was saved and the screens' available areas.
TEST(WindowPlacementTest, OpeningGeometryStaysOnAScreen) {
    const QRect primary(0, 0, 1280, 690);  // a panel takes the bottom 30 pixels
    const QRect second(1280, 0, 1920, 1080);
    const QSize layout(1328, 725), minimum(800, 400);
    struct Case {
        const char* what;
        QRect saved;
        QRect expected;
    };
    const Case cases[] = {
        {"nothing saved: the layout size, fitted and centred", {}, {0, 0, 1280, 690}},
        {"saved on the screen", {100, 50, 900, 500}, {100, 50, 900, 500}},
        {"saved partly off the right edge: moved back", {700, 100, 900, 500}, {380, 100, 900, 500}},
        {"saved larger than the screen: shrunk", {10, 10, 1600, 900}, {0, 0, 1280, 690}},
        {"saved below the minimum: kept at the minimum", {10, 10, 300, 200}, {10, 10, 800, 400}},
        {"saved on the second screen", {1500, 200, 1328, 725}, {1500, 200, 1328, 725}},
        {"saved on a screen no longer there", {4000, 200, 900, 500}, {0, 0, 1280, 690}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::OpeningGeometry(c.saved, layout, minimum, {primary, second}, primary),
                  c.expected)
            << c.what;
    }
    // A large screen: the layout size, centred.
    EXPECT_EQ(ui::OpeningGeometry({}, layout, minimum, {second}, second),
              QRect(1280 + (1920 - 1328) / 2, (1080 - 725) / 2, 1328, 725));
}

}  // namespace
}  // namespace korvel::test

int main(int argc, char** argv) {
    // The offscreen platform with one 1280 x 720 screen.
    QTemporaryDir dir;
    const QString config = dir.filePath("screens.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1280, "height": 720,
                             "dpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvel-tests");
    korvel::ui::LoadSkin(app);
    korvel::ui::Language::Instance().UseForThisRun(korvel::ui::kLangEnglish);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
