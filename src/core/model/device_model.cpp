/*
 * Maps a processor's identity to the traits that depend on it. Model letters give a model index,
 * and the model index with the firmware date gives image sizes, the delay limit and feature flags,
 * all taken from the model table and firmware feature checks. IdentifyDevice decodes a device
 * information payload into DspParams. It derives maximum delay last, from the model index and
 * firmware date it has just written.
 */
#include "core/model/device_model.h"

#include <algorithm>
#include <cstring>

#include "core/image/channel_layout.h"
#include "core/model/dsp_params.h"
#include "core/model/model_table.h"
#include "core/protocol/chunk_geometry.h"

namespace korvel {

bool IsKnownModelIndex(int modelIndex) {
    // A linear scan, since the known indices are not contiguous and a range test would not work.
    return std::any_of(std::begin(kModels), std::end(kModels),
                       [&](const ModelTraits& m) { return m.modelIndex == modelIndex; });
}

int ModelIndexFromLetters(char modelLetter, char subModelLetter) {
    // ProductOfLetters takes the sub-model letter first, the reverse of this function's parameter
    // order. When no product matches, the result is kUnknownLetterModelIndex.
    const Product* product = ProductOfLetters(subModelLetter, modelLetter);
    return product ? product->modelIndex : kUnknownLetterModelIndex;
}

int OutputCount(int modelIndex) {
    return ModelTraitsOf(modelIndex).outputs;
}

std::string LayoutKey(int modelIndex) {
    return std::string(ModelTraitsOf(modelIndex).layoutKey);
}

std::string DisplayName(int modelIndex, bool plus, bool variantB) {
    return std::string(ProductOf(modelIndex, plus, variantB).name);
}

static ImageSizes Images(int modelIndex, int firmwareDate) {
    const ModelTraits& m = ModelTraitsOf(modelIndex);
    // Firmware with the LinkData feature uses the model's current image sizes; earlier firmware
    // uses imagesEarly.
    return Has(Feature::LinkData, firmwareDate) ? m.images : m.imagesEarly;
}

int ChannelImageSize(int modelIndex, int firmwareDate) {
    return Images(modelIndex, firmwareDate).channel;
}

int ChannelRecordCount(int modelIndex, int firmwareDate) {
    return channel_layout::RecordsOfImage(ChannelImageSize(modelIndex, firmwareDate));
}

int SystemImageSize(int modelIndex, int firmwareDate) {
    return Images(modelIndex, firmwareDate).system;
}

int MaxDelay(int modelIndex, int firmwareDate) {
    // Before FullOutputs firmware every model shares kMaxDelayEarly; only later firmware uses the
    // model's own limit.
    return Has(Feature::FullOutputs, firmwareDate) ? ModelTraitsOf(modelIndex).maxDelay
                                                   : kMaxDelayEarly;
}

bool HasLinkData(int firmwareDate) {
    return Has(Feature::LinkData, firmwareDate);
}

bool HasFullOutputs(int modelIndex, int firmwareDate) {
    // Either the firmware date or the model trait alone is enough.
    return Has(Feature::FullOutputs, firmwareDate) ||
           ModelTraitsOf(modelIndex).fullOutputsOnAnyFirmware;
}

int ReadChunkCount(int modelIndex, int firmwareDate) {
    // The chunk count follows from the channel image size for this model and date, split into
    // kChannelChunkBytes pieces.
    return ChunkCount(ChannelImageSize(modelIndex, firmwareDate), kChannelChunkBytes);
}

int ParseFirmwareDate(const uint8_t* d) {
    int v = 0;
    // Example: "211212" gives 211212. The first non-digit returns 0 at once, so all six bytes must
    // be readable.
    for (int i = 0; i < 6; ++i) {
        if (d[i] < '0' || d[i] > '9')
            return 0;
        v = v * 10 + (d[i] - '0');
    }
    return v;
}

void IdentifyDevice(DspParams& p, const uint8_t* payload, int len) {
    // Bytes at or past len read as 0, so a short payload never reads beyond its end.
    auto at = [&](int i) -> uint8_t { return i < len ? payload[i] : 0; };
    const char modelLetter = static_cast<char>(at(5));
    p.modelIndex = ModelIndexFromLetters(modelLetter, static_cast<char>(at(4)));
    const Product* product = ProductOfLetters(static_cast<char>(at(4)), modelLetter);
    // plus is false whenever no product matches the letters.
    p.plus = product && product->plus;
    p.variantB = at(6) == 'B';
    // Date digits sit at bytes 9..14. If the payload ends before them, the zero bytes are not
    // digits and the date becomes 0.
    uint8_t digits[6];
    for (int i = 0; i < 6; ++i)
        digits[i] = at(9 + i);
    p.firmwareDate = ParseFirmwareDate(digits);
    // Bytes 3..16 fill the first 14 chars. Clearing first leaves index 14 as the NUL terminator.
    p.identification.fill(0);
    for (int i = 0; i < 14; ++i)
        p.identification[i] = static_cast<char>(at(3 + i));
    // This must come after modelIndex and firmwareDate are set above, since the limit depends on
    // both.
    p.maxDelay = MaxDelay(p.modelIndex, p.firmwareDate);
}

}  // namespace korvel
