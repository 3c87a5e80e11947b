#pragma once
// The console's firmware update in the windows: the image dialog and its checks (for the setup
// window's update button), and the prompt when a processor is found already running its boot
// loader. The transfer itself runs on the host (FirmwareSession); the main window's loading
// page shows its progress, and says so when the loader abandoned it.

#include <QObject>
#include <QString>

#include "host/firmware_session.h"

class QWidget;

namespace korvel {
class ConsoleHost;
}

namespace korvel::ui {

class FirmwareFlow : public QObject {
    Q_OBJECT
  public:
    // window: the console's top-level window, owner of the prompt and closed when the prompt's
    // image is refused.
    FirmwareFlow(ConsoleHost& host, QWidget* window);

    // The image dialog, the checks and their messages; true when the update has started.
    bool ChooseFirmwareImage(QWidget* owner);

    FirmwareSession& session() { return session_; }

  private:
    void OnBootLoaderFound();
    QString AskImagePath(QWidget* owner) const;
    void CloseConsole();

    ConsoleHost& host_;
    QWidget* window_;
    FirmwareSession session_;
    bool prompting_ = false;
};

}  // namespace korvel::ui
