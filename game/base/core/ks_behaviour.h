// KSBehaviour: base of every game component. Holds the scene-wide singleton
// slots (game, save data, resources, services kit, player, camera) and the
// shared helpers: show/hide, delayed and repeated callbacks, test-build logs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "scene/ref_fields.h"
#include "scene/world.h"

class GameFlow;
class DataManager;
class ResourcesManager;
class KSManager;
class PlayerTPS;
class CamTPS;

class KSBehaviour : public eng::Component {
    ENG_TYPE(KSBehaviour, eng::Component)
public:
    // The slots: one of each for the whole process. They hold weak handles,
    // so a destroyed singleton reads as nothing. The player and the camera sit
    // on floors above this one, so their owners hand in the handle.
    static GameFlow* game();
    static void setGame(GameFlow* g);
    static DataManager* dataManager();
    static void setDataManager(DataManager* d);
    static ResourcesManager* resourcesManager();
    static void setResourcesManager(ResourcesManager* r);
    static KSManager* ksManager();
    static void setKsManager(KSManager*) {}  // filled by the wake hook only
    static PlayerTPS* player();
    static void setPlayer(eng::Ref<PlayerTPS> p);
    static CamTPS* cam();
    static void setCam(eng::Ref<CamTPS> c);

    // Base wake: fills the KSMANAGER slot from KSManager::instance when empty.
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

    virtual void Display();
    virtual void Hide();

    // Waits `delay` seconds (game time, or real time when `unscaledTime`), then
    // calls `action` once; never inside this call.
    eng::RoutineId InvokeCallback(float delay, std::function<void()> action, bool unscaledTime = false);
    // Waits `delay`, then forever: `action`, wait `repeatRate`.
    eng::RoutineId InvokeCallbackRepeating(float delay, float repeatRate, std::function<void()> action,
                                           bool unscaledTime = false);
    void StopCallback(eng::RoutineId id);

    float ScreenScaleW() const;
    float ScreenScaleH() const;

    // Print only in a test build (editor or developer build).
    static void DebugLog(std::string_view message);
    static void DebugLogWarning(std::string_view message);
    static void DebugLogError(std::string_view message);
    static bool IsTestBuild();

    // Opens the on-screen keyboard; `action` gets the text once the user confirms it.
    void OpenKeyboard(std::function<void(const std::string&)> action, std::string text = "");

protected:
    bool isQuitting = false;
    std::function<void(const std::string&)> _keyboardAction;

private:
    static void Log(eng::LogLevel level, std::string_view message);
};

// A component with no behaviour of its own (placed in scenes as a marker).
class Shortcut : public KSBehaviour {
    ENG_TYPE(Shortcut, KSBehaviour)
};
