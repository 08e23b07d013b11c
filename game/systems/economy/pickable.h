// Pickable: a barrel, ammunition box or crate placed in a map. It is plain
// scenery until a quest searches its kind; then it glows, is picked up by
// touching it, reports the pickup and comes back after `_timeToRespawn`.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ks_behaviour.h"
#include "economy/pickable_id.h"
#include "events/event.h"
#include "physics/collider.h"
#include "render/outline.h"

class Pickable : public KSBehaviour {
    ENG_TYPE(Pickable, KSBehaviour)
  public:
    static eng::Event<PickableID>& OnAnyPickup();

    PickableID id = PickableID::NONE;
    float _timeToRespawn = 30;
    std::vector<std::string> tagsDetectables;
    eng::Ref<eng::Object> visual;
    std::shared_ptr<eng::Object> _vfxPickup;

    bool IsEnabled() const { return _isEnabled; }
    bool IsPickable() const { return _isPickable; }

    virtual void Enable();
    virtual void Disable();
    virtual void Pickup();
    void OnTriggerEnter(eng::Collider& other) override;
    virtual void OnValidColliderDetected(eng::Collider& other);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Pickable>& f) {
        f("id", &Pickable::id)("_timeToRespawn", &Pickable::_timeToRespawn)(
            "tagsDetectables", &Pickable::tagsDetectables)("visual", &Pickable::visual)(
            "_vfxPickup", &Pickable::_vfxPickup);
    }

  private:
    void SetOutline(bool on);

    eng::Ref<eng::Outline> _outlinable;
    eng::Ref<eng::Collider> _collider;
    bool _isEnabled = false;
    bool _isPickable = false;
    float _timerRespawn = 0;
    eng::ListenerId _addListener = 0, _removeListener = 0;
};
