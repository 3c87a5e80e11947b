// Entry point of the shell's window tests: one QApplication on the offscreen platform, the
// packed skin and English texts; Qt's standard paths in test mode so no user's settings are
// touched. Each test process has a home folder of its own: CTest runs the tests of this program
// side by side, and the language selection file and the window's settings live there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ui/base/language.h"
#include "ui/base/skin.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvel-tests");
    korvel::ui::LoadSkin(app);
    korvel::ui::Language::Instance().UseForThisRun(korvel::ui::kLangEnglish);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
