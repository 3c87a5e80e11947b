#pragma once
// Every secondary window the main window's buttons open, wired in one place: the preset
// manager (btnFileSet) and the channel tools of the side column. The setup window (btnSetup)
// needs the program's firmware flow and is wired by the program with ConnectSetupWindow
// (ui/setup/setup_opener.h) once that exists.

namespace korvel {
struct DspParams;
struct LinkState;
}  // namespace korvel

namespace korvel::ui {

class CDuiFrameWnd;
class FrameLink;

void ConnectSecondaryWindows(CDuiFrameWnd& frame, DspParams& params, LinkState& state,
                             FrameLink& link);

}  // namespace korvel::ui
