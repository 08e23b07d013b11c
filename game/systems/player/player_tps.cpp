/*
 * Ties the player's parts together: it finds them, restores their saved state and drives them
 * through damage, death and respawn. Awake caches the parts and attaches the listeners for saves,
 * module equips and stat changes; Start then equips the skills, and OnDestroy takes the listeners
 * off. Suit bonuses travel through the multipliers: a change raises the shared stat event, which
 * comes back to OnStatChange and sets the life maximum. Die hides the body and stops the motor,
 * and Respawn reverses both before it reloads skills and modules.
 */
#include "player/player_tps.h"

#include "armor/armor_suit_handler.h"
#include "combat/drops/pet_follower.h"
#include "core/data_manager.h"
#include "core/game_flow.h"
#include "motor/character_motor.h"
#include "player/animation_player_manager.h"
#include "player/character_tps.h"
#include "player/movement_services.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "quests/quest_inventory.h"
#include "render/particle_system.h"
#include "scene/object.h"
#include "services/ks_manager.h"
#include "skills/skill_manager.h"

namespace {
// How long the death explosion stays in the scene.
constexpr float kDeathVfxLifetime = 3;

// The component on the same object, unless the scene named one.
template <class T>
T* Own(const eng::Ref<T>& set, const eng::Object& o) {
    // The result of the search is not stored, so a part added after Awake is still found on a
    // later call.
    T* t = set.get();
    return t ? t : o.GetComponent<T>();
}
}  // namespace

// The quoted names are the keys for the scene's values and need not match the members: "character"
// fills _character. The modules manager, quest inventory and motor have no key here, so Awake
// looks them up.
void PlayerTPS::Reflect(eng::Fields<PlayerTPS>& f) {
    f("forwardAnchor", &PlayerTPS::forwardAnchor)("character", &PlayerTPS::_character)(
        "controllerStateManager", &PlayerTPS::_controllerStateManager)(
        "playerStateManager", &PlayerTPS::_playerStateManager)("animationManager",
                                                               &PlayerTPS::_animationManager);
    f("defaultSkill", &PlayerTPS::defaultSkill)("_armorSuitHandler", &PlayerTPS::_armorSuitHandler)(
        "_skillManager", &PlayerTPS::_skillManager)(
        "_vfxSoundBarrier", &PlayerTPS::_vfxSoundBarrier)("_vfxSoundBarrier2",
                                                          &PlayerTPS::_vfxSoundBarrier2)(
        "_vfxBigSoundBarrier", &PlayerTPS::_vfxBigSoundBarrier)("deathVFX", &PlayerTPS::deathVFX)(
        "_isInvincible", &PlayerTPS::_isInvincible);
    f("petFollower", &PlayerTPS::petFollower);
}

void PlayerTPS::Awake() {
    Player::Awake();
    setPlayer(eng::RefOf(this));
    // Read before the stat listener is attached, so it is the unscaled maximum. OnStatChange
    // multiplies from this value each time, which keeps repeated changes from piling up: 100 at
    // 1.5 gives 150, and back at 1 gives 100.
    _baseLifeMax = LifeMax();
    eng::Object& o = gameObject();
    if (!_character) _character = eng::RefOf(o.GetComponentInChildren<CharacterTPS>(true));
    if (!_controllerStateManager)
        _controllerStateManager = eng::RefOf(o.GetComponent<StateControllerManager>());
    if (!_playerStateManager)
        _playerStateManager = eng::RefOf(o.GetComponent<StatePlayerManager>());
    if (!_animationManager)
        _animationManager = eng::RefOf(o.GetComponent<AnimationPlayerManager>());
    if (!_armorSuitHandler) _armorSuitHandler = eng::RefOf(o.GetComponent<ArmorSuitHandler>());
    if (ArmorSuitHandler* h = _armorSuitHandler.get())
        if (ArmorSetter* setter = h->_armorSetter.get()) setter->SetSuitWearer(*this, *this);
    if (!_skillManager) _skillManager = eng::RefOf(o.GetComponent<SkillManager>());
    if (SkillManager* s = _skillManager.get()) s->SetOwner(this);

    _questInventory = eng::RefOf(o.GetComponent<QuestInventory>());
    if (QuestInventory* q = _questInventory.get()) q->Load();
    // The listener ids are kept because OnDestroy needs them to detach.
    if (DataManager* dm = dataManager())
        _saveListener = dm->onSave.AddListener(
            [this] {
                SaveSkillSlots();
                if (QuestInventory* q = _questInventory.get()) q->Save();
            },
            this);

    _modulesManager = eng::RefOf(o.GetComponent<ModulesManager>());
    if (ModulesManager* m = _modulesManager.get()) {
        m->SetOwner(this);
        m->LoadSave(GetModuleManagerSave());
        // Only after the replay: loading writes nothing.
        _moduleListener = m->onEquipModule.AddListener(
            [this](int slot, ModuleType type) { SaveModulesManager(slot, type); }, this);
    }
    _statListener =
        StatMult::OnAnyChange().AddListener([this](StatType t) { OnStatChange(t); }, this);
    _characterMotor = eng::RefOf(o.GetComponent<eng::CharacterMotor>());
}

void PlayerTPS::Start() {
    OnTakeDamage.AddListener([this](Damageable&, Damageable*) { VibrateOnTakeDamage(); }, this);
    // The default skill goes in before the stored ones, so a saved skill for slot 0 is equipped
    // after it. A saved NONE is skipped by LoadSkillSave and leaves the default in place.
    if (defaultSkill != ESkill::NONE) {
        if (DataManager* dm = dataManager()) dm->UnlockSkill(defaultSkill);
        EquipSkillOf(defaultSkill, 0);
    }
    LoadSkillSave();
}

void PlayerTPS::OnDestroy() {
    Player::OnDestroy();
    OnTakeDamage.RemoveAllListeners();
    // This event is static and outlives the player, while the listener captures `this`.
    StatMult::OnAnyChange().RemoveListener(_statListener);
    if (DataManager* dm = dataManager()) dm->onSave.RemoveListener(_saveListener);
    if (ModulesManager* m = _modulesManager.get()) m->onEquipModule.RemoveListener(_moduleListener);
}

// Returns the cached reference only, without the search the getters below make: Awake finds the
// character among the children, and Own looks on the player's own object.
CharacterTPS* PlayerTPS::character() const {
    return _character.get();
}
StateControllerManager* PlayerTPS::controllerStateManager() const {
    return Own(_controllerStateManager, gameObject());
}
StatePlayerManager* PlayerTPS::playerStateManager() const {
    return Own(_playerStateManager, gameObject());
}
AnimationPlayerManager* PlayerTPS::animationManager() const {
    return Own(_animationManager, gameObject());
}
ArmorSuitHandler* PlayerTPS::armorSuitHandler() const {
    return Own(_armorSuitHandler, gameObject());
}
ModulesManager* PlayerTPS::modulesManager() const {
    return Own(_modulesManager, gameObject());
}
SkillManager* PlayerTPS::skillManager() const {
    return Own(_skillManager, gameObject());
}
eng::CharacterMotor* PlayerTPS::characterMotor() const {
    return Own(_characterMotor, gameObject());
}

IAnimationSkillManager* PlayerTPS::animationSkillManager() {
    return animationManager();
}

// Without a state manager the answer is false.
bool PlayerTPS::IsInFastFlight() const {
    StatePlayerManager* m = playerStateManager();
    return m && (m->CurrentStateEnum == EPlayerState::Fly ||
                 m->CurrentStateEnum == EPlayerState::FlyTurbo);
}

void PlayerTPS::TakeDamage(float damage, Damageable* aggressor) {
    // Returns before the base class sees the hit, so no life is lost.
    if (_isInvincible) return;
    Player::TakeDamage(damage, aggressor);
}

void PlayerTPS::Die(Damageable* aggressor) {
    Player::Die(aggressor);
    // A death on the way back ends the flight: nothing carries the body on.
    CancelReturnFlight();
    if (GameFlow* g = game()) g->Lose();
    if (ArmorSuitHandler* a = armorSuitHandler()) a->EquipArmor(false);
    if (CharacterTPS* c = character()) c->gameObject().SetActive(false);
    // Has to follow CancelReturnFlight, which hands the controls back but leaves the motor as it
    // was. Respawn turns the motor on again.
    if (eng::CharacterMotor* m = characterMotor()) m->setEnabled(false);
    if (eng::Object* vfx = deathVFX.get()) {
        GameFlow* g = game();
        eng::Object* boom =
            world().Instantiate(*vfx, vfx->transform().position(), vfx->transform().rotation(),
                                g ? &g->gameObject() : nullptr);
        // The copy takes over the inactive flag of its template, so it is switched on before its
        // particles play.
        boom->SetActive(true);
        if (auto* ps = boom->GetComponentInChildren<eng::ParticleSystem>()) ps->Play();
        world().Destroy(boom, kDeathVfxLifetime);
    }
    KSManager* ks = ksManager();
    if (ks && ks->adsManager) ks->adsManager->ShowInterstitial({}, -1, false);
}

// Returns a reference, so each path needs a multiplier to give: Health leaves the switch and
// shares the final return with a value outside the enum.
StatMult& PlayerTPS::SuitStat(SuitBonus bonus) {
    switch (bonus) {
        case SuitBonus::Attack:
            return playerStats.attackMultiplier;
        case SuitBonus::FlySpeed:
            return playerStats.flySpeedMultiplier;
        case SuitBonus::Health:
            break;
    }
    return playerStats.healthMultiplier;
}

// A Health share of 0.2 takes the multiplier from 1 to 1.2; the event raised by Add then reaches
// OnStatChange, and a base life of 100 becomes a maximum of 120.
void PlayerTPS::AddSuitBonus(SuitBonus bonus, float share) {
    SuitStat(bonus).Add(share);
}

// Expects the share that was added before. The multiplier stops at its base of 1, so taking off
// more than was added does not weaken the player.
void PlayerTPS::RemoveSuitBonus(SuitBonus bonus, float share) {
    SuitStat(bonus).Remove(share);
}

// The event carries only the type, so the value is read from this player's own stats. Changes of
// other types end here.
void PlayerTPS::OnStatChange(StatType type) {
    if (type != StatType::Health) return;
    SetLifeMax(_baseLifeMax * playerStats.healthMultiplier.Value());
}

void PlayerTPS::VibrateOnTakeDamage() {
    if (VibrationManager* h = MovementHaptics(world())) h->LightImpact(0.03f);
}

void PlayerTPS::Respawn(const glm::vec3& spawnLocation) {
    // Home during the flight back: the player starts over at the spawn, not at the console.
    CancelReturnFlight();
    // Must come before ResetManager: LoadSkillSave further down equips from the stored record,
    // which has to hold the present slots by then.
    SaveSkillSlots();
    if (SkillManager* s = skillManager()) s->ResetManager();
    eng::CharacterMotor* motor = characterMotor();
    if (motor)
        motor->SetPosition(spawnLocation);
    else
        transform().setPosition(spawnLocation);
    if (CharacterTPS* c = character()) c->gameObject().SetActive(true);
    // Turned on only after the move, so the motor starts from the spawn and not from the place of
    // death.
    if (motor) motor->setEnabled(true);
    // Uses the present maximum, so a health bonus still in force counts towards the refill.
    SetLife(LifeMax());
    _isDead = false;
    if (StatePlayerManager* m = playerStateManager()) m->ForceSetState(EPlayerState::Default);
    if (ArmorSuitHandler* a = armorSuitHandler()) a->ActivateBoosters(false);
    LoadSkillSave();
    if (ModulesManager* m = modulesManager()) {
        m->Reset();
        m->LoadSave(GetModuleManagerSave());
    }
    // Raised last, so listeners find life, state, skills and modules already restored.
    OnRespawn.Invoke();
}

// The flag is set ahead of the null check and so records the request even without an effect. An
// effect that is already playing is left to run, which lets callers repeat the call without
// restarting it.
void PlayerTPS::EnableVFXSoundBarrier(bool enable) {
    vfxSoundBarrierOn = enable;
    eng::ParticleSystem* ps = _vfxSoundBarrier.get();
    if (!ps) return;
    if (!enable)
        ps->Stop();
    else if (!ps->isPlaying())
        ps->Play();
}

void PlayerTPS::EnableVFXSoundBarrier2(bool enable) {
    vfxSoundBarrier2On = enable;
    eng::ParticleSystem* ps = _vfxSoundBarrier2.get();
    if (!ps) return;
    if (!enable)
        ps->Stop();
    else if (!ps->isPlaying())
        ps->Play();
}

// Has no isPlaying check, unlike the two switches above: each call counts and plays again.
void PlayerTPS::PlayVFXBigSoundBarrier() {
    ++vfxBigSoundBarrierPlays;
    if (eng::ParticleSystem* ps = _vfxBigSoundBarrier.get()) ps->Play();
}

void PlayerTPS::Interract() {
    OnInterractEffect.Invoke();
    OnInterract.Invoke();
}
