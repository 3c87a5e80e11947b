/*
 * Converts names between UTF-8 text and the one-byte-per-character form the processor stores.
 * Decoding refuses malformed or overlong sequences, any code point above 0xFF and NUL. Encoding
 * writes each byte from 0x80 upward as two UTF-8 bytes.
 */
#include "core/model/name_code_page.h"

namespace korvel {

namespace {

// The next code point of utf8 from i (advanced past it); nothing for a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& i) {
    // The caller must keep i before the end. The lead byte decides how many continuation bytes
    // follow and which of its bits start the code point.
    const auto lead = static_cast<unsigned char>(utf8[i++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= utf8.size())
            return std::nullopt;
        const auto c = static_cast<unsigned char>(utf8[i++]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        // Example: the bytes C3 A9 give 0x03 << 6 | 0x29 = 0xE9.
        cp = cp << 6 | (c & 0x3F);
    }
    // Overlong forms of a character below 0x100 are not UTF-8 either.
    if ((more == 1 && cp < 0x80) || (more > 1 && cp < 0x800))
        return std::nullopt;
    return cp;
}

}  // namespace

std::optional<std::string> NameBytesFromUtf8(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto cp = NextCodePoint(utf8, i);
        if (!cp || *cp > 0xFF || *cp == 0)
            return std::nullopt;
        // Decoding goes on past kNameBytes, so a bad character late in the text still refuses the
        // whole name.
        if (out.size() < kNameBytes)
            out.push_back(static_cast<char>(*cp));
    }
    return out;
}

std::string NameUtf8(const NameRecord& name) {
    std::string out;
    for (char ch : NameText(name)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            // Bytes 0x80..0xFF need two UTF-8 bytes: 0xE9 becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace korvel
