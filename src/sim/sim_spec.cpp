/*
 * Turns the text naming a simulated processor into a SimSpec: a display name looked up in
 * kProducts ignoring case, or three raw letters after "id:", either with an optional "@yymmdd"
 * firmware date.
 */
#include "sim/sim_spec.h"

#include <cctype>

#include "core/model/model_table.h"

namespace korvel::sim {

namespace {

bool SameNameIgnoringCase(const std::string& a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    // Each char goes to toupper as unsigned char, as toupper requires for bytes above 127.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string DisplayNames() {
    std::string out;
    // A separator precedes every name but the first: R4 then QS46 give "R4, QS46".
    for (const Product& n : kProducts)
        out += std::string(out.empty() ? "" : ", ") + std::string(n.name);
    return out;
}

std::optional<SimSpec> SpecForDisplayName(const std::string& name) {
    for (const Product& n : kProducts) {
        if (SameNameIgnoringCase(name, n.name))
            return SimSpec{n.subModelLetter, n.modelLetter, n.variantLetter, kDefaultFirmwareDate};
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
    // The date is split off and checked first: "QS46@190910" leaves body "QS46" and date 190910,
    // and a bad date fails even when the name is unknown too.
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
        // Order is sub-model, model, variant: "id:6AB" gives '6', 'A', 'B', with no check against
        // the product table.
        spec = SimSpec{letters[0], letters[1], letters[2], date};
    } else {
        spec = SpecForDisplayName(body);
        if (!spec)
            return fail("unknown model name: " + body + " (one of " + DisplayNames() +
                        ", or id:XYZ)");
    }
    // Needed because SpecForDisplayName always fills in the default date.
    spec->firmwareDate = date;
    return spec;
}

}  // namespace korvel::sim
