#pragma once
// The console window on the main page of a model without a device, driven by real input (see
// window_input.h). Keys and the wheel pass through the host window as a user's do.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <memory>

#include "core/sync/console_core.h"
#include "main_page_fixture.h"
#include "ui/base/frame_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"
#include "window_input.h"

namespace korvel::test {

class StripWindowTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // Shows params on the main page, as after a read of a processor holding them.
    void Show(const DspParams& params);
    // Changes the shown model as a completed read of another processor does.
    void ApplyModel(int modelIndex);
    DspParams& p() { return core.params; }

    // Controls of output n (1-based) of the shown model's page.
    template <typename W = QWidget>
    W* Ctl(const QString& prefix, const QString& stem, int n) {
        return Find<W>(host.get(), prefix + key + stem + QString::number(n));
    }
    QLineEdit* Level(int n) { return Ctl<QLineEdit>("edt", "Vol", n); }
    QSlider* Slider(int n) { return Ctl<QSlider>("sli", "Vol", n); }
    QAbstractButton* Mute(int n) { return Ctl<QAbstractButton>("opt", "Mute", n); }
    QAbstractButton* Phase(int n) { return Ctl<QAbstractButton>("opt", "Phase", n); }
    QAbstractButton* Link(int n) { return Ctl<QAbstractButton>("opt", "Link", n); }
    QAbstractButton* DelayUnit(int n) { return Ctl<QAbstractButton>("btn", "DlyU", n); }
    QLineEdit* Delay(int n) { return Ctl<QLineEdit>("edt", "Delay", n); }
    // optBdg<K><a>_<a+1>
    QAbstractButton* Bridge(int a);
    // opt<K><n>M<input> and btn<K><n>M<input>
    QAbstractButton* Route(int n, const char* input);
    QAbstractButton* Caption(int n, const char* input);
    QWidget* Focused() const;

    // Queues the answer to the next question (true = OK).
    void Answer(bool yes) { questions->Answer(yes); }
    const QStringList& asked() const { return questions->asked(); }

    QString key;  // layout key of the shown model
    ConsoleCore core;
    ui::OfflineLink link;
    std::unique_ptr<ui::HostWindow> host;
    ui::CDuiFrameWnd* frame = nullptr;
    std::unique_ptr<QuestionAnswerer> questions;
};

}  // namespace korvel::test
