// The routing matrix of the output strips: an option or its caption flips one input of one
// output; the bridge partner follows.

#include <QPushButton>

#include "core/edit/channel_edits.h"
#include "ui/main/main_client_area.h"
#include "ui/main/strip_editing.h"

namespace korvel::ui {

void StripEditing::ConnectRouting(int pg, int i, const StripControls& strip) {
    for (int bit = 0; bit < kRoutingBits; ++bit) {
        for (QPushButton* control : {strip.routing[bit], strip.caption[bit]}) {
            if (control) {
                connect(control, &QAbstractButton::clicked, this,
                        [this, pg, i, bit] { OnRouting(pg, i, bit); });
            }
        }
    }
}

void StripEditing::OnRouting(int pg, int i, int bit) {
    if (!Live(pg, i))
        return;
    ToggleRoutingBit(p_, i, bit);
    area_.RefreshRoutingBit(i, bit);  // and the partner's option when the pair is set
}

}  // namespace korvel::ui
