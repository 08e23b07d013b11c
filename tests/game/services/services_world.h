// A running services kit for tests: a World on the real content, a real store
// in a temporary data folder, headless audio, recording haptics, and the kit
// booted the way the game boots it. Launch() again on the same folder is the
// next start of the application.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_system.h"
#include "core/ks_bootstrapper.h"
#include "platform/haptics.h"
#include "resources/resources.h"
#include "services/analytics_file.h"
#include "services/ks_manager.h"
#include "services/register_services_types.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"

struct LaunchOptions {
    bool devBuild = true;
    std::uint64_t seed = 1;
    // Edits the configuration asset before the kit boots.
    std::function<void(KSConfig&)> config = nullptr;
    // Stored values from earlier launches (stored keys, with the version digit).
    std::function<void(eng::KeyValueStore&)> store = nullptr;
    // Adds services (an ads provider, connectivity ...) before the kit boots.
    std::function<void(eng::World&)> services = nullptr;
};

class ServicesTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.01f;

    ServicesTest() = default;
    ~ServicesTest() override { world_.reset(); }

    // Starts the application (ending the previous run first) and runs its first frame.
    void Launch(LaunchOptions o = {}) {
        world_.reset();
        eng::WorldOptions wo;
        wo.contentDir = STORMSUIT_CONTENT_DIR;
        wo.seed = o.seed;
        wo.devBuild = o.devBuild;
        world_ = std::make_unique<eng::World>(wo);
        world().log().setEcho(false);
        world().log().setCapture(true);
        auto store = test_support::AddStore(world(), folder_.path());
        ASSERT_TRUE(store);
        if (o.store) o.store(*store);
        haptics_ = test_support::AddSilentOutputs(world());
        RegisterServicesTypes(world().types());
        if (o.config) o.config(*world().resources().Load<KSConfig>("KSConfig"));
        if (o.services) o.services(world());
        KSBootstrapper::ExecuteKSManager(world());
        ks_ = KSManager::instance(*world_);
        ASSERT_NE(ks_, nullptr);
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world().Frame(kDt);
    }

    eng::World& world() { return *world_; }
    KSManager& ks() { return *ks_; }
    KSDataManager& data() { return *ks_->dataManager; }
    eng::KeyValueStore& store() { return *world().Get<eng::KeyValueStore>(); }
    const eng::NullHaptics& haptics() const { return *haptics_; }
    const eng::Log& log() { return world().log(); }

    void RemoveReport() { std::filesystem::remove(folder_.path() / kAnalyticsFileName); }
    // Every JSON line of the report file so far.
    std::vector<nlohmann::json> ReportLines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(folder_.path() / kAnalyticsFileName);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    // The attribution events sent so far, in order.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (auto& j : ReportLines())
            if (j.contains("event")) out.push_back(j["event"].get<std::string>());
        return out;
    }

  private:
    test_support::TempFolder folder_{"services"};
    std::unique_ptr<eng::World> world_;
    KSManager* ks_ = nullptr;
    eng::NullHaptics* haptics_ = nullptr;
};
