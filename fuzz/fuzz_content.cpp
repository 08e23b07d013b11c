// The content loader on any bytes: a malformed file may only ever raise
// ContentError, never crash, overflow the stack or throw anything else.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine_services.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "scene/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One World for the whole run: building it is most of the cost.
    static eng::World* world = [] {
        eng::WorldOptions wo;
        wo.contentDir = STORMSUIT_CONTENT_DIR;  // templates the input names load for real
        auto* w = new eng::World(wo);
        w->log().setEcho(false);
        InstallEngineServices(*w, true);
        RegisterGameTypes(w->types());
        return w;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto loaded = world->resources().ParseText(text, "fuzz.json", "Fuzz");
        if (auto* tree = dynamic_cast<eng::Object*>(loaded.get())) world->CloneDetached(*tree);
    } catch (const eng::ContentError&) {
    }
    return 0;
}
