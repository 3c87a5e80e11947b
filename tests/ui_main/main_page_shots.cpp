// Renders the main page of the 6-, 12- and 16-output models with a tuned installation, at the
// window's design size, into PNG files for people to judge the look:
// main_page_shots <folder> [scale] [language file].

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStandardPaths>
#include <cstdio>

#include "demo_params.h"
#include "main_page_fixture.h"
#include "ui/main/main_client_area.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: main_page_shots <folder> [scale] [language file]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString scale = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("1");
    const QString language = argc > 3 ? QString::fromLocal8Bit(argv[3]) : "lan_en.xml";
    korvel::test::UseApplicationFont();
    if (!korvel::test::LoadLanguage(language) || !QDir().mkpath(folder)) {
        return 1;
    }
    const QString tag = language == "lan_en.xml" ? QString() : "_" + language.mid(4, 2);
    for (auto [model, outputs] : {std::pair{0, 6}, std::pair{2, 12}, std::pair{10, 16}}) {
        korvel::DspParams params = korvel::test::DemoParams(model);
        QElapsedTimer clock;
        clock.start();
        korvel::ui::MainClientArea area(params);
        area.RefreshModelParts();
        area.resize(QSize(1328, 677));  // the window's design size below the app bar
        area.show();
        QApplication::processEvents();
        if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();  // no text cursor in the picture
        }
        const qint64 shownMs = clock.elapsed();
        const QString file =
            QStringLiteral("%1/main_page_%2ch_x%3%4.png").arg(folder).arg(outputs).arg(scale, tag);
        if (!area.grab().save(file)) {
            return 1;
        }
        std::printf("%s: %dx%d, built in %.1f ms, built + refreshed + shown in %lld ms\n",
                    qPrintable(file), area.width(), area.height(),
                    area.constructionMicros() / 1000.0, static_cast<long long>(shownMs));
    }
    return 0;
}
