#pragma once
// The whole console against the simulated processor (host, link threads, windows), settled on
// its main page, with scenario scripts played on it through real input: the preset manager is
// opened with btnFileSet like a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "ui/script/script_parser.h"
#include "ui/script/script_runner.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel::test {

struct Played {
    int status = -1;
    QStringList out;
    QStringList err;
    std::string Errors() const { return err.join('\n').toStdString(); }
};

class PresetWindowTest : public ::testing::Test {
  protected:
    static constexpr int kSettleMs = 15000;
    static constexpr int kScriptMs = 60000;

    // Starts the console on the simulated processor spec and waits for its main page with
    // every name read. Call it through ASSERT_NO_FATAL_FAILURE.
    void Start(const std::string& spec, const sim::SimBusOptions& options = {}) {
        auto backend = std::make_unique<sim::SimBackend>(*sim::ParseSimSpec(spec), options);
        sim_ = backend.get();
        Configure(sim_->device());
        host_ = std::make_unique<ConsoleHost>(std::move(backend));
        link_ = std::make_unique<ui::ConsoleHostLink>(*host_);
        window_ = std::make_unique<ui::HostWindow>(host_->params(), host_->state(), *link_);
        host_->Start();
        window_->show();
        window_->activateWindow();
        // The main page after a read that brought every name (the window has taken the
        // read's completion bits by then).
        const LinkState& st = host_->state();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return window_->frame()->findChild<QStackedWidget*>("tabRoot")->currentIndex() ==
                           1 &&
                       st.presetNamesComplete && st.timer4Running;
            },
            kSettleMs));
        sim_->device().TakeWritten();
    }
    virtual void Configure(sim::SimUsbDevice&) {}

    // Plays a script on the main window; the windows it leaves open are closed at its end.
    Played Play(const QString& source) {
        QString error;
        auto lines = ui::ParseScript(source, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        Played run;
        ui::ScriptRunner runner(std::move(lines), {window_.get(), &host_->params(), host_.get()});
        runner.SetOutput([&run](const QString& s) { run.out << s; });
        runner.SetErrorOutput([&run](const QString& s) { run.err << s; });
        runner.Start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return runner.done(); }, kScriptMs));
        run.status = runner.status();
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000));
        return run;
    }

    // The payloads the console wrote to the processor since the last call.
    std::vector<Payload> Written() {
        std::vector<Payload> out;
        for (const HidReport& r : sim_->device().TakeWritten())
            out.push_back(ReportPayload(r));
        return out;
    }
    static int Count(const std::vector<Payload>& sent, uint8_t command) {
        int n = 0;
        for (const Payload& p : sent)
            n += p[0] == command;
        return n;
    }

    template <typename F>
    decltype(auto) Processor(F&& f) {
        return sim_->device().WithProcessor(std::forward<F>(f));
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    QByteArray FileBytes(const QString& name) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void WriteFile(const QString& name, const QByteArray& bytes) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    DspParams& params() { return host_->params(); }

    QTemporaryDir dir_;
    sim::SimBackend* sim_ = nullptr;
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<ui::ConsoleHostLink> link_;
    std::unique_ptr<ui::HostWindow> window_;
};

}  // namespace korvel::test
