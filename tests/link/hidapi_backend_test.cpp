// The hidapi backend on a machine with (normally) no processor plugged in.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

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

TEST(HidapiBackend, SaysWhetherANodeIsClosedToThisUser) {
    link::HidapiBackend backend;
    EXPECT_TRUE(backend.StartError().empty());
    const auto missing = backend.WhyNotOpened("/dev/does-not-exist-hidraw");
    EXPECT_EQ(missing.kind, link::OpenFailure::Kind::Other);
    EXPECT_FALSE(missing.detail.empty());

    // A node without read and write rights for this user, as a hidraw node without the rule.
    char path[] = "/tmp/korvel-hidraw-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    chmod(path, 0);
    const auto closed = backend.WhyNotOpened(path);
    const bool root = geteuid() == 0;
    unlink(path);
    if (root)
        GTEST_SKIP() << "root may open any node";
    EXPECT_EQ(closed.kind, link::OpenFailure::Kind::NoPermission);
}
