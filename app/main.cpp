// stormsuit: the game. With --headless it runs without window or sound at a
// fixed frame time, for tests and measurements.
#include <csignal>
#include <cstdio>

#include "check_content.h"
#include "options.h"
#include "runner.h"

#ifndef STORMSUIT_CONTENT_DIR
#define STORMSUIT_CONTENT_DIR "content"
#endif

namespace {
// volatile sig_atomic_t is the kind of object a signal handler may portably write; the frame loop
// polls it.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "stormsuit: %s\n", message.c_str());
    return 2;
}

// The exit code is 0 after a normal end and 2 after a failed start, a content error or an
// unwritten dump.
int RunHeadless(const Options& o) {
    GameRunner runner(o);
    std::string error;
    if (!runner.Start(&error)) return Fail(error);
    const float dt = 1.f / 60.f;
    while (!gStop && runner.Step(dt)) {
    }
    // After a content error no dump is written, and the runner has already given up its store.
    if (!runner.fatalError().empty()) return Fail(runner.fatalError());
    int code = 0;
    // The dump reads the World, so it comes before Finish quits it. A failed dump still lets the
    // run finish and save.
    if (!o.dump.empty() && !runner.WriteDump(o.dump, &error)) code = Fail(error);
    runner.Finish();
    return code;
}

int CheckContentAndReport(const Options& o) {
    const auto errors =
        CheckContent(o.contentDir.empty() ? std::string(STORMSUIT_CONTENT_DIR) : o.contentDir);
    for (const auto& e : errors) std::fprintf(stderr, "stormsuit: %s\n", e.c_str());
    if (errors.empty()) std::puts("content: no errors");
    return errors.empty() ? 0 : 2;
}
}  // namespace

int RunWindowed(const Options& o, const volatile std::sig_atomic_t& stop);

int main(int argc, char** argv) {
    std::string error;
    auto options = ParseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "stormsuit: %s\n%s", error.c_str(), HelpHint());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", VersionLine().c_str());
        return 0;
    }
    // Comes before the signal handlers are set: a check has no frame loop to poll gStop, so Ctrl-C
    // must keep ending the process.
    if (options->checkContent) return CheckContentAndReport(*options);
    // A closed terminal saves like a polite kill.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) std::signal(sig, OnSignal);
    if (options->headless) return RunHeadless(*options);
    return RunWindowed(*options, gStop);
}
