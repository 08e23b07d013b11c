/*
 * Gives components their shared services by asking the world they live in, so two worlds never
 * share a slot. The set functions claim a slot in the world's singleton store and the matching
 * getters look it up there. Delayed calls go to the world's routines, and debug logs pass through
 * one test-build check. Teardown splits in two: OnDestroy runs the OnDestroyNotQuitting hook only
 * while the game goes on.
 */
#include "core/ks_behaviour.h"

#include "core/data_manager.h"
#include "core/game_flow.h"
#include "core/resources_manager.h"
#include "platform/input.h"
#include "services/ks_manager.h"

namespace {
// The player and the camera are declared only: their slots go by name.
constexpr std::string_view kPlayerSlot = "PlayerTPS";
// The claim and the lookup must use the same name: cam() and setCam share this one, player() and
// setPlayer the one above.
constexpr std::string_view kCamSlot = "CamTPS";
}  // namespace

GameFlow* KSBehaviour::game(const eng::World& w) {
    return w.singletons().Get<GameFlow>();
}
DataManager* KSBehaviour::dataManager(const eng::World& w) {
    return w.singletons().Get<DataManager>();
}
ResourcesManager* KSBehaviour::resourcesManager(const eng::World& w) {
    return w.singletons().Get<ResourcesManager>();
}
KSManager* KSBehaviour::ksManager(const eng::World& w) {
    return w.singletons().Get<KSManager>();
}
PlayerTPS* KSBehaviour::player(const eng::World& w) {
    return w.singletons().Get<PlayerTPS>(kPlayerSlot);
}
CamTPS* KSBehaviour::cam(const eng::World& w) {
    return w.singletons().Get<CamTPS>(kCamSlot);
}

bool KSBehaviour::setGame(GameFlow* g) {
    // Null gives false before the world is read through the pointer; the two setters below do the
    // same.
    return g && g->world().singletons().Claim(g);
}
bool KSBehaviour::setDataManager(DataManager* d) {
    return d && d->world().singletons().Claim(d);
}
bool KSBehaviour::setResourcesManager(ResourcesManager* r) {
    return r && r->world().singletons().Claim(r);
}
bool KSBehaviour::setPlayer(const eng::Ref<PlayerTPS>& p) const {
    return world().singletons().Claim(kPlayerSlot, p);
}
bool KSBehaviour::setCam(const eng::Ref<CamTPS>& c) const {
    return world().singletons().Claim(kCamSlot, c);
}

void KSBehaviour::Awake() {}

void KSBehaviour::OnApplicationQuit() {
    // An override has to call this one to keep the flag that OnDestroy reads.
    isQuitting = true;
}

void KSBehaviour::OnDestroy() {
    // Either flag is enough to skip the hook, so its cleanup does not reach for other objects
    // while everything is being torn down. A subclass with its own OnDestroy must call this one,
    // or the hook never runs.
    if (!isQuitting && !world().quitting()) OnDestroyNotQuitting();
}

void KSBehaviour::Display() {
    gameObject().SetActive(true);
}
void KSBehaviour::Hide() {
    gameObject().SetActive(false);
}

eng::RoutineId KSBehaviour::InvokeCallback(float delay, std::function<void()> action,
                                           bool unscaledTime) {
    return world().routines().Invoke(this, delay, std::move(action), unscaledTime);
}

eng::RoutineId KSBehaviour::InvokeCallbackRepeating(float delay, float repeatRate,
                                                    std::function<void()> action,
                                                    bool unscaledTime) {
    return world().routines().InvokeRepeating(this, delay, repeatRate, std::move(action),
                                              unscaledTime);
}

void KSBehaviour::StopCallback(eng::RoutineId id) {
    world().routines().Stop(id);
}

float KSBehaviour::ScreenScaleW() const {
    auto* in = world().Get<eng::Input>();
    // Ratio to a reference width of 1248: a screen 624 wide gives 0.5. Without an input service
    // the result is 1, which means no scaling.
    return (in ? float(in->screenWidth) : 1248.f) / 1248.f;
}
float KSBehaviour::ScreenScaleH() const {
    auto* in = world().Get<eng::Input>();
    // Same rule for the height, against 2688: 1344 gives 0.5. The axes are measured separately, so
    // the two factors can differ.
    return (in ? float(in->screenHeight) : 2688.f) / 2688.f;
}

bool KSBehaviour::IsTestBuild(const eng::World& w) {
    return KSManager::IsTestBuild(w);
}

void KSBehaviour::Log(eng::LogLevel level, std::string_view message) const {
    // The one gate for all three DebugLog methods. Callers build their message before it, so a
    // costly string is paid for in every build.
    if (!IsTestBuild()) return;
    world().log().Write(level, {}, message);
}
void KSBehaviour::DebugLog(std::string_view m) const {
    Log(eng::LogLevel::Info, m);
}
void KSBehaviour::DebugLogWarning(std::string_view m) const {
    Log(eng::LogLevel::Warning, m);
}
void KSBehaviour::DebugLogError(std::string_view m) const {
    Log(eng::LogLevel::Error, m);
}

void KSBehaviour::OpenKeyboard(std::function<void(const std::string&)> action, std::string text) {
    // The platform keyboard arrives with the desktop front end; until then the
    // text is confirmed as given.
    _keyboardAction = std::move(action);
    // Even with no delay the action runs after OpenKeyboard has returned, so callers can finish
    // their setup first. The text is captured by value because the parameter is gone by then.
    InvokeCallback(0, [this, text] {
        if (_keyboardAction) _keyboardAction(text);
    });
}
