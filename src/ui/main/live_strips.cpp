#include "ui/main/live_strips.h"

#include <algorithm>

#include "core/model/device_model.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

int LiveStrips::ModelOutputs() const {
    return std::min(OutputCount(p_.modelIndex),
                    area_.page(area_.currentPageIndex()).layout->outputs);
}

bool LiveStrips::Live(int page, int output) const {
    return page == area_.currentPageIndex() && output >= 0 && output < ModelOutputs();
}

}  // namespace korvel::ui
