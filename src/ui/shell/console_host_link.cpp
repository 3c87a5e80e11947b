#include "ui/shell/console_host_link.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "host/console_host.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/host_window.h"
#include "ui/shell/link_notice.h"
#include "ui/shell/main_window.h"

namespace korvel::ui {

bool ConsoleHostLink::connected() const {
    return host_.connected();
}
bool ConsoleHostLink::bootLoaderConnected() const {
    return host_.bootLoaderConnected();
}
void ConsoleHostLink::SendPacket(const Payload& payload) {
    host_.SendPacket(payload);
}
void ConsoleHostLink::RequestPresetLoad(uint8_t preset) {
    host_.RequestPresetLoad(preset);
}

namespace {

// Without a display (screenshots, tests) a message box would wait for nobody: print instead.
void ShowSystemMessage(HostWindow& window, const QString& text) {
    if (QGuiApplication::platformName() == "offscreen") {
        qWarning("%s", qPrintable(text));
        return;
    }
    QMessageBox::warning(&window, kHostTitle, text);
}

}  // namespace

void ConnectHostMessages(ConsoleHost& host, HostWindow& window) {
    QObject::connect(&host, &ConsoleHost::alert, &window,
                     [&window](const QString& text) { ShowSystemMessage(window, text); });
    QObject::connect(&host, &ConsoleHost::changesNotWritten, &window,
                     [&window](int lost) { window.frame()->linkNotice()->ShowChangesLost(lost); });
    QObject::connect(&host, &ConsoleHost::graphSyncTick, &window,
                     [&window] { window.frame()->clientArea()->eqEditing()->GraphSyncTick(); });
    QObject::connect(&host, &ConsoleHost::foreignDevice, &window, [&window] {
        ShowSystemMessage(window, "USBD_PID_FS");
        window.close();
    });
}

}  // namespace korvel::ui
