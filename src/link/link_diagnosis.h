#pragma once
// What the discovery sees while no processor is open, so that the user can be told why the
// console works without one and what to do about it.

#include <cstdint>
#include <string>

namespace korvel::link {

struct LinkDiagnosis {
    enum class Kind {
        NoProcessor,    // no processor is plugged in (or none is visible)
        NoAccess,       // a processor is plugged in but this user may not open its node
        CannotOpen,     // a processor is plugged in but opening it failed for another reason
        BackendFailed,  // USB HID access could not start: nothing can ever be found
        Connected,      // a processor is open
    };
    Kind kind = Kind::NoProcessor;
    std::string path;        // NoAccess, CannotOpen: the processor's node
    uint16_t productId = 0;  // NoAccess, CannotOpen
    std::string detail;      // CannotOpen, BackendFailed: the system's reason

    // A processor may be there but cannot be used until the user does something.
    bool blocking() const {
        return kind == Kind::NoAccess || kind == Kind::CannotOpen || kind == Kind::BackendFailed;
    }
    bool operator==(const LinkDiagnosis&) const = default;
};

}  // namespace korvel::link
