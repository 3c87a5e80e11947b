/*
 * Connects the main page's side-column tool buttons to methods that run each tool window modally
 * over the page's top-level window. After a window closes, these methods refresh on the page only
 * what that tool may have changed. memory_ is handed to both delay windows on every opening, so
 * whatever they leave in it is there the next time.
 */
#include "ui/tools/tool_openers.h"

#include <QPushButton>

#include "core/model/dsp_params.h"
#include "ui/main/main_client_area.h"
#include "ui/tools/delay_calc_wnd.h"
#include "ui/tools/delay_group_wnd.h"
#include "ui/tools/in_vol_wnd.h"
#include "ui/tools/sub_ch_sel_wnd.h"

namespace korvel::ui {

ChannelToolOpeners::ChannelToolOpeners(DspParams& params, MainClientArea& area)
    : QObject(&area), p_(params), area_(area) {
    setObjectName("ChannelToolOpeners");
    const SideColumn& side = area.sideColumn();
    for (QPushButton* b : {side.delayCalc, side.delayCalc2}) {
        connect(b, &QPushButton::clicked, this, &ChannelToolOpeners::OpenDelayCalculator);
    }
    connect(side.delayGroup, &QPushButton::clicked, this, &ChannelToolOpeners::OpenDelayGroups);
    for (QPushButton* b : {side.inVol, side.inVol2}) {
        connect(b, &QPushButton::clicked, this, &ChannelToolOpeners::OpenInputLevels);
    }
    connect(side.subSet, &QPushButton::clicked, this, &ChannelToolOpeners::OpenSubChannels);
}

QWidget* ChannelToolOpeners::owner() const {
    return area_.window();
}

void ChannelToolOpeners::OpenDelayCalculator() {
    // Every delay text follows a calculation at once, while the window stays open.
    ::korvel::ui::OpenDelayCalculator(owner(), p_, memory_, area_.delayUnit(), [this](OutputSet) {
        for (int k = 0; k < kMaxOutputs; ++k)
            area_.RefreshStripDelay(k);
    });
}

void ChannelToolOpeners::OpenDelayGroups() {
    // Captions and group colours are refreshed only when the window reports a change.
    if (!::korvel::ui::OpenDelayGroups(owner(), p_, memory_))
        return;
    area_.RefreshDelayUnitCaptions();
    area_.RefreshDelayGroupColours();
}

void ChannelToolOpeners::OpenInputLevels() {
    ::korvel::ui::OpenInputLevels(owner(), p_);
}

void ChannelToolOpeners::OpenSubChannels() {
    const SubChannelAnswer answer = ::korvel::ui::OpenSubChannels(owner(), p_);
    if (!answer.accepted)
        return;
    // Only strips whose bit is set in levelsChanged are redrawn, while the channel selectors are
    // redrawn on every accepted close.
    for (int k = 0; k < kMaxOutputs; ++k) {
        if (answer.levelsChanged & OutputBit(k))
            area_.RefreshStripLevel(k);
    }
    area_.RefreshChannelSelectors();
}

void InstallChannelTools(DspParams& params, MainClientArea& area) {
    new ChannelToolOpeners(params, area);
}

}  // namespace korvel::ui
