/*
 * Converts between the console's UTF-16 file bytes and its number lines. Writing formats numbers
 * with to_chars and widens each ASCII byte. Reading splits at carriage returns and parses each
 * line with from_chars, after trimming that mimics "%d" and "%lf". Neither direction depends on
 * the locale.
 */
#include "core/preset/file_text.h"

#include <charconv>

namespace korvel {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The number of a line without its surrounding white space, as ASCII; nothing when the line
// holds a character outside ASCII.
std::optional<std::string> Trimmed(std::u16string_view line) {
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && IsSpace(line[first]))
        ++first;
    while (last > first && IsSpace(line[last - 1]))
        --last;
    std::string out;
    out.reserve(last - first);
    // Any character above 0x7F rejects the line, so a non-ASCII character never reaches
    // from_chars.
    for (std::size_t i = first; i < last; ++i) {
        if (line[i] > 0x7F)
            return std::nullopt;
        out.push_back(static_cast<char>(line[i]));
    }
    // "%d" and "%lf" take a leading plus sign as well.
    if (out.size() > 1 && out[0] == '+' && out[1] != '-' && out[1] != '+')
        out.erase(0, 1);
    return out;
}

template <typename T, typename... Format>
std::optional<T> ParseWhole(std::u16string_view line, Format... format) {
    const auto text = Trimmed(line);
    if (!text || text->empty())
        return std::nullopt;
    T value{};
    const char* end = text->data() + text->size();
    // from_chars must consume the whole trimmed text: "1 2" stops after "1" and fails, and a value
    // beyond T gives result_out_of_range and fails too.
    const auto [ptr, ec] = std::from_chars(text->data(), end, value, format...);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

void AppendIntLine(std::string& text, int value) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    text.append(buf, r.ptr);
    text += "\r\n";
}

void AppendDecimalLine(std::string& text, double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    text.append(buf, r.ptr);
    text += "\r\n";
}

std::vector<uint8_t> EncodeFileText(std::string_view ascii) {
    std::vector<uint8_t> bytes;
    // Each ASCII character becomes its own byte followed by 0 (UTF-16 little-endian), and the two
    // closing zero bytes form the NUL.
    bytes.reserve(2 * ascii.size() + 2);
    for (char c : ascii) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::optional<std::vector<std::u16string>> SplitFileLines(std::span<const uint8_t> bytes) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::u16string> lines;
    std::u16string line;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto c = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (c == u'\0')
            break;
        // Example: the bytes of "2\r\n5\r\n" give the lines "2" and "\n5". The final "\n" piece is
        // only white space and is dropped, and ParseIntLine trims the leading LF.
        if (c == u'\r') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    for (char16_t c : line) {
        if (!IsSpace(c)) {
            lines.push_back(std::move(line));
            break;
        }
    }
    return lines;
}

std::optional<int> ParseIntLine(std::u16string_view line) {
    return ParseWhole<int>(line);
}

std::optional<double> ParseDecimalLine(std::u16string_view line) {
    return ParseWhole<double>(line, std::chars_format::general);
}

bool HasExtension(std::string_view path, std::string_view ext) {
    // Only the last path component is searched, so a dot in a directory name does not count;
    // "a.tar.txt" matches "txt".
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && name.substr(dot + 1) == ext;
}

}  // namespace korvel
