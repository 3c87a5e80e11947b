// The hidapi backend on a machine with (normally) no processor plugged in.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "link/device_node_watch.h"
#include "link/hidapi_backend.h"
#include "link/hidraw_nodes.h"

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

// The discovery asks the system for the HID devices again only when the hidraw nodes changed.
TEST(HidrawFingerprint, ChangesWithTheNodesAndOnlyWithThem) {
    char folder[] = "/tmp/korvel-dev-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dev = folder;
    auto print = [&] { return link::HidrawFingerprint(dev).value_or("(unreadable)"); };
    auto touch = [&](const std::string& name) {
        const int fd = open((dev + "/" + name).c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    };

    const std::string empty = print();
    EXPECT_EQ(empty, "");
    touch("tty0");  // not a hidraw node
    EXPECT_EQ(print(), empty);
    touch("hidraw0");
    const std::string one = print();
    EXPECT_NE(one, empty);
    EXPECT_EQ(print(), one);  // nothing changed

    // The same name made anew (another device under the same node), or given other rights.
    unlink((dev + "/hidraw0").c_str());
    usleep(20000);
    touch("hidraw0");
    const std::string remade = print();
    EXPECT_NE(remade, one);
    chmod((dev + "/hidraw0").c_str(), 0666);
    EXPECT_NE(print(), remade);
    touch("hidraw1");
    const std::string two = print();
    unlink((dev + "/hidraw1").c_str());
    EXPECT_NE(print(), two);

    unlink((dev + "/hidraw0").c_str());
    unlink((dev + "/tty0").c_str());
    rmdir(folder);
    EXPECT_FALSE(link::HidrawFingerprint(dev).has_value());
}

// The discovery sleeps until a hidraw node comes, goes or gets other rights.
TEST(DeviceNodeWatch, EndsItsWaitOnHidrawNodeChangesAndOnTheWake) {
    using Result = link::DeviceNodeWatch::Result;
    char folder[] = "/tmp/korvel-dev-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dev = folder;
    const std::string node = dev + "/hidraw3";
    link::DeviceNodeWatch watch(dev);
    ASSERT_TRUE(watch.ok());
    constexpr int kLong = 60000;  // a wait that only a change ends

    const struct {
        const char* what;
        std::function<void()> change;
        Result expected;
    } cases[] = {
        {"node created", [&] { close(open(node.c_str(), O_CREAT | O_WRONLY, 0600)); },
         Result::NodesChanged},
        {"rights changed", [&] { chmod(node.c_str(), 0660); }, Result::NodesChanged},
        {"node removed", [&] { unlink(node.c_str()); }, Result::NodesChanged},
        {"woken before the wait", [&] { watch.Wake(); }, Result::Woken},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(watch.Wait(kLong), c.expected) << c.what;
    }

    // Other files of the folder do not end a wait.
    const std::string other = dev + "/ttyS9";
    close(open(other.c_str(), O_CREAT | O_WRONLY, 0600));
    EXPECT_EQ(watch.Wait(50), Result::TimedOut);

    // Another thread ends a running wait.
    std::thread waker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        watch.Wake();
    });
    EXPECT_EQ(watch.Wait(kLong), Result::Woken);
    waker.join();
    unlink(other.c_str());
    rmdir(folder);
}

TEST(DeviceNodeWatch, AFolderThatCannotBeWatchedSaysSo) {
    link::DeviceNodeWatch watch("/does-not-exist-korvel");
    EXPECT_FALSE(watch.ok());
    EXPECT_EQ(watch.Wait(0), link::DeviceNodeWatch::Result::TimedOut);
}
