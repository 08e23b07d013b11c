// BaseModule: a behaviour mounted in one of the player's module slots. Its
// level turns into the kind's tuning value; an upgrade bought while it is
// equipped applies at once.
#pragma once

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "modules/module_type.h"

class PlayerTPS;

class BaseModule : public KSBehaviour {
    ENG_TYPE(BaseModule, KSBehaviour)
  public:
    ModuleType Type = ModuleType::NONE;

    int Level() const { return _level; }
    PlayerTPS* owner() const { return _owner.get(); }

    // Remembers the owner and applies the level; kinds then start working.
    virtual void Initialize(PlayerTPS* owner);
    virtual void SetLevel(int newlevel);
    // Recomputes the kind's level-dependent value.
    virtual void UpdateLevelVariables() {}
    void OnAddLevel(ModuleType type, int newLevel);

    void Awake() override;
    void OnDestroy() override;

  protected:
    // Unequipped or torn down: the module no longer acts for its owner.
    bool Retired() const { return destroying() || !_owner; }

    eng::Ref<PlayerTPS> _owner;
    // Not a reflected field: a clone starts at 1 until the manager sets it.
    int _level = 1;

  private:
    eng::ListenerId _levelListener = 0;
};

// The kind's template with its level set to the definition's current level,
// or none when the kind has no definition or its template no BaseModule.
BaseModule* GetModuleTemplate(eng::World& world, ModuleType type);
