#pragma once
// Output and preset names are 20 bytes on the processor, one byte a character in the console's
// single-byte code page, ISO-8859-1. A name with a character the code page lacks is refused,
// never stored garbled.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/dsp_params.h"

namespace korvel {

// Why a name is refused, after the name or the field that holds it.
inline constexpr const char* kNameNotEncodable =
    "holds characters that the processor cannot store in a name (ISO-8859-1 only)";

// The name bytes of a UTF-8 text: each character as its ISO-8859-1 byte, cut to the 20 bytes a
// name holds. Nothing when the text is not UTF-8 or holds a character the code page lacks (or
// a NUL), wherever it stands.
std::optional<std::string> NameBytesFromUtf8(std::string_view utf8);
// The UTF-8 text of a stored name.
std::string NameUtf8(const NameRecord& name);

}  // namespace korvel
