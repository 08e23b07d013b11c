/*
 * Answers whether the machine looks online from the kernel's routing table and link states, and
 * caches the answer. A query repeats the check only when the cached answer is too old.
 */
#include "platform/connectivity.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace eng {

DesktopConnectivity::DesktopConnectivity(std::filesystem::path procRoot,
                                         std::filesystem::path sysRoot, double recheckSeconds)
    : proc_(std::move(procRoot)), sys_(std::move(sysRoot)), recheck_(recheckSeconds) {}

bool DesktopConnectivity::IsInternetReachable() {
    using namespace std::chrono;
    const double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    // A negative checkedAt_ means no check has run yet, so the first call always reads the files.
    if (checkedAt_ < 0 || now - checkedAt_ >= recheck_) {
        reachable_ = Check(proc_, sys_);
        checkedAt_ = now;
    }
    return reachable_;
}

namespace {
bool InterfaceUp(const std::filesystem::path& sysRoot, const std::string& name) {
    // If the file can't be read, state stays empty and the interface counts as down.
    std::ifstream in(sysRoot / "class" / "net" / name / "operstate");
    std::string state;
    in >> state;
    // Some virtual links report "unknown" while carrying traffic.
    return state == "up" || state == "unknown";
}
}  // namespace

bool DesktopConnectivity::Check(const std::filesystem::path& procRoot,
                                const std::filesystem::path& sysRoot) {
    // /proc/net/route: Iface Destination Gateway ...; a default route has destination 0.
    std::ifstream route(procRoot / "net" / "route");
    std::string line;
    std::getline(route, line);  // the header
    while (std::getline(route, line)) {
        std::istringstream fields(line);
        std::string iface, destination;
        if (!(fields >> iface >> destination)) continue;
        // A default route over a link that is down doesn't end the search; a later route may still
        // qualify.
        if (iface == "lo" || destination != "00000000") continue;
        if (InterfaceUp(sysRoot, iface)) return true;
    }
    // Also reached when the route file can't be opened.
    return false;
}

}  // namespace eng
