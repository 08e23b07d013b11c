/*
 * Turns a map object into something to collect while its kind is being searched. The search events
 * of ManagerPickables switch it through Enable and Disable; a detected touch leads to Pickup,
 * which hides the visual, and Update times its return. Two flags carry the state: `_isEnabled`
 * means searched, `_isPickable` means present, so enabled but not pickable is the respawn wait.
 */
#include "economy/pickable.h"

#include <algorithm>

#include "combat/enemy_roster.h"
#include "core/game_flow.h"
#include "economy/manager_pickables.h"
#include "physics/collider.h"
#include "render/outline.h"

// One event shared by every Pickable, created on the first call.
eng::Event<PickableID>& Pickable::OnAnyPickup() {
    static eng::Event<PickableID> e;
    return e;
}

void Pickable::Awake() {
    KSBehaviour::Awake();
    _addListener = ManagerPickables::OnAddSearchID().AddListener([this](PickableID kind) {
        if (kind == id) Enable();
    });
    _removeListener = ManagerPickables::OnRemoveSearchID().AddListener([this](PickableID kind) {
        if (kind == id) Disable();
    });
    _collider = eng::RefOf(gameObject().GetComponent<eng::Collider>());
    if (eng::Object* v = visual.get())
        _outlinable = eng::RefOf(v->GetComponentInChildren<eng::Outline>(true));
}

void Pickable::Start() {
    // Catches a search that began before Awake subscribed; the flag keeps Enable from running
    // twice when the event has already arrived.
    if (!_isEnabled && ManagerPickables::IsIDSearched(world(), id)) Enable();
}

void Pickable::OnDestroy() {
    KSBehaviour::OnDestroy();
    ManagerPickables::OnAddSearchID().RemoveListener(_addListener);
    ManagerPickables::OnRemoveSearchID().RemoveListener(_removeListener);
}

void Pickable::SetOutline(bool on) {
    if (eng::Outline* o = _outlinable.get()) o->setEnabled(on);
}

void Pickable::Enable() {
    _isEnabled = true;
    if (eng::Object* v = visual.get()) v->SetActive(true);
    _isPickable = true;
    if (eng::Collider* c = _collider.get()) c->setEnabled(true);
    SetOutline(true);
}

void Pickable::Disable() {
    _isEnabled = false;
    _isPickable = false;
    if (eng::Collider* c = _collider.get()) c->setEnabled(false);
    SetOutline(false);
}

void Pickable::OnTriggerEnter(eng::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (std::find(tagsDetectables.begin(), tagsDetectables.end(), tag) != tagsDetectables.end())
        OnValidColliderDetected(other);
}

void Pickable::OnValidColliderDetected(eng::Collider&) {
    if (_isPickable) Pickup();
}

void Pickable::Pickup() {
    world().log().Info("Pickup " + gameObject().name());
    if (eng::Object* v = visual.get()) v->SetActive(false);
    // Cleared before the event goes out, so a touch handled while the listeners run cannot collect
    // it again.
    _isPickable = false;
    _timerRespawn = 0;
    OnAnyPickup().Invoke(id);
    if (_vfxPickup) {
        GameFlow* g = game();
        EnemyRoster* map = g ? g->enemyRoster() : nullptr;
        world().Instantiate(*_vfxPickup, transform().position() + glm::vec3(0, 1, 0),
                            _vfxPickup->transform().rotation(), map ? &map->mapObject() : nullptr);
    }
}

void Pickable::Update() {
    // With `_timeToRespawn` 30 and frames of 0.5 s, the 60th waiting frame brings it back.
    if (!_isEnabled || _isPickable) return;
    _timerRespawn += world().time().deltaTime;
    if (_timerRespawn < _timeToRespawn) return;
    if (eng::Object* v = visual.get()) v->SetActive(true);
    _isPickable = true;
    _timerRespawn = 0;
}
