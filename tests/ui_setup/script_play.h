#pragma once
// Plays a scenario script on a window in this process and waits until it has run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>

#include "ui/script/script_runner.h"

namespace korvel::test {

struct Played {
    int status = -1;
    QStringList out;
    QStringList err;
};

inline constexpr int kScriptTimeoutMs = 60000;

// Runs source on window; before() runs once the runner listens (start the console there).
template <typename Before>
Played PlayScript(QWidget* window, const QString& source, const ui::ScriptTarget& target,
                  Before before) {
    QString error;
    auto lines = ui::ParseScript(source, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    Played run;
    ui::ScriptRunner runner(std::move(lines), target);
    runner.SetOutput([&run](const QString& s) { run.out << s; });
    runner.SetErrorOutput([&run](const QString& s) { run.err << s; });
    runner.Start();
    before();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runner.done(); }, kScriptTimeoutMs));
    run.status = runner.status();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
    (void)window;
    return run;
}

inline Played PlayScript(QWidget* window, const QString& source) {
    return PlayScript(window, source, {window, nullptr, nullptr}, [] {});
}

}  // namespace korvel::test
