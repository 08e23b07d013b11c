// Module_ShockWave: once cooled down (its charge light fading from red to
// green), the next hit that does not kill releases a ring of damage around
// the owner; then it cools down again.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "core/ks_behaviour.h"
#include "modules/base_module.h"
#include "render/light.h"
#include "render/mesh_renderer.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"

// Three kinds of state sit side by side: tuning that Reflect exposes, values that change while the
// module runs (the radius, the charge flag, the wave count), and handles to things in progress
// (the cooldown routine, the colour tween, the hit listener).
class Module_ShockWave : public BaseModule {
    ENG_TYPE(Module_ShockWave, BaseModule)
  public:
    // The same 0.5 as the default _growTime of ShockWaveRing. They are separate numbers, so
    // changing one does not move the other.
    static constexpr float kWaveLifeSpan = 0.5f;

    float _cooldownTime = 0;
    float _attack = 0;
    float _baseShockWaveRadius = 10;
    float _incrementShockWaveRadiusPerLevel = 2;
    // A DamageZone template.
    std::shared_ptr<eng::Object> _damageZone;
    glm::vec4 _fullChargedColor{0, 1, 0, 1};
    glm::vec4 _emptyColor{1, 0, 0, 1};
    eng::Ref<eng::MeshRenderer> _lightBallRenderer;
    // Lit in the ball's colour, when set.
    eng::Ref<eng::Light> _chargeLight;

    float ShockWaveRadius() const { return _shockWaveRadius; }
    bool CanStart() const { return _canStart; }
    int WavesReleased() const { return _waves; }

    void Initialize(PlayerTPS* owner) override;
    void UpdateLevelVariables() override;
    void OnDestroy() override;

    // Each string is the name under which the field is known outside the code, so renaming a
    // member should leave its string alone. The running values and the handles are left out.
    static void Reflect(eng::Fields<Module_ShockWave>& f) {
        f("_cooldownTime", &Module_ShockWave::_cooldownTime)("_attack", &Module_ShockWave::_attack)(
            "_baseShockWaveRadius", &Module_ShockWave::_baseShockWaveRadius)(
            "_incrementShockWaveRadiusPerLevel",
            &Module_ShockWave::_incrementShockWaveRadiusPerLevel)(
            "_damageZone", &Module_ShockWave::_damageZone)("_fullChargedColor",
                                                           &Module_ShockWave::_fullChargedColor)(
            "_emptyColor", &Module_ShockWave::_emptyColor)("_lightBallRenderer",
                                                           &Module_ShockWave::_lightBallRenderer)(
            "_chargeLight", &Module_ShockWave::_chargeLight);
    }

  private:
    void StartCooldown();
    void OnOwnerHit();
    void Release();
    void SetLightColor(const glm::vec4& color, float duration);
    void ApplyColor(const glm::vec4& color);

    // Starts at 10 like the default of _baseShockWaveRadius, but as a number of its own: a
    // different base does not reach it until the radius is worked out again.
    float _shockWaveRadius = 10;
    // False at first, so a new module does not begin charged.
    bool _canStart = false;
    int _waves = 0;
    eng::RoutineId _cooldown = 0;
    eng::Tween _colorTween;
    eng::ListenerId _hitListener = 0;
};
