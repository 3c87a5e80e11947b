/*
 * Builds the page table from kModels once and answers questions about pages, routing inputs,
 * bridge options and captions from it. BuildPages puts each model's traits at the index of its
 * layoutPage, so the vector is in page-index order. The table lives in a function-local static
 * built on first use. inputs() lists a page's routing inputs with their mask bits, and
 * BridgeOption derives a pair's state from the model's bridging traits. CaptionBitsForSource picks
 * the caption bit group for a source according to the page key.
 */
#include "ui/main/layout_pages.h"

#include "core/model/device_model.h"
#include "core/model/model_table.h"
#include "core/model/routing_bits.h"
#include "core/model/source_codes.h"

namespace korvel::ui {

namespace {

std::vector<LayoutPage> BuildPages() {
    // Sized to the model count; .at throws if a layoutPage falls outside it, and two models
    // sharing a layoutPage leave the later one.
    std::vector<LayoutPage> pages(std::size(kModels));
    for (const ModelTraits& m : kModels) {
        pages.at(m.layoutPage) = {
            m.modelIndex,
            QString::fromLatin1(m.layoutKey.data(), static_cast<int>(m.layoutKey.size())),
            m.layoutPage,
            m.outputs,
            m.highInputs,
            m.optical,
            m.captionButtons,
            m.highLowCaptions};
    }
    return pages;
}

}  // namespace

std::vector<RoutingInput> LayoutPage::inputs() const {
    std::vector<RoutingInput> list;
    // High inputs are numbered from 1. With hlCaptions and highInputs 8, captions run idsInChHL1
    // to idsInChHL6, then idsInChHigh7 and idsInChHigh8.
    for (int n = 1; n <= highInputs; ++n) {
        const QString id = (hlCaptions && n <= 6) ? QStringLiteral("idsInChHL%1").arg(n)
                                                  : QStringLiteral("idsInChHigh%1").arg(n);
        list.push_back({QStringLiteral("MH%1").arg(n), HighInputBit(n), id});
    }
    // The AUX, optical and Bluetooth inputs use fixed bits 6 to 11 whatever highInputs is; optical
    // ones appear only on pages with that flag.
    list.push_back({"MAUX1", 6, "idsInChAUX1"});
    list.push_back({"MAUX2", 7, "idsInChAUX2"});
    if (optical) {
        list.push_back({"MOptL", 8, "idsInChOptL"});
        list.push_back({"MOptR", 9, "idsInChOptR"});
    }
    list.push_back({"MBT1", 10, "idsInChBtL"});
    list.push_back({"MBT2", 11, "idsInChBtR"});
    return list;
}

const std::vector<LayoutPage>& LayoutPages() {
    static const std::vector<LayoutPage> pages = BuildPages();
    return pages;
}

const LayoutPage& PageForModel(int modelIndex) {
    // For an unknown index this returns the first page with kMaxOutputs outputs, else the last
    // page.
    if (IsKnownModelIndex(modelIndex))
        return LayoutPages().at(ModelTraitsOf(modelIndex).layoutPage);
    // Any other index shows the page with room for every output.
    for (const LayoutPage& page : LayoutPages()) {
        if (page.outputs == kMaxOutputs)
            return page;
    }
    return LayoutPages().back();
}

int PageIndexForModel(int modelIndex) {
    return PageForModel(modelIndex).pageIndex;
}

BridgeOptionState BridgeOption(int modelIndex, bool variantB, bool plus, int pair) {
    const Bridging& b = ModelTraitsOf(modelIndex).bridging;
    // For example, with pairs 2, pair 2 is out of range and disabled. kInRange still captions an
    // in-range pair that is disabled only because variantB is required and absent.
    const bool inRange = pair < (plus ? b.pairsOfPlus : b.pairs);
    const bool usable = inRange && (variantB || !b.needsVariantB);
    switch (b.caption) {
        case Bridging::Caption::kInRange:
            return {usable, inRange};
        case Bridging::Caption::kWhenUsable:
            return {usable, usable};
        case Bridging::Caption::kNever:
            break;
    }
    return {usable, false};
}

unsigned CaptionBitsForSource(const LayoutPage& page, int code, bool current) {
    if (!page.captionButtons) {
        return 0;
    }
    if (code == kSourceAux) {
        return kAuxBits;
    }
    if (code == kSourceBluetooth) {
        return kBluetoothBits;
    }
    const unsigned high = HighInputBits(page.highInputs);
    if (page.key == "6Ch") {
        return high;
    }
    if (page.key == "8Ch") {
        if (code == kSourceOptical) {
            return kOpticalBits;
        }
        if (code == kSourceCoaxial) {
            // On 8Ch, coaxial whitens the high group as the current source but greys the optical
            // group as the last source.
            return current ? high : kOpticalBits;
        }
        return high;
    }
    if (page.key == "12Ch") {
        if (code == kSourceOptical || code == kSourceCoaxial) {
            return kOpticalBits;
        }
        if (code == kSourceHigh) {
            return high;
        }
        if (code == kSourceLow) {
            // A current low source whitens only the first six high inputs.
            return current ? HighInputBits(6) : high;
        }
        // On 12Ch any other current source whitens no caption.
        return current ? 0u : high;
    }
    // 10Ch, 9Ch, 6_10Ch
    if (code == kSourceOptical) {
        return kOpticalBits;
    }
    if (code == kSourceCoaxial) {
        return current ? kOpticalBits : high;
    }
    return high;
}

}  // namespace korvel::ui
