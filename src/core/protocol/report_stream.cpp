/*
 * Turns the text form of a recorded conversation into reports and back. ParseReportStream reads
 * the text line by line, cuts '#' comments, skips blank lines, and needs a direction mark followed
 * by pairs of hex digits; it stops at the first bad line. FormatStreamLine writes a report's
 * framed bytes after the same mark.
 */
#include "core/protocol/report_stream.h"

#include <cctype>
#include <sstream>

namespace korvel {

namespace {

// Gives the value of one hex digit in either case, or -1 for any other character, which the parser
// reports as an error.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace

bool ParseReportStream(const std::string& text, std::vector<StreamLine>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    // Every line read is counted, blank and comment lines included, so the line number in an error
    // matches the line in the text.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::size_t i = line.find_first_not_of(" \t\r");
        if (i == std::string::npos)
            continue;
        // Records the message with the current line number and returns false, so any failed check
        // ends the whole parse; entries already pushed to out stay there.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        const char dir = line[i];
        if (dir != '<' && dir != '>')
            return fail("expected '<' or '>' before the report");
        StreamLine entry{dir, {}};
        int count = 0;
        // high holds the first digit of a byte until its second digit arrives; -1 means no digit
        // is waiting. For example, "0a" sets high to 0 and then stores 0x0a.
        int high = -1;
        for (++i; i < line.size(); ++i) {
            const char c = line[i];
            // Whitespace between the two digits of one byte is an error, so "0 a" is rejected
            // while "0a 1b" gives two bytes.
            if (c == ' ' || c == '\t' || c == '\r') {
                if (high >= 0)
                    return fail("odd number of hex digits in a byte");
                continue;
            }
            const int d = HexDigit(c);
            if (d < 0)
                return fail(std::string("not a hex digit: '") + c + "'");
            if (high < 0) {
                high = d;
                continue;
            }
            if (count >= kReportSize)
                return fail("report longer than 65 bytes");
            entry.report[count++] = static_cast<uint8_t>(high << 4 | d);
            high = -1;
        }
        if (high >= 0)
            return fail("odd number of hex digits");
        // A direction mark with no bytes after it is an error, not an empty report.
        if (count == 0)
            return fail("empty report");
        out.push_back(entry);
    }
    return true;
}

std::string FormatStreamLine(char direction, const HidReport& report) {
    static const char* kHex = "0123456789abcdef";
    std::string s(1, direction);
    // Each byte becomes a space and two lowercase digits, high nibble first; 0x2f gives " 2f".
    for (uint8_t b : FramedBytes(report)) {
        s += ' ';
        s += kHex[b >> 4];
        s += kHex[b & 0xF];
    }
    return s;
}

}  // namespace korvel
