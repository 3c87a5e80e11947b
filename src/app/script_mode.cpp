#include "app/script_mode.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>

#include "app/window_settle.h"
#include "host/console_host.h"
#include "ui/script/script_runner.h"
#include "ui/shell/host_window.h"

namespace korvel {

namespace {

constexpr int kScriptSettleMs = 200;  // painting and late layouts after the main page came
constexpr int kActivateMs = 1000;     // at most, for the window to take the keyboard
constexpr int kActivatePollMs = 10;

void Report(const QString& text) {
    std::fprintf(stderr, "korvel: %s\n", qPrintable(text));
    std::fflush(stderr);
}

// Keys go to the active window's focused control, as for a user who clicked into the window.
void ActivateThen(ui::HostWindow& window, std::function<void()> then) {
    window.activateWindow();
    auto* poll = new QTimer(&window);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, clock, then] {
        if (QGuiApplication::focusWindow() != window.windowHandle() &&
            clock->elapsed() < kActivateMs) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start(kActivatePollMs);
}

// The processor's read was given up: the loading page says so, then the picker comes back.
bool ReadFailed(ConsoleHost& host) {
    return host.state().failureCountdown != 0;
}

// The first line runs once the processor's read is whole and shown: both images, the group
// block and the names arrived and the window took each of them (a part taken later refreshes the
// window and ends the undo history, which would race the script's first edits).
bool ReadWholeAndShown(ConsoleHost& host) {
    const LinkState& st = host.state();
    return !host.connected() || (st.readChannelDone && st.readSystemDone && st.readGroupDone &&
                                 st.presetNamesComplete && st.completionBits == 0);
}

void WhenReadShown(ui::HostWindow& window, ConsoleHost& host, std::function<void()> then) {
    auto* poll = new QTimer(&window);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, &window, [&host, poll, clock, then] {
        // A read that does not become whole is left to the script's own lines to find.
        if (!ReadWholeAndShown(host) && clock->elapsed() < kSettleTimeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        then();
    });
    poll->start(kActivatePollMs);
}

}  // namespace

bool LoadScript(const QString& file, std::vector<ui::ScriptLine>& lines) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        Report(file + ": " + in.errorString());
        return false;
    }
    QString error;
    lines = ui::ParseScript(QString::fromUtf8(in.readAll()), &error);
    if (!error.isEmpty()) {
        Report(file + ": " + error);
        return false;
    }
    return true;
}

void PlayWhenSettled(ui::HostWindow& window, ConsoleHost& host, const QString& file,
                     std::vector<ui::ScriptLine> lines) {
    // Closing the window is a line like any other; the script's end ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    auto* runner =
        new ui::ScriptRunner(std::move(lines), {&window, &host.params(), &host}, &window);
    runner->SetErrorOutput([file](const QString& text) { Report(file + ": " + text); });
    QObject::connect(runner, &ui::ScriptRunner::finished,
                     [](int status) { QCoreApplication::exit(status); });
    // A read that fails never brings the main page: the script starts on the loading page
    // (for scripts that check what a failed read shows).
    auto failed = std::make_shared<bool>(false);
    const auto giveUp = [&host, failed] { return *failed = ReadFailed(host); };
    WhenSettled(
        window, true, kScriptSettleMs,
        [&window, &host, runner, failed](bool settled) {
            if (!settled) {
                Report(QString("the window did not reach its main page within %1 s; no line ran")
                           .arg(kSettleTimeoutMs / 1000));
                QCoreApplication::exit(ui::kScriptFailed);
                return;
            }
            const auto start = [&window, runner] {
                ActivateThen(window, [runner] { runner->Start(); });
            };
            if (*failed)
                start();
            else
                WhenReadShown(window, host, start);
        },
        giveUp);
}

}  // namespace korvel
