#pragma once
// A main window over a console core without a device link: the link flags are set by the test,
// the sent commands are recorded, and the timers are ticked by hand.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <memory>
#include <vector>

#include "core/sync/console_core.h"
#include "ui/base/frame_link.h"
#include "ui/shell/main_window.h"

namespace korvel::test {

class FakeLink : public ui::FrameLink {
  public:
    bool connected() const override { return on; }
    bool bootLoaderConnected() const override { return bootLoader; }
    void SendPacket(const Payload& payload) override { sent.push_back(payload); }

    bool on = false;
    bool bootLoader = false;
    std::vector<Payload> sent;
};

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = std::make_unique<ui::CDuiFrameWnd>(core.params, core.state, link);
        frame->fastTimer().stop();  // ticked by the test
        root = W<QStackedWidget>("tabRoot");
        startup = W<QStackedWidget>("tabStartup");
    }

    template <typename T>
    T* W(const QString& name) {
        T* w = frame->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QAbstractButton* Option(int n) { return W<QAbstractButton>(QString("optMachine%1").arg(n)); }
    void Enter(int option) {
        Option(option)->setChecked(true);
        frame->EnterModel();
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            frame->OnFastTimer();
    }
    QString Text(const char* name) { return W<QLabel>(name)->text(); }

    ConsoleCore core;
    FakeLink link;
    std::unique_ptr<ui::CDuiFrameWnd> frame;
    QStackedWidget* root = nullptr;
    QStackedWidget* startup = nullptr;
};

}  // namespace korvel::test
