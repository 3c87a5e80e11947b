#pragma once
// The console's host window without a processor, on a model of the start page, and scenario
// scripts played on it with real input: the channel tool windows are opened and used through
// their buttons, entries, keys and wheel as a user would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <memory>

#include "core/sync/console_core.h"
#include "ui/base/frame_link.h"
#include "ui/main/main_client_area.h"
#include "ui/script/script_runner.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel::test {

inline constexpr int kScriptTimeoutMs = 30000;

struct Played {
    int status = -1;
    QStringList out;
    QStringList err;
};

// Plays source on window; the secondary windows the script leaves open close as it ends.
inline Played Play(QWidget* window, const QString& source, DspParams* params = nullptr,
                   ConsoleHost* host = nullptr) {
    QString error;
    auto lines = ui::ParseScript(source, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    Played run;
    ui::ScriptRunner runner(std::move(lines), {window, params, host});
    runner.SetOutput([&run](const QString& s) { run.out << s; });
    runner.SetErrorOutput([&run](const QString& s) { run.err << s; });
    runner.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runner.done(); }, kScriptTimeoutMs));
    run.status = runner.status();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 2000));
    return run;
}

class ToolWindowTest : public ::testing::Test {
  protected:
    // Enters picker option n (1..10) without a device and shows the main page.
    void Enter(int option) {
        host_ = std::make_unique<ui::HostWindow>(core_.params, core_.state, link_);
        frame_ = host_->frame();
        frame_->fastTimer().stop();
        host_->show();
        host_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
        frame_->findChild<QAbstractButton*>(QString("optMachine%1").arg(option))->setChecked(true);
        frame_->EnterModel();
    }
    Played Run(const QString& script) { return Play(host_.get(), script, &core_.params); }
    DspParams& p() { return core_.params; }
    ui::MainClientArea* area() const { return frame_->clientArea(); }
    template <typename T>
    T* W(const QString& name) {
        T* w = frame_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }

    ConsoleCore core_;
    ui::OfflineLink link_;
    std::unique_ptr<ui::HostWindow> host_;
    ui::CDuiFrameWnd* frame_ = nullptr;
};

// Picker options (optMachine<n>) of the models the tests use.
inline constexpr int kPickQ8 = 2;   // 10 outputs, maximum delay 600
inline constexpr int kPickR4 = 5;   // 6 outputs
inline constexpr int kPickR12 = 6;  // 16 outputs, maximum delay 850
inline constexpr int kPickR6 = 1;   // 8 outputs

}  // namespace korvel::test
