/*
 * Wires the preset manager, the channel tools and the measure menu to the main window's model,
 * link state and client area in one call.
 */
#include "ui/shell/secondary_windows.h"

#include "ui/measure/measure_menu.h"
#include "ui/presets/file_wnd.h"
#include "ui/shell/main_window.h"
#include "ui/tools/tool_openers.h"

namespace korvel::ui {

void ConnectSecondaryWindows(CDuiFrameWnd& frame, DspParams& params, LinkState& state,
                             FrameLink& link) {
    ConnectPresetManager(frame, params, state, link);
    // The frame's client area must exist by this point, because it is dereferenced here.
    InstallChannelTools(params, *frame.clientArea());
    InstallMeasureMenu(params, *frame.clientArea());
}

}  // namespace korvel::ui
