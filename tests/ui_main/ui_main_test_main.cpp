// Entry point of the main-page tests: one QApplication on the offscreen platform, the
// application's font and the English texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "main_page_fixture.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    korvel::test::UseApplicationFont();
    if (!korvel::test::LoadLanguage(QStringLiteral("lan_en.xml"))) {
        return 2;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
