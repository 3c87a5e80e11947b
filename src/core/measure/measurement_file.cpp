/*
 * Reads a measurement text into a MeasuredResponse, or into one refusal with its line. Reader
 * walks the lines: blank lines and those starting with * or # are skipped, and decimal-comma lines
 * are refused. A line before the first data line that does not start with a number is taken as the
 * header that chooses the frequency and level columns; without a header, columns 0 and 1 are used.
 * Each data line is checked for order and range, and points outside kMinFreqHz..kMaxFreqHz are
 * counted as dropped, not kept. The first failure is stored by Fail and ends the reading.
 */
#include "core/measure/measurement_file.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "core/format/ascii_text.h"
#include "core/format/value_limits.h"

namespace korvel {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// A word of the file quoted in a refusal is cut after this many characters.
constexpr std::size_t kQuotedChars = 24;

bool IsListSeparator(char c) {
    return c == ',' || c == ';';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
        return s.substr(1, s.size() - 2);
    return s;
}

// The columns of a line. Spaces and tabs separate, and so does one comma or semicolon with any
// spaces around it, so "1, 2" holds two columns and "1,,2" three (the middle one empty).
std::vector<std::string_view> Columns(std::string_view line) {
    std::vector<std::string_view> columns;
    const std::string_view s = Trim(line);
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < s.size() && !IsSpace(s[end]) && !IsListSeparator(s[end]))
            ++end;
        // At least one column is always pushed, so an empty line gives one empty column and a
        // trailing separator ("1,") gives an empty last one.
        columns.push_back(Unquote(s.substr(start, end - start)));
        if (end == s.size())
            return columns;
        std::size_t next = end;
        while (next < s.size() && IsSpace(s[next]))
            ++next;
        // At most one separator joins two words; a second separator right after starts an empty
        // column.
        if (next < s.size() && IsListSeparator(s[next])) {
            ++next;
            while (next < s.size() && IsSpace(s[next]))
                ++next;
        }
        start = next;
    }
}

// The column names of a header line. Names may hold spaces ("Freq (Hz)") when commas,
// semicolons or tabs separate the columns; otherwise spaces do.
std::vector<std::string_view> HeaderNames(std::string_view line) {
    const std::string_view s = Trim(line);
    // Without commas, semicolons or tabs, the names split on spaces, so "Freq Hz" is two names.
    if (s.find_first_of(",;\t") == std::string_view::npos)
        return Columns(s);
    std::vector<std::string_view> names;
    std::size_t start = 0;
    for (;;) {
        // Each separator ends one name, and spaces inside names stay: "Freq (Hz); SPL" gives "Freq
        // (Hz)" and "SPL".
        const std::size_t end = s.find_first_of(",;\t", start);
        names.push_back(Unquote(Trim(s.substr(start, end - start))));
        if (end == std::string_view::npos)
            return names;
        start = end + 1;
    }
}

// A word that could be a number written with a decimal point or comma, quoted or not.
bool LooksNumeric(std::string_view word) {
    for (char c : word) {
        if (!IsDigit(c) && std::string_view("+-.,eE\"").find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

// A line written with decimal commas: two or more words apart by spaces, tabs or semicolons,
// the first two looking like numbers, each comma among them alone in its word and between
// digits ("1000,5 72,3", "1000,5;72,3", "\"1000,5\";\"72,3\""). A comma-separated line
// ("1000,72.5, -45") has a word with two commas or none between digits; a note ("Woofer, 1,5 m
// away") does not start with numbers.
std::optional<std::string_view> DecimalCommaWord(std::string_view line) {
    std::vector<std::string_view> words;
    const std::string_view s = Trim(line);
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = start;
        // Commas do not split here, only spaces, tabs and semicolons; empty words are skipped.
        while (end < s.size() && !IsSpace(s[end]) && s[end] != ';')
            ++end;
        if (end > start)
            words.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    if (words.size() < 2 || !LooksNumeric(words[0]) || !LooksNumeric(words[1]))
        return std::nullopt;
    std::optional<std::string_view> first;
    for (std::string_view w : words) {
        const std::size_t comma = w.find(',');
        if (comma == std::string_view::npos)
            continue;
        // A comma word with two commas, or with a comma not between digits, means a
        // comma-separated line rather than a decimal one: "1000,72.5," has two commas.
        if (w.find(',', comma + 1) != std::string_view::npos || comma == 0 ||
            comma + 1 == w.size() || !IsDigit(w[comma - 1]) || !IsDigit(w[comma + 1]))
            return std::nullopt;
        if (!first)
            first = w;
    }
    // A line of numbers with no comma at all also gives nullopt.
    return first;
}

// A word of the file as a refusal quotes it: printable characters only, cut when long.
std::string Quoted(std::string_view word) {
    std::string out;
    for (char c : word.substr(0, kQuotedChars))
        out += (c >= ' ' && c <= '~') ? c : '?';
    if (word.size() > kQuotedChars)
        out += "...";
    return out;
}

bool NamesFrequency(std::string_view name) {
    std::string lower;
    for (char c : Trim(name))
        lower += Lower(c);
    // Matches "freq" anywhere, and names beginning with "hz", in any case.
    return lower.find("freq") != std::string::npos || lower.starts_with("hz");
}

bool NamesPhase(std::string_view name) {
    std::string lower;
    for (char c : name)
        lower += Lower(c);
    return lower.find("phase") != std::string::npos;
}

enum class NumberKind { Read, NotANumber, NotFinite };

NumberKind ReadNumber(std::string_view word, double& value) {
    std::string_view digits = word;
    // from_chars refuses a leading '+', so one is stripped here; "+-5" is refused rather than read
    // as -5.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty() || (digits.front() == '-' && word.front() == '+'))
        return NumberKind::NotANumber;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The whole word must be a number, so "12dB" is refused. An out-of-range value such as 1e999
    // makes from_chars fail and counts as not a number.
    if (ec != std::errc() || ptr != end)
        return NumberKind::NotANumber;
    // from_chars reads inf and nan, which come out as NotFinite.
    return std::isfinite(value) ? NumberKind::Read : NumberKind::NotFinite;
}

struct ColumnChoice {
    std::size_t frequency = 0;
    std::size_t level = 1;
};

// Reads the text line by line; the first refusal ends the reading.
class Reader {
  public:
    ResponseRead Read(std::string_view text) {
        // A byte order mark is skipped only at the very start.
        if (text.starts_with(kUtf8ByteOrderMark))
            text.remove_prefix(kUtf8ByteOrderMark.size());
        for (int n = 1;; ++n) {
            // The last line needs no newline; a final newline leaves an empty line, which is
            // skipped. Lines are counted from 1.
            const std::size_t end = text.find('\n');
            if (!ReadLine(Trim(text.substr(0, end)), n))
                return Refused();
            if (end == std::string_view::npos)
                break;
            text.remove_prefix(end + 1);
        }
        // dataLines_ counts dropped lines too, so a file whose points all lie outside the range
        // gets the "no point lies" refusal instead.
        if (dataLines_ == 0)
            return Refuse(0, "no data lines");
        if (result_.response.points.size() < 2) {
            return Refuse(0, std::string(result_.response.points.empty() ? "no point lies"
                                                                         : "only one point lies") +
                                 " within " + std::to_string(kMinFreqHz) + ".." +
                                 std::to_string(kMaxFreqHz) + " Hz; at least two are needed");
        }
        return std::move(result_);
    }

  private:
    bool ReadLine(std::string_view line, int n) {
        if (line.empty() || line.front() == '*' || line.front() == '#')
            return true;
        // A single decimal-comma line refuses the whole file before any number on it is read.
        if (const auto word = DecimalCommaWord(line))
            return Fail(n, "decimal commas are not supported (\"" + Quoted(Unquote(*word)) +
                               "\"); write numbers with a decimal point");
        double ignored = 0.0;
        // A non-finite first word still counts as a number, so "inf 3" fails in ReadData as not
        // finite.
        const bool startsWithNumber =
            ReadNumber(Columns(line).front(), ignored) != NumberKind::NotANumber;
        if (startsWithNumber)
            return ReadData(line, n);
        const bool quotedNote = line.front() == '"';
        // Once a header or a data line has been read, a quoted line is taken as a note, and any
        // other line is read as data in the chosen columns.
        if (dataLines_ > 0 || columns_)
            return quotedNote || ReadData(line, n);
        // Before the first data line: the header, or a quoted note that names no frequency.
        if (quotedNote && !HasFrequencyName(line))
            return true;
        // Any other line before the first data line is the header, which refuses the file when it
        // names no frequency or has no level column after it.
        return ReadHeader(line, n);
    }

    static bool HasFrequencyName(std::string_view line) {
        for (std::string_view name : HeaderNames(line)) {
            if (NamesFrequency(name))
                return true;
        }
        return false;
    }

    bool ReadHeader(std::string_view line, int n) {
        const std::vector<std::string_view> names = HeaderNames(line);
        std::size_t f = 0;
        while (f < names.size() && !NamesFrequency(names[f]))
            ++f;
        if (f == names.size())
            return Fail(
                n, "no frequency column (the header line names none: \"" + Quoted(line) + "\")");
        // Columns before the frequency are ignored, and phase columns after it are skipped:
        // "Phase, Freq, Phase, SPL" gives frequency 1 and level 3.
        std::size_t level = f + 1;
        while (level < names.size() && NamesPhase(names[level]))
            ++level;
        if (level == names.size())
            return Fail(n, "no level column after the frequency column");
        columns_ = ColumnChoice{f, level};
        return true;
    }

    bool ReadData(std::string_view line, int n) {
        // Without a header, the frequency is column 0 and the level is column 1.
        const ColumnChoice c = columns_.value_or(ColumnChoice{});
        const std::vector<std::string_view> words = Columns(line);
        double hz = 0.0;
        double db = 0.0;
        if (!ReadColumn(words, c.frequency, "frequency", n, hz) ||
            !ReadColumn(words, c.level, "level", n, db))
            return false;
        const std::string_view hzWord = words[c.frequency];
        if (hz < 0.0)
            return Fail(n, "frequency " + Quoted(hzWord) + " is negative");
        // Equality is tested before order, so a repeat gets its own message. The first data line
        // is not compared, and 0 Hz passes the sign check.
        if (dataLines_ > 0 && hz == previousHz_)
            return Fail(n, "frequency " + Quoted(hzWord) + " repeats line " +
                               std::to_string(previousLine_));
        if (dataLines_ > 0 && hz < previousHz_)
            return Fail(
                n, "frequency " + Quoted(hzWord) + " is not above the previous " + previousWord_);
        if (std::abs(db) > kMaxMeasuredLevelDb)
            return Fail(n, "level " + Quoted(words[c.level]) + " dB is beyond " +
                               std::to_string(static_cast<int>(kMaxMeasuredLevelDb)) +
                               " dB either way");
        // The previous frequency is updated for dropped points too, so order is checked across
        // every data line.
        ++dataLines_;
        previousHz_ = hz;
        previousLine_ = n;
        previousWord_ = Quoted(hzWord);
        if (hz < kMinFreqHz || hz > kMaxFreqHz)
            ++result_.droppedOutside;
        else
            result_.response.points.push_back({hz, db});
        return true;
    }

    bool ReadColumn(const std::vector<std::string_view>& words, std::size_t column,
                    const std::string& what, int n, double& value) {
        // An empty word, as from "1,,2" or a trailing separator, counts as missing.
        if (column >= words.size() || words[column].empty())
            return Fail(n, "the " + what + " is missing");
        switch (ReadNumber(words[column], value)) {
            case NumberKind::Read:
                return true;
            case NumberKind::NotFinite:
                return Fail(n, what + " " + Quoted(words[column]) + " is not a finite number");
            case NumberKind::NotANumber:
                break;
        }
        return Fail(n, what + " \"" + Quoted(words[column]) + "\" is not a number");
    }

    // Returns false so that callers can end with return Fail(...).
    bool Fail(int n, std::string reason) {
        failedLine_ = n;
        failure_ = std::move(reason);
        return false;
    }

    ResponseRead Refused() { return Refuse(failedLine_, std::move(failure_)); }

    static ResponseRead Refuse(int n, std::string reason) {
        ResponseRead refused;
        refused.line = n;
        refused.reason = std::move(reason);
        return refused;
    }

    ResponseRead result_;
    std::optional<ColumnChoice> columns_;
    int dataLines_ = 0;
    double previousHz_ = 0.0;
    int previousLine_ = 0;
    std::string previousWord_;
    int failedLine_ = 0;
    std::string failure_;
};

}  // namespace

std::string ResponseRead::Message() const {
    if (line <= 0)
        return reason;
    return "line " + std::to_string(line) + ": " + reason;
}

ResponseRead ReadResponseText(std::string_view text) {
    // A fresh Reader is made for each call, so no state carries over between texts.
    return Reader().Read(text);
}

}  // namespace korvel
