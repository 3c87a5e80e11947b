#include "core/format/master_volume.h"

#include "core/model/dsp_params.h"

namespace korvel {

namespace {

char LowByte(char16_t c) {
    return static_cast<char>(c & 0xFF);
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c, char upper) {
    return c == upper || c == upper + ('a' - 'A');
}

// Stores v unless it equals the stored value.
bool StoreIfDifferent(int v, DspParams& p) {
    if (v == p.masterVolume)
        return false;
    p.masterVolume = static_cast<uint8_t>(v);
    return true;
}

}  // namespace

bool ParseMasterVolume(std::u16string_view text, DspParams& p) {
    if (text.empty() || text.size() > 3)
        return false;
    char c[3] = {};
    for (size_t i = 0; i < text.size(); ++i)
        c[i] = LowByte(text[i]);

    switch (text.size()) {
        case 3:
            if (IsLetter(c[0], 'O') && IsLetter(c[1], 'F') && IsLetter(c[2], 'F'))
                return StoreIfDifferent(kMasterOff, p);
            if (c[0] != '-' || !IsDigit(c[1]) || !IsDigit(c[2]))
                return false;
            if (const int v = (c[1] - '0') * 10 + (c[2] - '0'); v <= kMasterOff)
                return StoreIfDifferent(v, p);
            return false;
        case 2:
            // "-d" is stored and reported as a change even when the value is the same.
            if (c[0] != '-' || !IsDigit(c[1]))
                return false;
            p.masterVolume = static_cast<uint8_t>(c[1] - '0');
            return true;
        default:
            return c[0] == '0' && StoreIfDifferent(0, p);
    }
}

bool ToggleMasterMute(DspParams& p) {
    if (p.masterMute) {
        p.masterMute = false;
        p.masterVolume = p.savedVolume;
    } else {
        p.masterMute = true;
        p.savedVolume = p.masterVolume;
        p.masterVolume = kMasterOff;
    }
    return p.masterMute;
}

}  // namespace korvel
