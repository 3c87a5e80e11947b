#pragma once
// The processor's three parameter images, each as a working copy (what the model encodes to)
// and a shadow (the bytes last received from or sent to the processor).

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvel {

inline constexpr std::size_t kChannelImageMax = 3163;  // room for 16 channel records
inline constexpr std::size_t kSystemImageMax = 405;
inline constexpr std::size_t kGroupBlockSize = 36;

template <std::size_t N>
struct ImageShadow {
    std::array<uint8_t, N> work{};
    std::array<uint8_t, N> shadow{};

    static constexpr std::size_t capacity() { return N; }

    // Stores received bytes into both copies; bytes past the buffer are dropped.
    void Store(std::size_t offset, const uint8_t* bytes, std::size_t len) {
        for (std::size_t i = 0; i < len && offset + i < N; ++i) {
            work[offset + i] = bytes[i];
            shadow[offset + i] = bytes[i];
        }
    }
    // Writes one byte into both copies (forced values that must never be sent).
    void Force(std::size_t offset, uint8_t v) {
        if (offset < N) {
            work[offset] = v;
            shadow[offset] = v;
        }
    }
    // Compares [offset, offset+len) of the working copy with the shadow and copies every
    // differing byte into the shadow. Returns whether any byte differed.
    bool SyncRange(std::size_t offset, std::size_t len) {
        bool changed = false;
        for (std::size_t i = offset; i < offset + len && i < N; ++i) {
            if (work[i] != shadow[i]) {
                shadow[i] = work[i];
                changed = true;
            }
        }
        return changed;
    }
};

struct DeviceImages {
    ImageShadow<kChannelImageMax> channel;
    ImageShadow<kSystemImageMax> system;
    ImageShadow<kGroupBlockSize> group;
    bool groupBlockValid = false;
};

}  // namespace korvel
