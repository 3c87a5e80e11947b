#pragma once
// The whole console (host, link threads, windows) against a simulated processor, for window
// tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStackedWidget>
#include <QTest>

#include "held_images.h"
#include "host/console_host.h"
#include "sim/backend/sim_backend.h"
#include "ui/shell/console_host_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel::test {

inline constexpr int kReadTimeoutMs = 15000;

class ConsoleSimTest : public ::testing::Test {
  protected:
    void Start(const std::string& spec, const sim::SimBusOptions& options = {},
               bool plugged = true) {
        auto backend = std::make_unique<sim::SimBackend>(*sim::ParseSimSpec(spec), options);
        sim_ = backend.get();
        if (!plugged)
            sim_->device().Unplug();
        Configure(sim_->device());
        host_ = std::make_unique<ConsoleHost>(std::move(backend));
        link_ = std::make_unique<ui::ConsoleHostLink>(*host_);
        window_ = std::make_unique<ui::HostWindow>(host_->params(), host_->state(), *link_);
        frame_ = window_->frame();
        BeforeHostStart();
        host_->Start();
        window_->show();
    }
    // Start, then the window shown and active, the processor read, the writes after the read
    // done: the main page as a user finds it.
    void StartOnMainPage(const std::string& spec) {
        Start(spec);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(WaitForMainPage());
        ImageWritesUntilQuiet();
    }
    // The simulated device before the console starts.
    virtual void Configure(sim::SimUsbDevice&) {}
    // The window and host exist; the host's threads do not run yet.
    virtual void BeforeHostStart() {}

    HeldImages Held() { return HeldBy(*sim_); }
    int ImageWritesUntilQuiet() { return test::ImageWritesUntilQuiet(*sim_); }

    template <typename T>
    T* W(const char* name) {
        T* w = frame_->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    int RootPage() { return W<QStackedWidget>("tabRoot")->currentIndex(); }
    int StartupPage() { return W<QStackedWidget>("tabStartup")->currentIndex(); }
    bool WaitForMainPage() {
        return QTest::qWaitFor([this] { return RootPage() == 1; }, kReadTimeoutMs);
    }

    sim::SimBackend* sim_ = nullptr;
    std::unique_ptr<ConsoleHost> host_;
    std::unique_ptr<ui::ConsoleHostLink> link_;
    std::unique_ptr<ui::HostWindow> window_;
    ui::CDuiFrameWnd* frame_ = nullptr;
};

}  // namespace korvel::test
