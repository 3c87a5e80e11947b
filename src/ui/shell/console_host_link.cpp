/*
 * Gives the main window its view of the console host and routes the host's messages to the window.
 * ConsoleHostLink forwards each FrameLink call to the ConsoleHost it holds by reference, so the
 * host must outlive it. ConnectHostMessages ties host signals to boxes, the status line, the start
 * hint and the graph tick, each with a window-side receiver as context so the connection ends with
 * that receiver.
 */
#include "ui/shell/console_host_link.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "host/console_host.h"
#include "ui/main/eq_editing.h"
#include "ui/main/main_client_area.h"
#include "ui/shell/host_window.h"
#include "ui/shell/link_notice.h"
#include "ui/shell/main_window.h"
#include "ui/shell/start_hint.h"
#include "ui/shell/undo_controller.h"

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
bool ConsoleHostLink::NotifyChanges(QObject* context, std::function<void()> changed) {
    // Every change of the link state and every connection or removal is made on this thread
    // by the host, which says so afterwards.
    QObject::connect(&host_, &ConsoleHost::linkStateChanged, context, std::move(changed));
    // Always true: the host's linkStateChanged signal carries every change, so the caller can rely
    // on this callback.
    return true;
}

void ShowSystemMessage(HostWindow& window, const QString& text, bool modal) {
    // The offscreen platform has no display, so a box would never be answered.
    if (QGuiApplication::platformName() == "offscreen") {
        qWarning("%s", qPrintable(text));
        return;
    }
    if (modal) {
        // QMessageBox::warning blocks here until the user presses OK.
        QMessageBox::warning(&window, kHostTitle, text);
        return;
    }
    // Parented to the window and deleted on close, so each dismissed box frees itself; show()
    // returns at once.
    auto* box = new QMessageBox(QMessageBox::Warning, kHostTitle, text, QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

QString ForeignDeviceText(int productId, const QString& path) {
    // For example, 418 gives "1a2", upper-cased to "1A2" and padded to "01A2"; longer values are
    // kept whole, not cut.
    const QString hex = QString::number(productId, 16).toUpper().rightJustified(4, '0');
    return QString("USBD_PID_FS: 0x%1 (%2)").arg(hex, path);
}

void ConnectHostMessages(ConsoleHost& host, HostWindow& window) {
    QObject::connect(&host, &ConsoleHost::alert, &window,
                     [&window](const QString& text) { ShowSystemMessage(window, text); });
    QObject::connect(&host, &ConsoleHost::changesNotWritten, &window,
                     [&window](int lost) { window.frame()->linkNotice()->ShowChangesLost(lost); });
    // The editing page's sync runs before the undo controller sees the same tick.
    QObject::connect(&host, &ConsoleHost::graphSyncTick, &window, [&window] {
        window.frame()->clientArea()->eqEditing()->GraphSyncTick();
        window.frame()->undo()->OnGraphTick();
    });
    QObject::connect(&host, &ConsoleHost::foreignDevice, &window,
                     [&window](int productId, const QString& path) {
                         ShowSystemMessage(window, ForeignDeviceText(productId, path), false);
                     });
    // Found by object name; without that hint, diagnosis changes go unshown.
    if (auto* hint = window.frame()->findChild<StartHint*>("labStartHint")) {
        QObject::connect(&host, &ConsoleHost::diagnosisChanged, hint,
                         [&host, hint] { hint->Show(host.diagnosis()); });
    }
}

}  // namespace korvel::ui
