// Module_Turret: a small gun on the suit that turns towards the locked
// target and shoots it whenever it is reloaded and the target is in range.
#pragma once

#include "combat/projectile_spawner.h"
#include "modules/base_module.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"

class Module_Turret : public BaseModule {
    ENG_TYPE(Module_Turret, BaseModule)
  public:
    // The turning gun and its muzzle.
    eng::Ref<eng::Object> _weaponRef;
    eng::Ref<eng::Object> _weaponMouth;
    ProjectileSpawner projectileManager;
    float _baseTimeToReload = 3;
    float _decrementTimeToReloadPerLevel = 0.3f;
    // High levels never reach a reload of nothing (a shot every frame).
    float _minTimeToReload = 0.3f;
    float _maxRange = 300;
    float _weaponRotSpeed = 25;

    float TimeToReload() const { return _timeToReload; }
    bool IsReloaded() const { return _isReloaded; }
    int ShotsFired() const { return _shotsFired; }

    void Initialize(PlayerTPS* owner) override;
    void UpdateLevelVariables() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Module_Turret>& f) {
        f("_weaponRef", &Module_Turret::_weaponRef)("_weaponMouth", &Module_Turret::_weaponMouth)(
            "projectileManager", &Module_Turret::projectileManager)(
            "_baseTimeToReload", &Module_Turret::_baseTimeToReload)(
            "_decrementTimeToReloadPerLevel", &Module_Turret::_decrementTimeToReloadPerLevel)(
            "_minTimeToReload", &Module_Turret::_minTimeToReload)(
            "_maxRange", &Module_Turret::_maxRange)("_weaponRotSpeed",
                                                    &Module_Turret::_weaponRotSpeed);
    }

  private:
    void StartReload();
    void Fire(const eng::Transform& target);

    float _timeToReload = 3;
    bool _isReloaded = false;
    int _shotsFired = 0;
    eng::Tween _reloadTimer;
};
