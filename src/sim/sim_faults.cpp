/*
 * Parses the fault text. It splits the text at commas into key=value items and allows each known
 * key at most once. Each value is parsed whole into its SimFaults field and checked against its
 * range. The first bad item stops the parse and returns nothing; if error is given, it gets a
 * message starting with --sim-faults:.
 */
#include "sim/sim_faults.h"

#include <charconv>
#include <set>
#include <vector>

namespace korvel::sim {

namespace {

constexpr int kMaxSlowMs = 10000;

// Keeps empty parts: "a,,b" gives a, an empty part, and b. An empty text gives one empty part,
// which the value parsers refuse.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(sep, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

template <typename T>
bool ParseWhole(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Positions such as "5:99:120", each at least 1.
bool ParsePositions(const std::string& text, std::set<int>& positions) {
    for (const std::string& part : Split(text, ':')) {
        int k = 0;
        if (!ParseWhole(part, k) || k < 1)
            return false;
        positions.insert(k);
    }
    return true;
}

// Hexadecimal product IDs such as "1234:abcd", each 1 to 4 digits.
bool ParseProducts(const std::string& text, std::set<int>& products) {
    for (const std::string& part : Split(text, ':')) {
        int id = 0;
        const char* end = part.data() + part.size();
        // Reads base 16 in either case, with no 0x prefix. More than four characters are refused
        // even when the value would fit, so "0abcd" fails.
        const auto [ptr, ec] = std::from_chars(part.data(), end, id, 16);
        if (ec != std::errc() || ptr != end || part.empty() || part.size() > 4)
            return false;
        products.insert(id);
    }
    return true;
}

}  // namespace

std::optional<SimFaults> ParseSimFaults(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<SimFaults> {
        if (error)
            *error = "--sim-faults: " + why;
        return std::nullopt;
    };
    // With an empty text every field keeps its default, so the result equals a default SimFaults.
    SimFaults faults;
    if (text.empty())
        return faults;
    std::set<std::string> seen;
    for (const std::string& item : Split(text, ',')) {
        // Splits at the first '=', so "seed=1=2" leaves the value "1=2", which the number parse
        // refuses.
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            return fail("expected key=value, found '" + item + "'");
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        // A repeated key is refused even when both values agree, as in "seed=1,seed=1".
        if (!seen.insert(key).second)
            return fail("'" + key + "' is given twice");
        if (key == "drop" || key == "corrupt") {
            double p = 0;
            // Written so that a NaN is refused too.
            if (!ParseWhole(value, p) || !(p >= 0.0 && p <= 1.0))
                return fail(key + " needs a probability from 0 to 1, found '" + value + "'");
            (key == "drop" ? faults.drop : faults.corrupt) = p;
        } else if (key == "unplug") {
            // unplug=0 is refused. The default of 0, meaning never, comes only from leaving the
            // key out.
            if (!ParseWhole(value, faults.unplugAfter) || faults.unplugAfter < 1)
                return fail("unplug needs a number of replies of at least 1, found '" + value +
                            "'");
        } else if (key == "seed") {
            if (!ParseWhole(value, faults.seed))
                return fail("seed needs a whole number of 0 or more, found '" + value + "'");
        } else if (key == "slow") {
            if (!ParseWhole(value, faults.slowMs) || faults.slowMs < 0 ||
                faults.slowMs > kMaxSlowMs)
                return fail("slow needs milliseconds from 0 to " + std::to_string(kMaxSlowMs) +
                            ", found '" + value + "'");
        } else if (key == "drop-at" || key == "corrupt-at") {
            // Positions go into a set, so a repeat within one list, such as 5:5, merges into one.
            if (!ParsePositions(value, key == "drop-at" ? faults.dropAt : faults.corruptAt))
                return fail(key + " needs report numbers of at least 1 separated by ':', found '" +
                            value + "'");
        } else if (key == "unplug-at-write") {
            if (!ParseWhole(value, faults.unplugAtWrite) || faults.unplugAtWrite < 1)
                return fail(
                    "unplug-at-write needs a number of written reports of at least 1, "
                    "found '" +
                    value + "'");
        } else if (key == "no-access") {
            if (!ParseWhole(value, faults.noAccessOpens) || faults.noAccessOpens < 1)
                return fail("no-access needs a number of refused opens of at least 1, found '" +
                            value + "'");
        } else if (key == "foreign") {
            if (!ParseProducts(value, faults.foreignProducts))
                return fail("foreign needs hexadecimal product IDs separated by ':', found '" +
                            value + "'");
        } else {
            // Stops at the first unknown key, even when the items after it are valid.
            return fail("unknown fault '" + key +
                        "' (known: drop, corrupt, unplug, seed, slow, drop-at, corrupt-at, "
                        "unplug-at-write, no-access, foreign)");
        }
    }
    return faults;
}

}  // namespace korvel::sim
