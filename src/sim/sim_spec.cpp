#include "sim/sim_spec.h"

#include <cctype>

namespace korvel::sim {

namespace {

struct NamedSpec {
    const char* name;
    char subModel, model, variant;
};

// One identification per display name; 'C' stands for any model letter the table lacks.
constexpr NamedSpec kNames[] = {
    {"R4", '0', '6', 'B'},  {"QS46", '0', '6', 'A'}, {"R6", '0', '8', 'B'}, {"QS68", '0', '8', 'A'},
    {"R4+", '0', '7', 'B'}, {"QT12", '0', 'C', 'A'}, {"Q8", '5', 'A', 'A'}, {"R6+", '6', 'A', 'B'},
    {"R12", '0', 'G', 'B'}, {"QS12", '0', 'G', 'A'}, {"R5", '0', '9', 'B'}, {"R10", '0', 'E', 'B'},
};

bool SameNameIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && !b[i];
}

}  // namespace

std::string DisplayNames() {
    std::string out;
    for (const auto& n : kNames)
        out += std::string(out.empty() ? "" : ", ") + n.name;
    return out;
}

std::optional<SimSpec> SpecForDisplayName(const std::string& name) {
    for (const auto& n : kNames) {
        if (SameNameIgnoringCase(name, n.name))
            return SimSpec{n.subModel, n.model, n.variant, kDefaultFirmwareDate};
    }
    return std::nullopt;
}

std::optional<SimSpec> ParseSimSpec(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<SimSpec> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    std::string body = text;
    int date = kDefaultFirmwareDate;
    if (const auto at = text.find('@'); at != std::string::npos) {
        body = text.substr(0, at);
        const std::string digits = text.substr(at + 1);
        if (digits.size() != 6)
            return fail("firmware date must be six digits yymmdd: " + digits);
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return fail("firmware date must be six digits yymmdd: " + digits);
        }
        date = std::stoi(digits);
    }
    std::optional<SimSpec> spec;
    if (body.rfind("id:", 0) == 0) {
        const std::string letters = body.substr(3);
        if (letters.size() != 3)
            return fail("id: needs exactly three letters: " + letters);
        spec = SimSpec{letters[0], letters[1], letters[2], date};
    } else {
        spec = SpecForDisplayName(body);
        if (!spec)
            return fail("unknown model name: " + body + " (one of " + DisplayNames() +
                        ", or id:XYZ)");
    }
    spec->firmwareDate = date;
    return spec;
}

}  // namespace korvel::sim
