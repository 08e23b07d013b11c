#include "core/ks_behaviour.h"

#include "core/data_manager.h"
#include "core/game_flow.h"
#include "core/resources_manager.h"
#include "platform/input.h"
#include "services/ks_manager.h"

namespace {
// The slots. Weak handles: a destroyed singleton reads as nothing.
struct Slots {
    eng::Ref<GameFlow> game;
    eng::Ref<DataManager> dataManager;
    eng::Ref<ResourcesManager> resourcesManager;
    eng::Ref<KSManager> ksManager;
    eng::Ref<PlayerTPS> player;
    eng::Ref<CamTPS> cam;
};
Slots& S() {
    static Slots s;
    return s;
}
}  // namespace

GameFlow* KSBehaviour::game() { return S().game.get(); }
void KSBehaviour::setGame(GameFlow* g) { S().game = eng::RefOf(g); }
DataManager* KSBehaviour::dataManager() { return S().dataManager.get(); }
void KSBehaviour::setDataManager(DataManager* d) { S().dataManager = eng::RefOf(d); }
ResourcesManager* KSBehaviour::resourcesManager() { return S().resourcesManager.get(); }
void KSBehaviour::setResourcesManager(ResourcesManager* r) { S().resourcesManager = eng::RefOf(r); }
KSManager* KSBehaviour::ksManager() { return S().ksManager.get(); }
PlayerTPS* KSBehaviour::player() { return S().player.get(); }
void KSBehaviour::setPlayer(eng::Ref<PlayerTPS> p) { S().player = std::move(p); }
void KSBehaviour::setCam(eng::Ref<CamTPS> c) { S().cam = std::move(c); }
CamTPS* KSBehaviour::cam() { return S().cam.get(); }

void KSBehaviour::Awake() {
    if (!S().ksManager) S().ksManager = eng::RefOf(KSManager::instance());
}

void KSBehaviour::OnApplicationQuit() { isQuitting = true; }

void KSBehaviour::OnDestroy() {
    if (!isQuitting && !world().quitting()) OnDestroyNotQuitting();
}

void KSBehaviour::Display() { gameObject().SetActive(true); }
void KSBehaviour::Hide() { gameObject().SetActive(false); }

eng::RoutineId KSBehaviour::InvokeCallback(float delay, std::function<void()> action, bool unscaledTime) {
    return world().routines().Invoke(this, delay, std::move(action), unscaledTime);
}

eng::RoutineId KSBehaviour::InvokeCallbackRepeating(float delay, float repeatRate, std::function<void()> action,
                                                    bool unscaledTime) {
    return world().routines().InvokeRepeating(this, delay, repeatRate, std::move(action), unscaledTime);
}

void KSBehaviour::StopCallback(eng::RoutineId id) { world().routines().Stop(id); }

float KSBehaviour::ScreenScaleW() const {
    auto* in = world().Get<eng::Input>();
    return (in ? float(in->screenWidth) : 1248.f) / 1248.f;
}
float KSBehaviour::ScreenScaleH() const {
    auto* in = world().Get<eng::Input>();
    return (in ? float(in->screenHeight) : 2688.f) / 2688.f;
}

bool KSBehaviour::IsTestBuild() { return KSManager::IsTestBuild(); }

void KSBehaviour::Log(eng::LogLevel level, std::string_view message) {
    KSManager* ks = KSManager::instance();
    if (!ks || !IsTestBuild()) return;
    ks->world().log().Write(level, {}, message);
}
void KSBehaviour::DebugLog(std::string_view m) { Log(eng::LogLevel::Info, m); }
void KSBehaviour::DebugLogWarning(std::string_view m) { Log(eng::LogLevel::Warning, m); }
void KSBehaviour::DebugLogError(std::string_view m) { Log(eng::LogLevel::Error, m); }

void KSBehaviour::OpenKeyboard(std::function<void(const std::string&)> action, std::string text) {
    // The platform keyboard arrives with the desktop front end; until then the
    // text is confirmed as given.
    _keyboardAction = std::move(action);
    InvokeCallback(0, [this, text] {
        if (_keyboardAction) _keyboardAction(text);
    });
}
