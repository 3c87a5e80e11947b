/*
 * Connects each strip's routing options and captions to one handler. The handler flips the clicked
 * bit in the output's routing mask, then has the client area redraw that option and, for a set
 * bridge, the partner's.
 */
#include "ui/main/routing_editing.h"

#include <QPushButton>

#include "core/edit/channel_edits.h"
#include "ui/main/main_client_area.h"

namespace korvel::ui {

RoutingEditing::RoutingEditing(MainClientArea& area, DspParams& params, LiveStrips live)
    : area_(area), p_(params), live_(live) {}

void RoutingEditing::Connect(int pg, int i, const StripControls& strip) {
    for (int bit = 0; bit < kRoutingBits; ++bit) {
        for (QPushButton* control : {strip.routing[bit], strip.caption[bit]}) {
            // Both the option and the caption of a bit act alike; bits without a control hold null
            // and get no connection.
            if (control) {
                connect(control, &QAbstractButton::clicked, this,
                        [this, pg, i, bit] { OnRouting(pg, i, bit); });
            }
        }
    }
}

void RoutingEditing::OnRouting(int pg, int i, int bit) {
    // A click on a page or output that LiveStrips does not report as live changes nothing.
    if (!live_.Live(pg, i))
        return;
    ToggleRoutingBit(p_, i, bit);
    area_.RefreshRoutingBit(i, bit);  // and the partner's option when the pair is set
}

}  // namespace korvel::ui
