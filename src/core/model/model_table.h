#pragma once
// The processor models the console knows, one row each, and the products sold on them. Every
// fact that differs between models is a column here; the rest of the console reads it through
// ModelTraitsOf() and never asks which model it has.
//
// A new model is one row of kModels (rows sorted by ModelIndex) and one row of kProducts for
// each name it is sold under; the main page's layout key must name a page the skin has, and a
// picker option needs its place in the start page's two rows.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/image/channel_layout.h"
#include "core/model/source_codes.h"

namespace korvel {

// The most outputs any model has: the images and the window hold room for this many.
inline constexpr int kMaxOutputs = 16;
inline constexpr int kMaxSourceItems = 6;

// Sizes in bytes of the channel image (one record per output) and the system image.
struct ImageSizes {
    int channel = 0;
    int system = 0;
};
inline constexpr ImageSizes kImages8Early{channel_layout::ImageBytes(8), 178};
inline constexpr ImageSizes kImages12Early{channel_layout::ImageBytes(12), 242};
inline constexpr ImageSizes kImages16Early{channel_layout::ImageBytes(16), 242};
inline constexpr ImageSizes kImages12{channel_layout::ImageBytes(12), 341};
inline constexpr ImageSizes kImages16{channel_layout::ImageBytes(16), 405};

// The longest delay (samples) before firmware has outputs 13..16.
inline constexpr int kMaxDelayEarly = 600;

// One item of the source list: its text id ("AUX" is shown as it is) and the code it sends.
struct SourceItem {
    std::string_view textId;
    uint8_t code = 0;
};
inline constexpr SourceItem kHighItem{"idsSrcHigh", kSourceHigh};
inline constexpr SourceItem kHighLowItem{"idsSrcHL", kSourceHigh};
inline constexpr SourceItem kAuxItem{"AUX", kSourceAux};
inline constexpr SourceItem kBluetoothItem{"idsSrcBt", kSourceBluetooth};
inline constexpr SourceItem kOpticalItem{"idsSrcOpt", kSourceOptical};
inline constexpr SourceItem kLowItem{"idsSrcLow", kSourceLow};
inline constexpr SourceItem kCoaxialItem{"idsSrcCoa", kSourceCoaxial};

// Which output pairs can be bridged, and when the bridge option carries its caption.
struct Bridging {
    enum class Caption { kInRange, kWhenUsable, kNever };
    int pairs = 0;        // pairs 0 .. pairs-1
    int pairsOfPlus = 0;  // the same on a plus processor
    bool needsVariantB = false;
    Caption caption = Caption::kInRange;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct ModelTraits {
    int modelIndex = 0;
    std::string_view layoutKey;  // the main page's layout: "6Ch", "6_10Ch", ...
    int layoutPage = 0;          // its index among the main page's layouts
    int outputs = 0;
    int highInputs = 0;             // High 1..highInputs
    bool optical = false;           // optical L and R inputs
    bool captionButtons = false;    // routing captions are buttons; else tooltips of the options
    bool highLowCaptions = false;   // High 1..6 read "High/Low" in routing and the source list
    bool highLowLevelRows = false;  // ... and in the input level window
    bool fullOutputsOnAnyFirmware = false;
    ImageSizes imagesEarly{};  // before firmware carries link data
    ImageSizes images{};
    int maxDelay = kMaxDelayEarly;  // samples, on firmware with outputs 13..16
    std::array<SourceItem, kMaxSourceItems> sources{};
    bool oldOpticalCode = false;  // source code 4 shows on the optical item
    Bridging bridging{};
    WindowSize inputLevelWindow{};  // logical pixels at 96 DPI
    int delayGroups = 0;
    bool combinedToolsEarly = false;  // one input level and delay button before separate tools
    bool mixerHiddenOnAux = false;    // no High/Low mixer row while AUX plays
    std::array<uint32_t, kMaxOutputs> defaultRouting{};
};

// Default routing of the first four outputs, the same on every model.
inline constexpr uint32_t kRouteFrontL = 0x541, kRouteFrontR = 0xA82;
inline constexpr uint32_t kRouteRearL = 0x544, kRouteRearR = 0xA88;

// clang-format off
inline constexpr ModelTraits kModels[] = {
    {.modelIndex = 0, .layoutKey = "6Ch", .layoutPage = 0, .outputs = 6, .highInputs = 4,
     .optical = false, .captionButtons = true,
     .imagesEarly = kImages12Early, .images = kImages12, .maxDelay = 600,
     .sources = {kHighItem, kAuxItem, kBluetoothItem},
     .bridging = {.pairs = 2, .pairsOfPlus = 2},
     .inputLevelWindow = {602, 357}, .delayGroups = 6, .combinedToolsEarly = true,
     .mixerHiddenOnAux = true,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x541, 0xA82}},
    {.modelIndex = 1, .layoutKey = "8Ch", .layoutPage = 1, .outputs = 8, .highInputs = 6,
     .optical = true, .captionButtons = true, .highLowCaptions = true, .highLowLevelRows = true,
     .imagesEarly = kImages8Early, .images = kImages12, .maxDelay = 850,
     .sources = {kHighLowItem, kAuxItem, kBluetoothItem, kOpticalItem}, .oldOpticalCode = true,
     .bridging = {.pairs = 3, .pairsOfPlus = 2, .needsVariantB = true,
                  .caption = Bridging::Caption::kWhenUsable},
     .inputLevelWindow = {778, 501}, .delayGroups = 7, .combinedToolsEarly = true,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x550, 0xAA0,
                        0x541, 0xA82}},
    {.modelIndex = 2, .layoutKey = "12Ch", .layoutPage = 3, .outputs = 12, .highInputs = 8,
     .optical = true, .captionButtons = true,
     .imagesEarly = kImages16Early, .images = kImages16, .maxDelay = 850,
     .sources = {kHighItem, kAuxItem, kBluetoothItem, kOpticalItem, kLowItem, kCoaxialItem},
     .bridging = {.pairs = 6, .pairsOfPlus = 6, .needsVariantB = true,
                  .caption = Bridging::Caption::kNever},
     .inputLevelWindow = {1130, 573}, .delayGroups = 11,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x550, 0xAA0,
                        0x1540, 0x2A80, 0x541, 0xA82, 0x544, 0xA88}},
    {.modelIndex = 3, .layoutKey = "10Ch", .layoutPage = 2, .outputs = 10, .highInputs = 8,
     .optical = true, .captionButtons = true,
     .imagesEarly = kImages12Early, .images = kImages12, .maxDelay = 850,
     .sources = {kHighItem, kAuxItem, kBluetoothItem, kOpticalItem}, .oldOpticalCode = true,
     .bridging = {.pairs = 4, .pairsOfPlus = 4, .needsVariantB = true},
     .inputLevelWindow = {954, 573}, .delayGroups = 9, .combinedToolsEarly = true,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x550, 0xAA0,
                        0x1540, 0x2A80, 0x541, 0xA82}},
    {.modelIndex = 4, .layoutKey = "6_10Ch", .layoutPage = 7, .outputs = 10, .highInputs = 6,
     .optical = true, .captionButtons = true,
     .imagesEarly = kImages12Early, .images = kImages12, .maxDelay = 850,
     .sources = {kHighItem, kAuxItem, kBluetoothItem, kOpticalItem}, .oldOpticalCode = true,
     .bridging = {.pairs = 3, .pairsOfPlus = 3, .needsVariantB = true},
     .inputLevelWindow = {954, 573}, .delayGroups = 9,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x550, 0xAA0,
                        0x541, 0xA82, 0x544, 0xA88}},
    {.modelIndex = 10, .layoutKey = "16Ch", .layoutPage = 4, .outputs = 16, .highInputs = 12,
     .optical = true, .highLowCaptions = true, .highLowLevelRows = true,
     .fullOutputsOnAnyFirmware = true,
     .imagesEarly = kImages16Early, .images = kImages16, .maxDelay = 850,
     .sources = {kHighLowItem, kAuxItem, kBluetoothItem, kOpticalItem},
     .bridging = {.pairs = 6, .pairsOfPlus = 6, .needsVariantB = true},
     .inputLevelWindow = {1482, 573}, .delayGroups = 16,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x550, 0xAA0,
                        0x1540, 0x2A80, 0x10540, 0x20A80, 0x40540, 0x80A80, 0x541, 0xA82,
                        0x544, 0xA88}},
    {.modelIndex = 12, .layoutKey = "9Ch", .layoutPage = 6, .outputs = 9, .highInputs = 4,
     .optical = true, .captionButtons = true, .highLowLevelRows = true,
     .imagesEarly = kImages12Early, .images = kImages12, .maxDelay = 850,
     .sources = {kHighItem, kAuxItem, kBluetoothItem, kOpticalItem}, .oldOpticalCode = true,
     .bridging = {.caption = Bridging::Caption::kNever},
     .inputLevelWindow = {866, 393}, .delayGroups = 8,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x541, 0xA82,
                        0x544, 0xA88, 0x541}},
    {.modelIndex = 13, .layoutKey = "14Ch", .layoutPage = 5, .outputs = 14, .highInputs = 10,
     .optical = true, .highLowCaptions = true, .highLowLevelRows = true,
     .imagesEarly = kImages16Early, .images = kImages16, .maxDelay = 850,
     .sources = {kHighLowItem, kAuxItem, kBluetoothItem, kOpticalItem}, .oldOpticalCode = true,
     .bridging = {.pairs = 5, .pairsOfPlus = 5, .needsVariantB = true},
     .inputLevelWindow = {1306, 573}, .delayGroups = 14,
     .defaultRouting = {kRouteFrontL, kRouteFrontR, kRouteRearL, kRouteRearR, 0x550, 0xAA0,
                        0x1540, 0x2A80, 0x10540, 0x20A80, 0x541, 0xA82, 0x544, 0xA88}},
};
// clang-format on

// The model a processor stands for when its model letter is in no product row.
inline constexpr int kUnknownLetterModelIndex = 2;

// One name a model is sold under: the identification letters its processor reports (device
// information bytes 4, 5 and 6) and the option of the start page's picker that stands for it.
struct PickerChoice {
    int option = 0;  // "optMachine<option>", 0 when the picker lacks the product
    bool variantB = false;
    int maxDelay = 0;
};
struct Product {
    int modelIndex = 0;
    std::string_view name;
    char subModelLetter = '0';
    char modelLetter = 0;
    char variantLetter = 'B';
    bool plus = false;
    PickerChoice picker{};
};

// clang-format off
inline constexpr Product kProducts[] = {
    {.modelIndex = 0, .name = "R4", .modelLetter = '6', .picker = {5, true, 600}},
    {.modelIndex = 0, .name = "QS46", .modelLetter = '6', .variantLetter = 'A'},
    {.modelIndex = 1, .name = "R6", .modelLetter = '8', .picker = {1, true, 600}},
    {.modelIndex = 1, .name = "QS68", .modelLetter = '8', .variantLetter = 'A',
     .picker = {4, false, 600}},
    {.modelIndex = 1, .name = "R4+", .modelLetter = '7', .plus = true, .picker = {7, true, 600}},
    // 'C' stands for any model letter no row names.
    {.modelIndex = 2, .name = "QT12", .modelLetter = 'C', .variantLetter = 'A',
     .picker = {3, false, 850}},
    {.modelIndex = 3, .name = "Q8", .subModelLetter = '5', .modelLetter = 'A',
     .variantLetter = 'A', .picker = {2, true, 600}},
    {.modelIndex = 4, .name = "R6+", .subModelLetter = '6', .modelLetter = 'A',
     .picker = {10, true, 850}},
    {.modelIndex = 10, .name = "R12", .modelLetter = 'G', .picker = {6, true, 850}},
    {.modelIndex = 10, .name = "QS12", .modelLetter = 'G', .variantLetter = 'A'},
    {.modelIndex = 12, .name = "R5", .modelLetter = '9', .picker = {8, true, 850}},
    {.modelIndex = 13, .name = "R10", .modelLetter = 'E', .picker = {9, true, 850}},
};
// clang-format on

// The row of a ModelIndex; an index no row has reads the row of kUnknownLetterModelIndex.
const ModelTraits& ModelTraitsOf(int modelIndex);
// The model's source list in order (the filled part of `sources`).
std::span<const SourceItem> SourceList(const ModelTraits& model);
// The product a processor stands for: the row with both letters, else the first row with the
// model letter; nothing when no row has the model letter.
const Product* ProductOfLetters(char subModelLetter, char modelLetter);
// The product a model with these flags is shown as: the one with the plus flag and variant,
// else the first with the plus flag, else the model's first product.
const Product& ProductOf(int modelIndex, bool plus, bool variantB);

namespace model_table_checks {
constexpr bool RowsSortedAndComplete() {
    for (std::size_t i = 0; i < std::size(kModels); ++i) {
        const ModelTraits& m = kModels[i];
        if (i > 0 && kModels[i - 1].modelIndex >= m.modelIndex)
            return false;
        if (m.outputs < 1 || m.outputs > kMaxOutputs || m.layoutKey.empty() ||
            m.sources[0].code != kSourceHigh || m.delayGroups < 1)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kModels[j].layoutPage == m.layoutPage)
                return false;
        }
        if (m.layoutPage < 0 || m.layoutPage >= static_cast<int>(std::size(kModels)))
            return false;
        bool sold = false;
        for (const Product& p : kProducts)
            sold = sold || p.modelIndex == m.modelIndex;
        if (!sold)
            return false;
    }
    return true;
}
}  // namespace model_table_checks
static_assert(
    model_table_checks::RowsSortedAndComplete(),
    "model rows must be sorted by ModelIndex, each with its own layout page, complete, and "
    "sold under a product name");

}  // namespace korvel
