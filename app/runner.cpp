/*
 * Runs the game from start to saved end. Start reads the script, builds the World, opens the
 * store, installs the services and loads the scene, stopping at the first failure. Each Step then
 * feeds in the frame's scripted input, advances the World, ticks the store and carries out the
 * script lines that belong after the frame. Finish quits the World and closes the store, unless a
 * content error has already made the run give its store up. The quit_ and finished_ flags tie
 * these together: the first stops further frames, the second makes Finish do nothing.
 */
#include "runner.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "audio/audio_system.h"
#include "autoplay/autoplay_bot.h"
#include "core/ks_bootstrapper.h"
#include "core/script_controls.h"
#include "engine_services.h"
#include "flow/menus/menu_buttons.h"
#include "platform/application.h"
#include "platform/haptics.h"
#include "platform/input.h"
#include "player/player_tps.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "scenario_ads.h"
#include "scenario_hit.h"
#include "scenario_kill.h"
#include "scenario_modules.h"
#include "scenario_workshops.h"
#include "scene/world.h"
#include "script_buttons_quests.h"
#include "script_buttons_workshops.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"
#include "state_dump.h"
#include "store/data_folder.h"
#include "store/store.h"

#ifndef STORMSUIT_CONTENT_DIR
#define STORMSUIT_CONTENT_DIR "content"
#endif

namespace {
// Counts from an arbitrary point, so only differences between two readings mean anything. The
// steady clock does not jump when the system time is changed.
double RealSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Far above any script a person or a test writes.
constexpr std::size_t kMaxScriptBytes = 16u << 20;
}  // namespace

GameRunner::GameRunner(const Options& options) : options_(options) {}

GameRunner::~GameRunner() {
    Finish();
}

// The script is read and parsed before the World and the store exist, so a bad script fails
// without opening any saved data.
bool GameRunner::Start(std::string* error) {
    if (!options_.script.empty()) {
        std::error_code ec;
        // A folder opens as an empty stream: it would run with no script at all.
        if (std::filesystem::is_directory(options_.script, ec)) {
            *error = "the script " + options_.script + " is a folder, not a file";
            return false;
        }
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            *error = "cannot read the script " + options_.script;
            return false;
        }
        // Read in pieces up to a bound: a device or a pipe named as the
        // script may never end.
        std::string text;
        char chunk[1 << 16];
        // The last piece is usually short: read() then fails, but gcount() still tells how much
        // arrived. A file of 70000 bytes gives 65536, then 4464 with a failed read, then 0, which
        // ends the loop.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            text.append(chunk, std::size_t(in.gcount()));
            if (text.size() > kMaxScriptBytes) {
                *error = "the script " + options_.script + " is larger than " +
                         std::to_string(kMaxScriptBytes) + " bytes";
                return false;
            }
        }
        script_ = ParseScript(text, options_.script, error);
        if (!script_) return false;
    }

    eng::WorldOptions wo;
    wo.contentDir =
        options_.contentDir.empty() ? std::string(STORMSUIT_CONTENT_DIR) : options_.contentDir;
    wo.seed = options_.seed;
    wo.devBuild = options_.dev;
    world_ = std::make_unique<eng::World>(wo);
    // ApplyInput uses this Input without a null check, so it has to be in every World the runner
    // builds.
    world_->Add(std::make_shared<eng::Input>());
    world_->Add(std::make_shared<eng::Application>(options_.dev ? eng::InstallMode::Developer
                                                                : eng::InstallMode::Store));

    std::filesystem::path folder = options_.dataDir.empty()
                                       ? eng::DefaultDataFolder()
                                       : std::filesystem::path(options_.dataDir);
    std::string storeError;
    auto store = eng::KeyValueStore::Open(folder, world_->log(), &storeError);
    if (!store) {
        *error = storeError;
        return false;
    }
    world_->Add(std::shared_ptr<eng::KeyValueStore>(std::move(store)));

    // The front end goes before InstallEngineServices, which needs the input system in place.
    // Without a front end, a null haptics service fills the slot.
    if (installFrontEnd)
        installFrontEnd(*world_);
    else
        world_->Add<eng::Haptics>(std::make_shared<eng::NullHaptics>());
    InstallEngineServices(*world_, options_.headless, options_.audioOut);
    if (auto* audio = world_->Get<eng::AudioSystem>(); audio && !audio->outputError().empty()) {
        *error = audio->outputError();
        return false;
    }
    // The pointer leads into script_, a member that is not replaced once the services hold it.
    InstallScriptedServices(*world_, script_ ? &*script_ : nullptr, options_.headless);
    RegisterGameTypes(world_->types());
    // Registered ahead of LoadScene, so that the boot step is in place when the first scene loads.
    world_->AddBootHook([](eng::World& w) { KSBootstrapper::ExecuteKSManager(w); });
    try {
        // A false result means the scene file is missing; a file that is there but malformed
        // throws ContentError instead.
        if (!world_->LoadScene("Scenes/" + options_.scene)) {
            *error = "the scene content/Scenes/" + options_.scene + ".json is missing";
            return false;
        }
    } catch (const eng::ContentError& e) {
        *error = e.what();
        return false;
    }
    // Kept as a Ref and looked up again before each frame, so StepOnce simply leaves the bot out
    // when the Ref gives null.
    if (options_.autoplay) autoplay_ = eng::RefOf(AutoplayBot::Install(*world_));
    return true;
}

// Carries out one command of the script. ParseScript has already checked the words and ranges, so
// what can still go wrong here depends on the state of the game, and is logged as a warning with
// the script line rather than ending the run.
void GameRunner::ApplyInput(const ScriptCommand& c) {
    auto& in = *world_->Get<eng::Input>();
    auto* controls = world_->Get<ScriptControls>();
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Key:
            in.SetKey(c.name, c.action == "down");
            break;
        case K::Axis:
            in.SetAxis(c.name, c.value);
            break;
        case K::Stick:
            // With no script controls in the World, the stick falls back to the two movement axes.
            if (controls) {
                controls->Stick(c.vec);
            } else {
                in.SetAxis("Horizontal", c.vec.x);
                in.SetAxis("Vertical", c.vec.y);
            }
            break;
        case K::Button: {
            auto a = c.action == "down" ? ScriptControls::ButtonAction::Down
                     : c.action == "up" ? ScriptControls::ButtonAction::Up
                                        : ScriptControls::ButtonAction::Click;
            // Each handler returns false for a name it did not handle, so the handlers are tried
            // in this order until one accepts, and the warning appears only when all five refuse.
            if ((!controls || !controls->Button(c.name, a)) &&
                !PressMenuButton(*world_, c.name, a) &&
                !PressKitButton(*world_, c.name, c.action) &&
                !PressQuestButton(*world_, c.name, a) &&
                !PressWorkshopButton(*world_, c.name, c.action))
                world_->log().Warning("script line " + std::to_string(c.line) +
                                      ": no button named " + c.name);
            break;
        }
        case K::Drag:
            if (controls)
                controls->Drag(c.vec);
            else
                world_->log().Warning("script line " + std::to_string(c.line) + ": no swipe area");
            break;
        case K::Pad:
            // The id is the button's place in ParseScript's name table, so that table and
            // eng::PadButton must keep the same order.
            in.SetPad(eng::PadButton(c.id), c.action == "down");
            break;
        case K::PadStick:
            in.gamepadConnected = true;
            (c.name == "left" ? in.leftStick : in.rightStick) = c.vec;
            break;
        case K::Pointer:
            if (c.action == "down")
                in.PointerDown(c.id, c.vec);
            else if (c.action == "move")
                in.PointerMove(c.id, c.vec);
            else
                in.PointerUp(c.id, c.vec);
            break;
        case K::Equip: {
            // The search finds its name, since ParseScript refuses unknown skills. The position
            // becomes the ESkill value, so kESkillNames must list the skills in enum order.
            const auto name = std::find(kESkillNames.begin(), kESkillNames.end(), c.name);
            PlayerTPS* p = KSBehaviour::player(*world_);
            SkillManager* skills = p ? p->skillManager() : nullptr;
            SO_Skill* so =
                ManagerSkillData::GetSkillSO(*world_, ESkill(name - kESkillNames.begin()));
            if (skills && so)
                skills->EquipSkill(so, c.id);
            else
                world_->log().Warning("script line " + std::to_string(c.line) + ": cannot equip " +
                                      c.name +
                                      (skills ? " (not in the skill registry)" : " (no player)"));
            break;
        }
        case K::Module:
            ApplyModuleCommand(*world_, c);
            break;
        case K::Hit:
            ApplyHitCommand(*world_, c);
            break;
        case K::Ads:
            ApplyAdsCommand(*world_, c);
            break;
        case K::Goto:
            ApplyGotoCommand(*world_, c);
            break;
        // Dump, screenshot, quit and kill have no case here: StepOnce handles them after the
        // frame.
        default:
            break;
    }
}

bool GameRunner::Step(float dt) {
    if (quit_) return false;
    try {
        return StepOnce(dt);
    } catch (const eng::ContentError& e) {
        // The frame stopped half way: nothing of it, nor of the quit that
        // would follow, may reach the store.
        fatal_ = e.what();
        quit_ = true;
        // Marks the run as finished, so that a later Finish, also the one from the destructor,
        // neither quits the World nor closes the store.
        finished_ = true;
        if (auto* s = world_->Get<eng::KeyValueStore>()) s->Abandon();
        return false;
    }
}

// The order within a frame matters: input must be set before World::Frame reads it, and dumps and
// screenshots must come after it to show its result.
bool GameRunner::StepOnce(float dt) {
    if (auto* app = world_->Get<eng::Application>(); app && app->quitRequested()) quit_ = true;
    if (quit_) return false;
    // This pass looks ahead from next_ without moving it; the pass after the frame does the
    // moving. With a key and a dump both on frame 5, the key is applied here and the dump passed
    // over, then the later loop steps over the key and writes the dump.
    if (script_)
        for (size_t i = next_; i < script_->commands.size() && script_->commands[i].frame == frame_;
             ++i)
            if (!script_->commands[i].afterFrame()) ApplyInput(script_->commands[i]);
    if (AutoplayBot* bot = autoplay_.get()) bot->Drive();
    world_->Frame(dt);
    // Headless, the store keeps game time like everything else, so a run
    // saves at the same frames on any machine.
    storeClock_ = options_.headless ? storeClock_ + dt : RealSeconds();
    if (auto* s = world_->Get<eng::KeyValueStore>()) s->Tick(storeClock_);
    if (script_) {
        while (next_ < script_->commands.size() && script_->commands[next_].frame == frame_) {
            const auto& c = script_->commands[next_++];
            std::string err;
            if (c.kind == ScriptCommand::Kind::Dump) {
                if (!WriteDump(c.name, &err)) world_->log().Error(err);
            } else if (c.kind == ScriptCommand::Kind::Screenshot) {
                // A missing or failed screenshot is only a warning, so the same script also runs
                // headless.
                if (!screenshot || !screenshot(c.name, &err))
                    world_->log().Warning("screenshot " + c.name + " not written: " +
                                          (err.empty() ? std::string("no display") : err));
            } else if (c.kind == ScriptCommand::Kind::Quit) {
                // Does not leave the loop: later lines for the same frame still run, so a dump
                // listed after a quit is written.
                quit_ = true;
            } else if (c.kind == ScriptCommand::Kind::Kill) {
                KillProcessNow();
            }
        }
        // Commands for frames already passed (none, as lines are sorted) are skipped.
        while (next_ < script_->commands.size() && script_->commands[next_].frame < frame_ + 1 &&
               script_->commands[next_].frame <= frame_)
            ++next_;
    }
    // Counts the frames completed. With --frames 3, frames 0, 1 and 2 run, the counter reaches 3
    // and the third Step returns false.
    ++frame_;
    if (options_.frames && frame_ >= *options_.frames) quit_ = true;
    return !quit_;
}

bool GameRunner::WriteDump(const std::string& path, std::string* error) {
    std::ofstream out(path);
    if (!out) {
        *error = "cannot write the dump " + path;
        return false;
    }
    out << BuildStateDump(*world_).dump(2) << "\n";
    return bool(out);
}

void GameRunner::Pause(bool paused) {
    // The World hears of the pause first, so anything it puts in the store in response is part of
    // the flush. A paused application may be ended without further notice.
    world_->ApplicationPause(paused);
    if (paused)
        if (auto* s = world_->Get<eng::KeyValueStore>()) s->Flush();
}

void GameRunner::Finish() {
    if (finished_ || !world_) return;
    // Set before the work starts, so a second call returns at once. Quit comes before Close
    // because the game may still save while it quits.
    finished_ = true;
    world_->Quit();
    if (auto* s = world_->Get<eng::KeyValueStore>()) s->Close();
}
