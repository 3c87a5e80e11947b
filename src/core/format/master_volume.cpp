/*
 * Parses a typed master volume into its code by the text's length: three characters must be OFF or
 * "-dd", two must be "-d", and one must be "0"; anything else yields nullopt.
 */
#include "core/format/master_volume.h"

#include "core/format/ascii_text.h"
#include "core/model/dsp_params.h"

namespace korvel {

namespace {

char LowByte(char16_t c) {
    return static_cast<char>(c & 0xFF);
}

}  // namespace

std::optional<MasterVolumeEntry> MasterVolumeFromText(std::u16string_view text) {
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    // Zero-filled so that a shorter text leaves the unused slots as NUL; the switch reads only as
    // many slots as were copied.
    char c[3] = {};
    for (size_t i = 0; i < text.size(); ++i)
        c[i] = LowByte(text[i]);

    switch (text.size()) {
        case 3:
            if (IsLetter(c[0], 'O') && IsLetter(c[1], 'F') && IsLetter(c[2], 'F'))
                return MasterVolumeEntry{kMasterOff, false};
            if (c[0] != '-' || !IsDigit(c[1]) || !IsDigit(c[2]))
                return std::nullopt;
            if (const int v = (c[1] - '0') * 10 + (c[2] - '0'); v <= kMasterOff)
                return MasterVolumeEntry{v, false};
            return std::nullopt;
        case 2:
            if (c[0] != '-' || !IsDigit(c[1]))
                return std::nullopt;
            // E.g. "-7" gives volume 7 with alwaysChanged set.
            return MasterVolumeEntry{c[1] - '0', true};
        default:
            if (c[0] != '0')
                return std::nullopt;
            return MasterVolumeEntry{0, false};
    }
}

}  // namespace korvel
