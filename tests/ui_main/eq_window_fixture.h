#pragma once
// The console window without a device link, on the main page of a chosen model, driven with
// real input: mouse clicks and drags, typed keys, wheel notches. The graph synchronisation is
// ticked by the test; the commands the window sends are recorded.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/sync/console_core.h"
#include "slider_handle.h"
#include "ui/base/frame_link.h"
#include "ui/shell/host_window.h"
#include "ui/shell/main_window.h"

class QComboBox;
class QSlider;

namespace korvel {
class CSpectrum;
}

namespace korvel::ui {
class MainClientArea;
}

namespace korvel::test {

class RecordingLink : public ui::FrameLink {
  public:
    bool connected() const override { return false; }
    bool bootLoaderConnected() const override { return false; }
    void SendPacket(const Payload& payload) override { sent.push_back(payload); }
    std::vector<Payload> sent;
};

class EqWindowTest : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;

    // Enters the model of picker option n (6: the 16-output R12, 9: the 14-output model) and
    // shows whatever the test put into the model since.
    void EnterModel(int pickerOption);
    void Refresh();

    template <typename T = QWidget>
    T* W(const QString& name) {
        T* w = frame->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* Entry(const QString& name) { return W<QLineEdit>(name); }
    QString Text(const QString& name);
    bool Checked(const QString& name);
    OutputChannel& Out(int number) { return core.params.outputs[number - 1]; }
    EqBand& Band(int output, int band) { return Out(output).bands[band - 1]; }
    CSpectrum& Graph();

    // Input as a user gives it.
    void ActivateHost();
    void Click(QWidget* w, QPoint pos = QPoint(-1, -1));
    void Click(const QString& name) { Click(W(name)); }
    void DoubleClick(QWidget* w);
    // Clicks into the entry, selects all and types text; nothing commits it yet.
    void TypeInto(const QString& entry, const QString& text);
    // TypeInto, then Enter.
    void TypeAndEnter(const QString& entry, const QString& text);
    // A key press and release to the focused control.
    void Key(int key);
    // One wheel turn of angleDelta over w (the focused entry, or any control).
    void Wheel(QWidget* w, int angleDelta);
    // Presses at from, moves in steps to to, releases there (w's own pixels).
    void Drag(QWidget* w, QPoint from, QPoint to);
    // Opens the list and clicks its item.
    void Choose(QComboBox* list, int index);
    QWidget* Focused();

    // Timer 3.
    void GraphTick(int n = 1);

    ConsoleCore core;
    RecordingLink link;
    std::unique_ptr<ui::HostWindow> host;
    ui::CDuiFrameWnd* frame = nullptr;
    ui::MainClientArea* area = nullptr;
};

// The same window in the console's skin (the app bar, scroll bars and dialogs take their look
// from it).
class SkinnedWindowTest : public EqWindowTest {
  public:
    void SetUp() override;
    void TearDown() override;
};

// Equal frequency, gain, Q and saved gain in every band.
bool SameBands(const OutputChannel& a, const OutputChannel& b);

// Runs action on the modal window as soon as it is up.
void WhenModal(std::function<void(QWidget*)> action);

}  // namespace korvel::test
