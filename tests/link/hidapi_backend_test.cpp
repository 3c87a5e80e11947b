// The hidapi backend on a machine with (normally) no processor plugged in.

#include <gtest/gtest.h>

#include "link/hidapi_backend.h"

using namespace korvel;

TEST(HidapiBackend, EnumeratesCleanlyAndRefusesUnknownPaths) {
    link::HidapiBackend backend;
    ASSERT_TRUE(backend.ok());
    // Whatever is plugged in, only the vendor's devices are listed, each with a path.
    for (const auto& d : backend.Enumerate(link::kVendorId)) {
        EXPECT_EQ(d.vendorId, link::kVendorId);
        EXPECT_FALSE(d.path.empty());
    }
    EXPECT_EQ(backend.Open("/dev/does-not-exist-hidraw"), nullptr);
}
