#include "ui/setup/setup_opener.h"

#include <QAbstractButton>
#include <QPointer>

#include "host/firmware_session.h"
#include "ui/setup/setup_wnd.h"
#include "ui/shell/firmware_flow.h"
#include "ui/shell/main_window.h"

namespace korvel::ui {

void ConnectSetupWindow(CDuiFrameWnd& frame, DspParams& params, LinkState& state, FrameLink& link,
                        FirmwareFlow* firmware) {
    auto* button = frame.findChild<QAbstractButton*>("btnSetup");
    if (!button)
        return;
    QPointer<FirmwareFlow> flow(firmware);
    QObject::connect(
        button, &QAbstractButton::clicked, &frame, [&frame, &params, &state, &link, flow] {
            CSetupWnd wnd(
                params, state, link,
                [flow](QWidget* owner) { return flow && flow->ChooseFirmwareImage(owner); },
                &frame);
            if (flow) {
                QObject::connect(&flow->session(), &FirmwareSession::notStarted, &wnd,
                                 &CSetupWnd::OnUpdateNotStarted);
            }
            wnd.Run();
            frame.RefreshAll();
        });
}

}  // namespace korvel::ui
