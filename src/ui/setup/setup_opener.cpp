/*
 * Wires the main window's setup button to build a fresh setup window on each click, hook the
 * firmware flow's signals into it, and refresh the main window once it returns.
 */
#include "ui/setup/setup_opener.h"

#include <QAbstractButton>
#include <QPointer>

#include "host/firmware_session.h"
#include "ui/base/secondary_window_owner.h"
#include "ui/setup/firmware_flow.h"
#include "ui/setup/setup_wnd.h"

namespace korvel::ui {

void ConnectSetupWindow(SecondaryWindowOwner& frame, DspParams& params, LinkState& state,
                        FrameLink& link, FirmwareFlow* firmware) {
    auto* button = frame.ownerWidget().findChild<QAbstractButton*>("btnSetup");
    if (!button)
        return;
    // Guarded pointer: if the flow is destroyed or was never given, the update button returns
    // false and no signals are connected.
    QPointer<FirmwareFlow> flow(firmware);
    QObject::connect(
        button, &QAbstractButton::clicked, &frame.ownerWidget(),
        [&frame, &params, &state, &link, flow] {
            CSetupWnd wnd(
                params, state, link,
                [flow](QWidget* owner) { return flow && flow->ChooseFirmwareImage(owner); },
                &frame.ownerWidget());
            if (flow) {
                // With wnd as context, these connections end when the window is destroyed after
                // Run.
                QObject::connect(&flow->session(), &FirmwareSession::notStarted, &wnd,
                                 &CSetupWnd::OnUpdateNotStarted);
                QObject::connect(flow.data(), &FirmwareFlow::backupProgress, &wnd,
                                 &CSetupWnd::OnBackupProgress);
            }
            wnd.Run();
            frame.RefreshAll();
        });
}

}  // namespace korvel::ui
