// GameRunner: one run of the game: the World with its services, the store,
// the boot step and the game scene, stepped frame by frame with scripted input.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "options.h"
#include "scenario.h"
#include "scene/ref.h"

namespace eng {
class World;
class KeyValueStore;
}  // namespace eng
class AutoplayBot;

class GameRunner {
  public:
    explicit GameRunner(const Options& options);
    ~GameRunner();

    // Builds everything and loads the game scene. False (with `error`) on bad
    // input: an unwritable data folder, malformed content, a bad script.
    bool Start(std::string* error);

    // Applies the script's input for the coming frame, runs it, then the
    // script's after-frame lines. False once the run should stop. Malformed
    // content met on the way also stops it: see fatalError.
    bool Step(float dt);
    // The content error that ended the run (empty while none did). The store
    // is then left as it was at its last save.
    const std::string& fatalError() const { return fatal_; }
    long frame() const { return frame_; }
    eng::World& world() { return *world_; }

    // Writes the state dump to `path`; false with a message on failure.
    bool WriteDump(const std::string& path, std::string* error);
    // Runs once the World exists, before the boot step: the front end adds its
    // window, renderer and input services here.
    std::function<void(eng::World&)> installFrontEnd;
    // Called for "screenshot" lines; without a display it reports and goes on.
    std::function<bool(const std::string&, std::string*)> screenshot;

    void Pause(bool paused);
    // Application quit: saves, quits the World, flushes the store.
    void Finish();

  private:
    void ApplyInput(const ScriptCommand& c);
    bool StepOnce(float dt);

    Options options_;
    std::unique_ptr<eng::World> world_;
    std::optional<Script> script_;
    // With --autoplay: the bot that plays, driven before every frame.
    eng::Ref<AutoplayBot> autoplay_;
    size_t next_ = 0;
    long frame_ = 0;
    bool quit_ = false;
    bool finished_ = false;
    std::string fatal_;
    double storeClock_ = 0;
};
