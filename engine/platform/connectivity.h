// Connectivity: whether the device can reach the internet. The desktop reads
// the network interfaces the system reports (no traffic is sent); tests and
// headless runs use a fixed answer they can change.
#pragma once

#include <filesystem>

namespace eng {

class Connectivity {
  public:
    virtual ~Connectivity() = default;
    virtual bool IsInternetReachable() = 0;
};

class FixedConnectivity : public Connectivity {
  public:
    explicit FixedConnectivity(bool reachable = true) : reachable_(reachable) {}
    bool IsInternetReachable() override { return reachable_; }
    void SetReachable(bool reachable) { reachable_ = reachable; }

  private:
    bool reachable_;
};

// Online when an interface other than loopback is up and the routing table
// holds a default route. Read at most once per `recheckSeconds` of steady clock.
class DesktopConnectivity : public Connectivity {
  public:
    explicit DesktopConnectivity(std::filesystem::path procRoot = "/proc",
                                 std::filesystem::path sysRoot = "/sys", double recheckSeconds = 1);
    bool IsInternetReachable() override;
    // The check itself, on the given folders.
    static bool Check(const std::filesystem::path& procRoot, const std::filesystem::path& sysRoot);

  private:
    std::filesystem::path proc_, sys_;
    double recheck_;
    double checkedAt_ = -1;
    bool reachable_ = false;
};

}  // namespace eng
