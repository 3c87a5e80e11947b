// Tool buttons of the main page whose layout depends on the model and its firmware.

#include <QAbstractButton>

#include "core/model/dsp_params.h"
#include "core/model/firmware_features.h"
#include "core/model/model_table.h"
#include "ui/shell/main_window.h"

namespace korvel::ui {

void CDuiFrameWnd::RefreshToolButtons() {
    // Older firmware of the 6-, 8- and 10-output models: the full-width input level and delay
    // buttons cover both rows, so neither the sub-channel nor the delay group button is offered.
    const bool combined = ModelTraitsOf(p_.modelIndex).combinedToolsEarly &&
                          !Has(Feature::SeparateTools, p_.firmwareDate);
    for (QAbstractButton* b : {btnDelayCale_, btnDelayGroup_, btnInVol_, btnSubSet_}) {
        if (b)
            b->setVisible(!combined);
    }
    for (QAbstractButton* b : {btnDlyCalc2_, btnInVol2_}) {
        if (b)
            b->setVisible(combined);
    }
}

}  // namespace korvel::ui
