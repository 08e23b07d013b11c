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
    // The slots: one of each, kept in the world's singleton store. The first
    // instance of a kind keeps its slot; a destroyed one reads as nothing.
    // The player and the camera sit on floors above this one, so their owners
    // hand in the handle.
    GameFlow* game() const { return game(world()); }
    DataManager* dataManager() const { return dataManager(world()); }
    ResourcesManager* resourcesManager() const { return resourcesManager(world()); }
    KSManager* ksManager() const { return ksManager(world()); }
    PlayerTPS* player() const { return player(world()); }
    CamTPS* cam() const { return cam(world()); }
    static GameFlow* game(const eng::World& w);
    static DataManager* dataManager(const eng::World& w);
    static ResourcesManager* resourcesManager(const eng::World& w);
    static KSManager* ksManager(const eng::World& w);
    static PlayerTPS* player(const eng::World& w);
    static CamTPS* cam(const eng::World& w);
    // Each claims the slot in its instance's world (the player's and the
    // camera's in this component's world): true when it holds it.
    static bool setGame(GameFlow* g);
    static bool setDataManager(DataManager* d);
    static bool setResourcesManager(ResourcesManager* r);
    static void setKsManager(KSManager*) {}  // the kit's manager fills its own slot
    bool setPlayer(const eng::Ref<PlayerTPS>& p) const;
    bool setCam(const eng::Ref<CamTPS>& c) const;

    // Subclasses run it first (it has nothing of its own to do any more).
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}

    virtual void Display();
    virtual void Hide();

    // Waits `delay` seconds (game time, or real time when `unscaledTime`), then
    // calls `action` once; never inside this call.
    eng::RoutineId InvokeCallback(float delay, std::function<void()> action,
                                  bool unscaledTime = false);
    // Waits `delay`, then forever: `action`, wait `repeatRate`.
    eng::RoutineId InvokeCallbackRepeating(float delay, float repeatRate,
                                           std::function<void()> action, bool unscaledTime = false);
    void StopCallback(eng::RoutineId id);

    float ScreenScaleW() const;
    float ScreenScaleH() const;

    // Print only in a test build (editor or developer build).
    void DebugLog(std::string_view message) const;
    void DebugLogWarning(std::string_view message) const;
    void DebugLogError(std::string_view message) const;
    bool IsTestBuild() const { return IsTestBuild(world()); }
    static bool IsTestBuild(const eng::World& w);

    // Opens the on-screen keyboard; `action` gets the text once the user confirms it.
    void OpenKeyboard(std::function<void(const std::string&)> action, std::string text = "");

  protected:
    bool isQuitting = false;
    std::function<void(const std::string&)> _keyboardAction;

  private:
    void Log(eng::LogLevel level, std::string_view message) const;
};

// A component with no behaviour of its own (placed in scenes as a marker).
class Shortcut : public KSBehaviour {
    ENG_TYPE(Shortcut, KSBehaviour)
};
