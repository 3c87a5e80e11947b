#include "ui/main/layout_pages.h"

namespace korvel::ui {

namespace {

constexpr unsigned Bit(int b) {
    return 1u << b;
}
constexpr unsigned kAuxBits = Bit(6) | Bit(7);
constexpr unsigned kOpticalBits = Bit(8) | Bit(9);
constexpr unsigned kBluetoothBits = Bit(10) | Bit(11);

// Source codes of the input source list.
constexpr int kSrcHigh = 1;
constexpr int kSrcAux = 2;
constexpr int kSrcBluetooth = 3;
constexpr int kSrcOptical = 5;
constexpr int kSrcLow = 7;
constexpr int kSrcCoaxial = 8;

unsigned HighBits(int count) {
    unsigned bits = 0;
    for (int n = 1; n <= count; ++n) {
        bits |= Bit(HighInputBit(n));
    }
    return bits;
}

std::vector<LayoutPage> BuildPages() {
    // modelIndex, key, page, outputs, high inputs, optical, caption buttons, H/L captions
    return {
        {0, "6Ch", 0, 6, 4, false, true, false},    {1, "8Ch", 1, 8, 6, true, true, true},
        {3, "10Ch", 2, 10, 8, true, true, false},   {2, "12Ch", 3, 12, 8, true, true, false},
        {10, "16Ch", 4, 16, 12, true, false, true}, {13, "14Ch", 5, 14, 10, true, false, true},
        {12, "9Ch", 6, 9, 4, true, true, false},    {4, "6_10Ch", 7, 10, 6, true, true, false},
    };
}

}  // namespace

int HighInputBit(int n) {
    if (n <= 6) {
        return n - 1;  // bits 0..5
    }
    if (n <= 8) {
        return n + 5;  // bits 12, 13
    }
    return n + 7;  // bits 16..19
}

std::vector<RoutingInput> LayoutPage::inputs() const {
    std::vector<RoutingInput> list;
    for (int n = 1; n <= highInputs; ++n) {
        const QString id = (hlCaptions && n <= 6) ? QStringLiteral("idsInChHL%1").arg(n)
                                                  : QStringLiteral("idsInChHigh%1").arg(n);
        list.push_back({QStringLiteral("MH%1").arg(n), HighInputBit(n), id});
    }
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
    for (const LayoutPage& page : LayoutPages()) {
        if (page.modelIndex == modelIndex) {
            return page;
        }
    }
    return LayoutPages()[4];
}

int PageIndexForModel(int modelIndex) {
    return PageForModel(modelIndex).pageIndex;
}

BridgeOptionState BridgeOption(int modelIndex, bool variantB, bool plus, int pair) {
    // Pairs below `count` are usable (with the variant where noted) and captioned.
    auto firstPairs = [&](int count, bool needsVariant) {
        const bool inRange = pair < count;
        return BridgeOptionState{inRange && (variantB || !needsVariant), inRange};
    };
    switch (modelIndex) {
        case 0:
            return firstPairs(2, false);
        case 1: {
            const bool usable = variantB && (pair < 2 || (pair == 2 && !plus));
            return {usable, usable};
        }
        case 2:
            return {variantB && pair < 6, false};
        case 3:
            return firstPairs(4, true);
        case 4:
            return firstPairs(3, true);
        case 10:
            return firstPairs(6, true);
        case 13:
            return firstPairs(5, true);
        default:  // 12 and unknown models: no bridging
            return {false, false};
    }
}

unsigned CaptionBitsForSource(const LayoutPage& page, int code, bool current) {
    if (!page.captionButtons) {
        return 0;
    }
    if (code == kSrcAux) {
        return kAuxBits;
    }
    if (code == kSrcBluetooth) {
        return kBluetoothBits;
    }
    const unsigned high = HighBits(page.highInputs);
    if (page.key == "6Ch") {
        return high;
    }
    if (page.key == "8Ch") {
        if (code == kSrcOptical) {
            return kOpticalBits;
        }
        if (code == kSrcCoaxial) {
            return current ? high : kOpticalBits;
        }
        return high;
    }
    if (page.key == "12Ch") {
        if (code == kSrcOptical || code == kSrcCoaxial) {
            return kOpticalBits;
        }
        if (code == kSrcHigh) {
            return high;
        }
        if (code == kSrcLow) {
            return current ? HighBits(6) : high;
        }
        return current ? 0u : high;
    }
    // 10Ch, 9Ch, 6_10Ch
    if (code == kSrcOptical) {
        return kOpticalBits;
    }
    if (code == kSrcCoaxial) {
        return current ? kOpticalBits : high;
    }
    return high;
}

}  // namespace korvel::ui
