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

    // The image dialog, the checks and their messages, and the backup of the processor's
    // presets the user is offered first; true when the update has started.
    bool ChooseFirmwareImage(QWidget* owner);

    FirmwareSession& session() { return session_; }

  signals:
    // The backup before the update moves: blocks of total dumped.
    void backupProgress(int blocks, int total);

  private:
    // Offers the backup (default yes) and runs it; false when it was wanted but did not
    // complete (the update must not start).
    bool BackUpFirst(QWidget* owner);
    void OnBootLoaderFound();
    QString AskImagePath(QWidget* owner) const;
    void CloseConsole();

    ConsoleHost& host_;
    QWidget* window_;
    FirmwareSession session_;
    bool prompting_ = false;
};

}  // namespace korvel::ui
