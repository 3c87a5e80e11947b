#include "ui/shell/tool_buttons.h"

#include <QAbstractButton>
#include <QWidget>

#include "core/model/dsp_params.h"
#include "core/model/firmware_features.h"
#include "core/model/model_table.h"

namespace korvel::ui {

ToolButtons::ToolButtons(QWidget& root)
    : btnInVol_(root.findChild<QAbstractButton*>("btnInVol")),
      btnInVol2_(root.findChild<QAbstractButton*>("btnInVol2")),
      btnSubSet_(root.findChild<QAbstractButton*>("btnSubSet")),
      btnDelayCale_(root.findChild<QAbstractButton*>("btnDelayCale")),
      btnDlyCalc2_(root.findChild<QAbstractButton*>("btnDlyCalc2")),
      btnDelayGroup_(root.findChild<QAbstractButton*>("btnDelayGroup")) {}

void ToolButtons::Refresh(const DspParams& params) {
    // Older firmware of the 6-, 8- and 10-output models: the full-width input level and delay
    // buttons cover both rows, so neither the sub-channel nor the delay group button is offered.
    const bool combined = ModelTraitsOf(params.modelIndex).combinedToolsEarly &&
                          !Has(Feature::SeparateTools, params.firmwareDate);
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
