// The browser and connectivity services: only plain https addresses are
// opened, and the desktop check reads the system's routing table.
#include <gtest/gtest.h>

#include <fstream>

#include "log/log.h"
#include "platform/connectivity.h"
#include "platform/url_opener.h"
#include "support/temp_folder.h"

namespace {

// Table-driven checks of the address filter and the connectivity answers, with no browser started
// and no real network state read. The opener under test records addresses, and the desktop check
// is pointed at fake proc and sys trees written for each case. Each table row carries its own
// expected answer, and SCOPED_TRACE names the row in a failure.
TEST(UrlOpener, OpensOnlyPlainHttpsAddresses) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The rows with a space or a line break start with a valid scheme and host, so a check of the
    // prefix alone would let them through.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com/privacy", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        eng::Log log;
        log.setEcho(false);
        eng::RecordingUrlOpener browser;
        EXPECT_EQ(browser.Open(c.url, log), c.opened);
        // The return value and the record must agree: a refused address may not be recorded.
        EXPECT_EQ(browser.opened().size(), c.opened ? 1u : 0u);
    }
}

TEST(Connectivity, DesktopCheckNeedsADefaultRouteOnAnInterfaceThatIsUp) {
    struct Case {
        const char* name;
        const char* route;
        const char* state;
        bool online;
    };
    const char* header = "Iface\tDestination\tGateway\tFlags\n";
    // The first two rows differ only in link state. The loopback row has the same all-zero
    // destination as the default route, so only its interface can rule it out.
    const Case cases[] = {
        {"default route, link up", "eth0\t00000000\t0102A8C0\t0003\n", "up", true},
        {"default route, link down", "eth0\t00000000\t0102A8C0\t0003\n", "down", false},
        {"only a local network", "eth0\t0002A8C0\t00000000\t0001\n", "up", false},
        {"loopback only", "lo\t00000000\t00000000\t0001\n", "up", false},
        {"no routes", "", "up", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder root{"net"};
        std::filesystem::create_directories(root.path() / "proc/net");
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before Check() reads it.
        std::ofstream(root.path() / "proc/net/route") << header << c.route;
        // Both interfaces get the same state, so in the loopback row lo is up and the refusal
        // cannot come from its link state.
        for (const char* iface : {"eth0", "lo"}) {
            std::filesystem::create_directories(root.path() / "sys/class/net" / iface);
            std::ofstream(root.path() / "sys/class/net" / iface / "operstate") << c.state << "\n";
        }
        EXPECT_EQ(eng::DesktopConnectivity::Check(root.path() / "proc", root.path() / "sys"),
                  c.online);
    }
}

TEST(Connectivity, FixedAnswerCanBeChanged) {
    eng::FixedConnectivity net;
    EXPECT_TRUE(net.IsInternetReachable());
    net.SetReachable(false);
    EXPECT_FALSE(net.IsInternetReachable());
}

}  // namespace
