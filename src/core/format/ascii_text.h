#pragma once
// Character classes of the ASCII texts the console reads (typed entries, files, command-line
// words), independent of the C library's locale.

#include <string_view>

namespace korvel {

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// c is the letter upper (given in upper case) in either case.
inline bool IsLetter(char c, char upper) {
    return c == upper || c == upper + ('a' - 'A');
}

// Blanks and the line-end and page characters a text may carry around its words.
inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

}  // namespace korvel
