#pragma once
// The main window's view of the console host (device link and sync controller), and the
// host's messages that the windows show.

#include <QString>

#include "ui/base/frame_link.h"

namespace korvel {
class ConsoleHost;
}

namespace korvel::ui {

class HostWindow;

class ConsoleHostLink : public FrameLink {
  public:
    explicit ConsoleHostLink(ConsoleHost& host) : host_(host) {}
    bool connected() const override;
    bool bootLoaderConnected() const override;
    void SendPacket(const Payload& payload) override;
    void RequestPresetLoad(uint8_t preset) override;
    bool NotifyChanges(QObject* context, std::function<void()> changed) override;

  private:
    ConsoleHost& host_;
};

// A system message box with an OK button over window (modal unless asked otherwise: a
// modeless box leaves the console running while it is up). Without a display (screenshots,
// tests) a box would wait for nobody: the text goes to stderr instead.
void ShowSystemMessage(HostWindow& window, const QString& text, bool modal = true);

// The box for a device of the vendor with another product ID: "USBD_PID_FS", its product ID
// and its node.
QString ForeignDeviceText(int productId, const QString& path);

// System message boxes of the device link: an alert with an OK button; a device of the vendor
// with another product ID shows "USBD_PID_FS" once (without holding up the console), and the
// console goes on looking for its processor. What the discovery sees goes to the start area's
// hint line. Changes lost with a removed processor go to the window's status line. Timer 3
// runs the graph synchronisation of the main page.
void ConnectHostMessages(ConsoleHost& host, HostWindow& window);

}  // namespace korvel::ui
