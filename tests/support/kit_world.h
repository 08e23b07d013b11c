// The pieces a game test world is built from before the services kit boots:
// the store in the test's own folder and the silent outputs (no sound card,
// no rumble) the kit's managers expect to find.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio_system.h"
#include "platform/haptics.h"
#include "scene/world.h"
#include "store/store.h"

namespace test_support {

// Opens the store in `folder` and adds it to the world; the test fails when it cannot.
inline std::shared_ptr<eng::KeyValueStore> AddStore(eng::World& world,
                                                    const std::filesystem::path& folder) {
    std::string error;
    std::shared_ptr<eng::KeyValueStore> store =
        eng::KeyValueStore::Open(folder, world.log(), &error);
    EXPECT_TRUE(store) << error;
    if (store) world.Add(store);
    return store;
}

// Headless audio and null haptics; the haptics are returned so tests can read what was played.
inline eng::NullHaptics* AddSilentOutputs(eng::World& world) {
    eng::AudioSystem::Install(world, {.headless = true});
    auto haptics = std::make_shared<eng::NullHaptics>();
    world.Add<eng::Haptics>(haptics);
    return haptics.get();
}

}  // namespace test_support
