// The browser front end: the same game, driven by the page's frame callback.
// The data folder is an IndexedDB-backed folder the page mounts before main
// runs; each write of the saved data is copied back to it. The page reads
// the state dump through stormsuit_dump() (tests, the debug overlay).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "front_end.h"
#include "options.h"
#include "runner.h"
#include "scene/world.h"
#include "state_dump.h"
#include "store/persist_hook.h"
#include "store/store.h"

namespace {
struct WebRun {
    Options options;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<GameRunner> runner;
    double last = 0;
    bool done = false;
};
WebRun* gRun = nullptr;

void Frame() {
    WebRun& r = *gRun;
    if (r.done) return;
    const double now = emscripten_get_now() / 1000.0;
    float dt = float(now - r.last);
    r.last = now;
    // A hidden tab stops the callbacks; coming back is not a leap in time.
    if (dt > 0.1f) dt = 0.1f;
    if (dt <= 0) dt = 1.f / 1000.f;
    if (r.options.fixedStep) dt = 1.f / 60.f;
    r.front->BeforeFrame();
    if (!r.runner->Step(dt)) {
        r.done = true;
        if (!r.runner->fatalError().empty())
            std::fprintf(stderr, "stormsuit: %s\n", r.runner->fatalError().c_str());
        r.runner->Finish();
        emscripten_cancel_main_loop();
        return;
    }
    r.front->Present();
}

// Copies the data folder to IndexedDB; a copy asked for while one runs
// follows it, so the last write always lands.
void PersistToBrowser() {
    EM_ASM({
        if (Module.stormsuitSyncing) {
            Module.stormsuitSyncAgain = true;
            return;
        }
        Module.stormsuitSyncing = true;
        var sync = function() {
            FS.syncfs(
                false, function(err) {
                    if (err) console.warn("stormsuit: saving to the browser failed: " + err);
                    if (Module.stormsuitSyncAgain) {
                        Module.stormsuitSyncAgain = false;
                        sync();
                        return;
                    }
                    Module.stormsuitSyncing = false;
                });
        };
        sync();
    });
}
}  // namespace

extern "C" {
void stormsuit_link_sdl_helpers();

// The state dump as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* stormsuit_dump() {
    static std::string text;
    text = gRun && gRun->runner ? BuildStateDump(gRun->runner->world()).dump() : "null";
    return text.c_str();
}
// A stored integer by its key, as the game reads it (0 when absent): lets a
// test see the saved data survive a reload. Reads only.
EMSCRIPTEN_KEEPALIVE int stormsuit_stored_int(const char* key) {
    if (!gRun || !gRun->runner || !key) return 0;
    auto* store = gRun->runner->world().Get<eng::KeyValueStore>();
    return store ? store->GetInt(key, 0) : 0;
}
// Stores an integer and saves at once: a test sets the stored level, reloads
// the page and sees the game start there.
EMSCRIPTEN_KEEPALIVE void stormsuit_store_int(const char* key, int value) {
    if (!gRun || !gRun->runner || !key) return;
    if (auto* store = gRun->runner->world().Get<eng::KeyValueStore>()) {
        store->SetInt(key, value);
        store->Flush();
    }
}
// The page hid or showed the game (tab switch, phone locked): pause and save.
EMSCRIPTEN_KEEPALIVE void stormsuit_pause(int paused) {
    if (gRun && gRun->runner && !gRun->done) gRun->runner->Pause(paused != 0);
}
}

int main(int argc, char** argv) {
    stormsuit_link_sdl_helpers();
    std::string error;
    auto options = ParseOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "stormsuit: %s\n", error.c_str());
        return 2;
    }
    // The page owns where the data and the content live.
    options->headless = false;
    options->dataDir = "/data";
    options->contentDir = "/content";
    options->fullscreen = false;

    gRun = new WebRun();
    gRun->options = *options;
    gRun->front = FrontEnd::Open(gRun->options, &error);
    if (!gRun->front) {
        std::fprintf(stderr, "stormsuit: cannot open the canvas: %s\n", error.c_str());
        return 2;
    }
    eng::SetPersistHook(PersistToBrowser);
    gRun->runner = std::make_unique<GameRunner>(gRun->options);
    gRun->front->Attach(*gRun->runner);
    if (!gRun->runner->Start(&error)) {
        std::fprintf(stderr, "stormsuit: %s\n", error.c_str());
        return 2;
    }
    gRun->last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
