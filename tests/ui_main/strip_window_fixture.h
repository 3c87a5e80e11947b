#pragma once
// The console window on the main page of a model without a device, driven by real input: mouse
// clicks at a control's centre, keys to the focused widget, wheel notches over an entry. Keys
// and the wheel pass through the host window as a user's do. Questions are answered from a
// queue filled by the test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <deque>
#include <memory>

#include "core/sync/console_core.h"
#include "main_page_fixture.h"
#include "ui/shell/frame_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

namespace korvel::test {

class StripWindowTest : public ::testing::Test {
  public:
    enum class Finish { kEnter, kTab };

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
    // optBdg<K>Ch<a>_<a+1>
    QAbstractButton* Bridge(int a);
    // opt<K>Ch<n>M<input> and btn<K>Ch<n>M<input>
    QAbstractButton* Route(int n, const char* input);
    QAbstractButton* Caption(int n, const char* input);

    // A left click at the control's centre.
    void Click(QWidget* w);
    // Clicks into the entry, selects its whole text, types text key by key, then presses
    // Enter or leaves the entry with Tab.
    void Type(QLineEdit* entry, const QString& text, Finish how = Finish::kEnter);
    // Press and release of key on the focused widget.
    void Key(int key);
    // A wheel event of angleDelta over the entry, which has the focus.
    void Wheel(QLineEdit* entry, int angleDelta);
    // Focuses the entry as a click does.
    void Focus(QLineEdit* entry);
    QWidget* Focused() const;

    // The answers to the next questions, in order (true = OK, false = Cancel). Every question
    // asked is recorded; one asked with no answer queued is cancelled and fails the test.
    void Answer(bool yes) { answers_.push_back(yes); }
    QStringList asked;

    QString key;  // layout key of the shown model
    ConsoleCore core;
    ui::OfflineLink link;
    std::unique_ptr<ui::HostWindow> host;
    ui::CDuiFrameWnd* frame = nullptr;

  private:
    void WatchForQuestions();
    std::deque<bool> answers_;
};

}  // namespace korvel::test
