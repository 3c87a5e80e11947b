#include "core/model/device_model.h"

#include <algorithm>
#include <cstring>

#include "core/model/dsp_params.h"
#include "core/protocol/chunk_geometry.h"

namespace korvel {

bool IsKnownModelIndex(int modelIndex) {
    return std::find(std::begin(kModelIndices), std::end(kModelIndices), modelIndex) !=
           std::end(kModelIndices);
}

int ModelIndexFromLetters(char modelLetter, char subModelLetter) {
    switch (modelLetter) {
        case '6':
            return 0;
        case '7':
        case '8':
            return 1;
        case 'A':
            return subModelLetter == '6' ? 4 : 3;
        case 'G':
            return 10;
        case '9':
            return 12;
        case 'E':
            return 13;
        default:
            return 2;
    }
}

int OutputCount(int modelIndex) {
    switch (modelIndex) {
        case 0:
            return 6;
        case 1:
            return 8;
        case 3:
        case 4:
            return 10;
        case 10:
            return 16;
        case 12:
            return 9;
        case 13:
            return 14;
        default:
            return 12;
    }
}

std::string LayoutKey(int modelIndex) {
    switch (modelIndex) {
        case 0:
            return "6Ch";
        case 1:
            return "8Ch";
        case 3:
            return "10Ch";
        case 4:
            return "6_10Ch";
        case 10:
            return "16Ch";
        case 12:
            return "9Ch";
        case 13:
            return "14Ch";
        default:
            return "12Ch";
    }
}

std::string DisplayName(int modelIndex, bool plus, bool variantB) {
    switch (modelIndex) {
        case 0:
            return variantB ? "R4" : "QS46";
        case 1:
            if (plus)
                return "R4+";
            return variantB ? "R6" : "QS68";
        case 3:
            return "Q8";
        case 4:
            return "R6+";
        case 10:
            return variantB ? "R12" : "QS12";
        case 12:
            return "R5";
        case 13:
            return "R10";
        default:
            return "QT12";
    }
}

static bool IsLargeModel(int modelIndex) {
    return modelIndex == 2 || modelIndex == 10 || modelIndex == 13;
}

int ChannelImageSize(int modelIndex, int firmwareDate) {
    if (!Has(Feature::LinkData, firmwareDate) && modelIndex == 1)
        return 1579;
    return IsLargeModel(modelIndex) ? 3163 : 2371;
}

int ChannelRecordCount(int modelIndex, int firmwareDate) {
    switch (ChannelImageSize(modelIndex, firmwareDate)) {
        case 1579:
            return 8;
        case 3163:
            return 16;
        default:
            return 12;
    }
}

int SystemImageSize(int modelIndex, int firmwareDate) {
    if (!Has(Feature::LinkData, firmwareDate))
        return modelIndex == 1 ? 178 : 242;
    return IsLargeModel(modelIndex) ? 405 : 341;
}

int MaxDelay(int modelIndex, int firmwareDate) {
    return (Has(Feature::FullOutputs, firmwareDate) && modelIndex != 0) ? 850 : 600;
}

bool HasLinkData(int firmwareDate) {
    return Has(Feature::LinkData, firmwareDate);
}

bool HasFullOutputs(int modelIndex, int firmwareDate) {
    return Has(Feature::FullOutputs, firmwareDate) || modelIndex == 10;
}

int ReadChunkCount(int modelIndex, int firmwareDate) {
    return ChunkCount(ChannelImageSize(modelIndex, firmwareDate), kChannelChunkBytes);
}

int ParseFirmwareDate(const uint8_t* d) {
    int v = 0;
    for (int i = 0; i < 6; ++i) {
        if (d[i] < '0' || d[i] > '9')
            return 0;
        v = v * 10 + (d[i] - '0');
    }
    return v;
}

void IdentifyDevice(DspParams& p, const uint8_t* payload, int len) {
    auto at = [&](int i) -> uint8_t { return i < len ? payload[i] : 0; };
    const char modelLetter = static_cast<char>(at(5));
    p.modelIndex = ModelIndexFromLetters(modelLetter, static_cast<char>(at(4)));
    p.plus = modelLetter == '7';
    p.variantB = at(6) == 'B';
    uint8_t digits[6];
    for (int i = 0; i < 6; ++i)
        digits[i] = at(9 + i);
    p.firmwareDate = ParseFirmwareDate(digits);
    p.identification.fill(0);
    for (int i = 0; i < 14; ++i)
        p.identification[i] = static_cast<char>(at(3 + i));
    p.maxDelay = MaxDelay(p.modelIndex, p.firmwareDate);
}

}  // namespace korvel
