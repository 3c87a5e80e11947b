/*
 * Keeps the shown page's routing options and caption buttons in step with the parameters. Each
 * option follows its bit in the output's routing mask, and a bridged partner mirrors the same bit.
 * On the 12-output page, captions are renamed for the current source. On every caption page, the
 * last source's caption bits are recoloured grey and the current source's white.
 */
#include "ui/main/routing_refresh.h"

#include <QPushButton>

#include "core/model/routing_bits.h"
#include "core/model/source_codes.h"
#include "ui/main/band_view.h"
#include "ui/main/main_client_area.h"
#include "ui/main/main_palette.h"
#include "ui/text/text_table.h"

namespace korvel::ui {

void RoutingRefresh::RefreshRoutingBit(int output, int bit) {
    const int outputs = area_.modelOutputs();
    // Out-of-range outputs and bits are ignored, which lets RefreshAllRouting loop over
    // kMaxOutputs whatever the model's count.
    if (output < 0 || output >= outputs || bit < 0 || bit >= kRoutingBits) {
        return;
    }
    const OutputPage& page = area_.shownPage();
    // Bit b of routing[output] is the option's state; for example, mask 0b0101 checks bits 0 and
    // 2.
    const bool on = (p_.routing[output] >> bit) & 1u;
    if (QPushButton* opt = page.strips[output].routing[bit]) {
        SetCheckedSilently(opt, on);
    }
    // XOR 1 pairs outputs 0/1, 2/3 and so on; output 5 has partner 4 and pair index 5/2 = 2. The
    // partner mirrors the state only when that pair is bridged and the partner exists in the
    // model.
    const int partner = output ^ 1;
    if (p_.bridges[output / 2] && partner < outputs) {
        if (QPushButton* opt = page.strips[partner].routing[bit]) {
            SetCheckedSilently(opt, on);
        }
    }
}

void RoutingRefresh::RefreshAllRouting() {
    for (int i = 0; i < kMaxOutputs; ++i) {
        for (int bit = 0; bit < kRoutingBits; ++bit) {
            RefreshRoutingBit(i, bit);
        }
    }
}

void RoutingRefresh::RefreshRoutingCaptions(int lastSource, int currentSource) {
    ApplyRoutingCaptions(lastSource, currentSource);
    // The current source is stored after the captions are applied, so the next call can grey this
    // source's bits.
    lastSourceSeen_ = currentSource;
}

void RoutingRefresh::ApplyRoutingCaptions(int lastSource, int currentSource) {
    const LayoutPage& layout = *area_.shownPage().layout;
    if (!layout.captionButtons) {
        return;
    }
    // Only the 12Ch layout renames captions; other caption pages only get the colour change below.
    if (layout.key == "12Ch") {
        const OutputPage& page = area_.shownPage();
        for (int i = 0; i < area_.modelOutputs(); ++i) {
            const StripControls& strip = page.strips[i];
            // High and low sources rename the six bits given by HighInputBit(1..6). Coaxial and
            // optical rename bits 8 and 9. Any other source leaves the captions as they are.
            if (currentSource == kSourceHigh || currentSource == kSourceLow) {
                const char* prefix = currentSource == kSourceHigh ? "idsInChHigh" : "idsInChLow";
                for (int n = 1; n <= 6; ++n) {
                    TextTable::SetTextId(strip.caption[HighInputBit(n)],
                                         QString::fromLatin1(prefix) + QString::number(n));
                }
            } else if (currentSource == kSourceCoaxial || currentSource == kSourceOptical) {
                const bool coax = currentSource == kSourceCoaxial;
                TextTable::SetTextId(strip.caption[8], coax ? "idsInChCoaL" : "idsInChOptL");
                TextTable::SetTextId(strip.caption[9], coax ? "idsInChCoaR" : "idsInChOptR");
            }
        }
    }
    // Grey is applied first and white second, so a bit that belongs to both sources ends white.
    SetCaptionTone(CaptionBitsForSource(layout, lastSource, false), palette::kTextGreyArgb);
    SetCaptionTone(CaptionBitsForSource(layout, currentSource, true), palette::kTextWhiteArgb);
}

void RoutingRefresh::SetCaptionTone(unsigned bits, unsigned argb) {
    const QColor colour = QColor::fromRgba(argb);
    const OutputPage& page = area_.shownPage();
    for (int i = 0; i < area_.modelOutputs(); ++i) {
        for (int bit = 0; bit < kRoutingBits; ++bit) {
            QPushButton* cap = page.strips[i].caption[bit];
            if (cap == nullptr || !((bits >> bit) & 1u)) {
                continue;
            }
            QPalette pal = cap->palette();
            // The palette is replaced only when the colour differs, so an unchanged caption keeps
            // its palette.
            if (pal.color(QPalette::ButtonText) != colour) {
                pal.setColor(QPalette::ButtonText, colour);
                cap->setPalette(pal);
            }
        }
    }
}

}  // namespace korvel::ui
