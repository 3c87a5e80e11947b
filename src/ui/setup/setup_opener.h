#pragma once
// The main window's setup button opens the setup window.

namespace korvel {
struct DspParams;
struct LinkState;
}  // namespace korvel

namespace korvel::ui {

class FirmwareFlow;
class FrameLink;
class SecondaryWindowOwner;

// Connects btnSetup of frame: the setup window opens modally over the main window, and the main
// window is refreshed when it closes. firmware serves the update button (none: the button
// starts nothing).
void ConnectSetupWindow(SecondaryWindowOwner& frame, DspParams& params, LinkState& state,
                        FrameLink& link, FirmwareFlow* firmware);

}  // namespace korvel::ui
