#include "ui/main/coupling_editing.h"

#include <QPushButton>

#include "core/edit/linking.h"
#include "ui/main/for_each_output.h"
#include "ui/main/level_editing.h"
#include "ui/main/link_badge.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

CouplingEditing::CouplingEditing(MainClientArea& area, DspParams& params, LiveStrips live,
                                 LevelEditing& levels)
    : area_(area), p_(params), live_(live), levels_(levels), questions_(&area) {}

void CouplingEditing::Connect(int pg, int i, const StripControls& strip) {
    connect(strip.link, &QAbstractButton::clicked, this, [this, pg, i] { OnLink(pg, i); });
}

void CouplingEditing::ConnectBridges(int pg) {
    const std::vector<QPushButton*>& bridges = area_.page(pg).bridges;
    for (int pair = 0; pair < static_cast<int>(bridges.size()); ++pair) {
        connect(bridges[pair], &QAbstractButton::clicked, this,
                [this, pg, pair] { OnBridge(pg, pair); });
    }
}

void CouplingEditing::OnLink(int pg, int i) {
    if (!live_.Live(pg, i))
        return;
    const LinkResult result = LinkToggle(p_, i, questions_);
    // Members that came or went; after a refusal or a declined question the option itself,
    // which returns to unselected.
    ForEachOutput(result.badges, [this](int o) { area_.RefreshLinkBadge(o); });
    if (result.Copied())
        area_.RefreshModelParts();  // the owner's settings were copied: every control, the graph
    if (result.GroupsChanged())
        area_.RefreshChannelSelectors();
}

void CouplingEditing::OnBridge(int pg, int pair) {
    const int a = 2 * pair;
    const int b = a + 1;
    if (!live_.Live(pg, b))
        return;
    if (BridgeToggle(p_, pair, questions_) == BridgeOutcome::kSet) {
        // b took a's settings and a is the selected output.
        area_.RefreshPhase(b);
        levels_.RefreshLevels(a, GroupOrPairTargets(p_, a));
        for (int bit = 0; bit < kRoutingBits; ++bit)
            area_.RefreshRoutingBit(b, bit);
        area_.RefreshStripDelay(b);
        area_.RefreshBandTable();
        area_.LoadGraphChannel();
    }
    area_.RefreshChannelSelectors();
    area_.RefreshBridgeOptions();  // selected exactly when the pair is set
}

}  // namespace korvel::ui
