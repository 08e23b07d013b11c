// stormsuit: the game. With --headless it runs without window or sound at a
// fixed frame time, for tests and measurements.
#include <csignal>
#include <cstdio>

#include "options.h"
#include "runner.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "stormsuit: %s\n", message.c_str());
    return 2;
}

int RunHeadless(const Options& o) {
    GameRunner runner(o);
    std::string error;
    if (!runner.Start(&error)) return Fail(error);
    const float dt = 1.f / 60.f;
    while (!gStop && runner.Step(dt)) {
    }
    int code = 0;
    if (!o.dump.empty() && !runner.WriteDump(o.dump, &error)) code = Fail(error);
    runner.Finish();
    return code;
}
}  // namespace

int RunWindowed(const Options& o);

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "stormsuit: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (options->headless) return RunHeadless(*options);
    return RunWindowed(*options);
}
