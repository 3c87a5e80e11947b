/*
 * Answers from the main area's state at the time of each call.
 */
#include "ui/main/live_strips.h"

#include "ui/main/main_client_area.h"

namespace korvel::ui {

int LiveStrips::ModelOutputs() const {
    return area_.modelOutputs();
}

// With 6 model outputs on the shown page, output 5 is live and output 6 is not.
bool LiveStrips::Live(int page, int output) const {
    return page == area_.currentPageIndex() && output >= 0 && output < ModelOutputs();
}

}  // namespace korvel::ui
