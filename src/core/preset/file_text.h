#pragma once
// The text of the console's preset files: UTF-16 little-endian without a byte-order mark, one
// decimal number per line ending in CR LF, and one NUL character after the last line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// "%d\r\n" and "%lf\r\n" (six decimals), whatever the program's locale.
void AppendIntLine(std::string& text, int value);
void AppendDecimalLine(std::string& text, double value);

// The bytes of a file holding text (ASCII): each character as two bytes, then the NUL.
std::vector<uint8_t> EncodeFileText(std::string_view ascii);

// The lines of a file as the console reads them. The text runs to its first NUL (or to its
// end); a line is everything up to a carriage return, so the line feed after it is the first
// character of the next line (white space before its number). A last piece without a carriage
// return is a line too, unless it is only white space. Nothing for an odd number of bytes.
std::optional<std::vector<std::u16string>> SplitFileLines(std::span<const uint8_t> bytes);

// A line read with "%d": white space, an optional sign, digits, white space. Nothing for a line
// that holds anything else or a number beyond int.
std::optional<int> ParseIntLine(std::u16string_view line);
// A line read with "%lf": the same for a decimal number with an optional fraction.
std::optional<double> ParseDecimalLine(std::u16string_view line);

// True when the file name at the end of path ends in "." followed by ext, exactly (case
// matters: "A.TXT" is not a "txt" file).
bool HasExtension(std::string_view path, std::string_view ext);

}  // namespace korvel
