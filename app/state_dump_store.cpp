/*
 * Turns the store's two save counters into JSON, or null when there is no store.
 */
#include "scene/world.h"
#include "state_dump.h"
#include "store/store.h"

nlohmann::json StoreStateDump(eng::World& world) {
    auto* store = world.Get<eng::KeyValueStore>();
    if (!store) return nullptr;
    return {{"unsaved", store->unsavedCount()}, {"refusedSaves", store->refusedSaves()}};
}
