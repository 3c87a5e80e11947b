// Entry point of the channel tool window tests: one QApplication on the offscreen platform
// (with the screen the test's CMake entry gives it), the packed skin and English texts; Qt's
// standard paths in test mode so no user's settings are touched.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "ui/base/language.h"
#include "ui/base/skin.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName("korvel-tests");
    korvel::ui::LoadSkin(app);
    korvel::ui::Language::Instance().UseForThisRun(korvel::ui::kLangEnglish);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
