#pragma once
// The per-model page sets of the main page: which layout key, page index, outputs, routing
// inputs and bridge pairs each model shows, and which routing captions carry a source.

#include <QString>
#include <iterator>
#include <vector>

#include "core/model/model_table.h"

namespace korvel::ui {

// One page per model.
inline constexpr int kLayoutPageCount = static_cast<int>(std::size(kModels));
inline constexpr int kRoutingBits = 20;

// One routing input of a page: its control suffix ("MH1", "MOptL"), the RoutingMask bit it
// shows and the text id of its caption (or tooltip on pages without captions).
struct RoutingInput {
    QString suffix;
    int bit = 0;
    QString captionId;
};

struct LayoutPage {
    int modelIndex = 0;
    QString key;  // "6Ch", "6_10Ch", ...
    int pageIndex = 0;
    int outputs = 0;
    int highInputs = 0;           // High 1..highInputs
    bool optical = false;         // MOptL, MOptR
    bool captionButtons = false;  // else the options carry the caption as tooltip
    bool hlCaptions = false;      // High 1..6 captioned "idsInChHL<n>"
    int pairs() const { return outputs / 2; }
    // High inputs in number order, then AUX 1, AUX 2, Optical L, Optical R, Bluetooth L, R.
    std::vector<RoutingInput> inputs() const;
};

// The pages in page-index order.
const std::vector<LayoutPage>& LayoutPages();
// The page of a ModelIndex; any other index shows the page with room for every output.
const LayoutPage& PageForModel(int modelIndex);
int PageIndexForModel(int modelIndex);

// Bridge option of pair p (0-based) on a model: usable, and captioned "idsBridging".
struct BridgeOptionState {
    bool enabled = false;
    bool captioned = false;
};
BridgeOptionState BridgeOption(int modelIndex, bool variantB, bool plus, int pair);

// RoutingMask bits whose captions show source `code` on a page: `current` selects the group
// whitened for the current source, otherwise the group greyed for the last source.
unsigned CaptionBitsForSource(const LayoutPage& page, int code, bool current);

}  // namespace korvel::ui
