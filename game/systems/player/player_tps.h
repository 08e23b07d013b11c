// PlayerTPS: the player. Carries the health, the two movement machines, the
// animation manager, the armor, the skill and module slots and the quest
// inventory, and fills the PLAYER slot. It restores the saved skills and
// modules, ends the run when it dies, comes back at Home, flies itself back
// to the base ship when a map is cleared, and grants the shop's two special
// shots.
#pragma once

#include <optional>
#include <vector>

#include "armor/suit_wearer.h"
#include "combat/i_player_combat_state.h"
#include "events/event.h"
#include "modules/modules_manager.h"
#include "player/player.h"
#include "player/player_stats.h"
#include "skills/e_skill.h"
#include "skills/i_animated_skill_user.h"

class AnimationPlayerManager;
class ArmorSuitHandler;
class CharacterTPS;
class PetFollower;
class QuestInventory;
class SkillManager;
class StateControllerManager;
class StatePlayerManager;
namespace eng {
class CharacterMotor;
class ParticleSystem;
}  // namespace eng

class PlayerTPS : public Player,
                  public IAnimatedSkillUser,
                  public IPlayerCombatState,
                  public ISuitWearer {
    ENG_TYPE(PlayerTPS, Player)
  public:
    // Stored flags of the shop's special shots.
    static constexpr const char* DOUBLEPURPLE = "DOUBLE_PURPLE";
    static constexpr const char* MONUMENTAL_SHOT = "MONUMENTAL_SHOT";
    // How long the return flight's arc lasts, and the wait before it.
    static constexpr float kJumpToDuration = 2;
    static constexpr float kReturnFlightDelay = 1;

    // What the lock and cutscene cameras look at.
    eng::Ref<eng::Object> forwardAnchor;
    // Found among the children / on the same object when not set.
    eng::Ref<CharacterTPS> _character;
    eng::Ref<StateControllerManager> _controllerStateManager;
    eng::Ref<StatePlayerManager> _playerStateManager;
    eng::Ref<AnimationPlayerManager> _animationManager;
    eng::Ref<ArmorSuitHandler> _armorSuitHandler;
    eng::Ref<SkillManager> _skillManager;
    eng::Ref<ModulesManager> _modulesManager;
    eng::Ref<QuestInventory> _questInventory;
    eng::Ref<eng::CharacterMotor> _characterMotor;
    // The companion drone the currency flies to (set by the scene).
    eng::Ref<PetFollower> petFollower;

    // The fly-speed, health and attack multipliers, all 1 at the start.
    PlayerStats playerStats;

    // Raised by the interact button, the effect first.
    eng::Event<> OnInterractEffect;
    eng::Event<> OnInterract;
    eng::Event<> OnEquip_DoublePurple;
    eng::Event<> OnEquip_Monumental;
    // Raised once a respawn has put the player back on foot. The forced
    // return to walking raises no state change, so followers of the player
    // state (the HUD's buttons) refresh from here.
    eng::Event<> OnRespawn;

    // The skill every player owns, equipped in slot 0 on the first frame.
    ESkill defaultSkill = ESkill::NONE;

    // The effects around the flying body, and the death explosion (an
    // inactive child copied under the Game object when the player dies).
    eng::Ref<eng::ParticleSystem> _vfxSoundBarrier;
    eng::Ref<eng::ParticleSystem> _vfxSoundBarrier2;
    eng::Ref<eng::ParticleSystem> _vfxBigSoundBarrier;
    eng::Ref<eng::Object> deathVFX;

    bool _isInvincible = false;
    // The scene's life maximum, the base of the health multiplier.
    float _baseLifeMax = 1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The parts, cached when the player wakes (looked up again while unset).
    CharacterTPS* character() const;
    StateControllerManager* controllerStateManager() const;
    StatePlayerManager* playerStateManager() const;
    AnimationPlayerManager* animationManager() const;
    ArmorSuitHandler* armorSuitHandler() const;
    ModulesManager* modulesManager() const;
    SkillManager* skillManager() const;
    eng::CharacterMotor* characterMotor() const;
    PetFollower* GetPetFollower() const { return petFollower.get(); }

    // The skill user's side.
    eng::Object* sceneObject() override { return &gameObject(); }
    IAnimationSkillManager* animationSkillManager() override;
    // What the damage code reads.
    float AttackMultiplierValue() const override { return playerStats.attackMultiplier.Value(); }
    // The worn suit's bonus moves one of the player's multipliers.
    void AddSuitBonus(SuitBonus bonus, float share) override;
    void RemoveSuitBonus(SuitBonus bonus, float share) override;
    bool IsInFastFlight() const override;

    // Health: nothing while invincible.
    void TakeDamage(float damage, Damageable* aggressor = nullptr) override;
    // Ends the run: Lose, armor off, body hidden, motor off, explosion, interstitial.
    void Die(Damageable* aggressor = nullptr) override;
    void SetInvincible(bool enable) { _isInvincible = enable; }
    bool IsInvincible() const { return _isInvincible; }
    // On Health: life maximum = base x multiplier; the life keeps its value.
    void OnStatChange(StatType type);
    void VibrateOnTakeDamage();

    // Back to life at `spawnLocation` with the skills and modules it had.
    virtual void Respawn(const glm::vec3& spawnLocation);
    // The equipped skills by slot, or nothing without a skill manager.
    virtual std::optional<std::vector<ESkill>> SkillSlotsForSave() const;
    // Hands the equipped skills to the save data (on every save and respawn).
    void SaveSkillSlots();
    // Re-equips the stored skills into their slots (nothing when none are stored).
    void LoadSkillSave();

    // Modules: the stored record, and the saver of every equip.
    ModulesManager::ModuleManagerSave GetModuleManagerSave() const;
    void SaveModulesManager(int slot, ModuleType moduleTypeEquiped);

    // The return flight: the controls off, a turn to the ship, then after a
    // second an arc to the console's teleport point and a landing two
    // seconds later.
    void TeleportPlayerToBase();
    // Moves the transform along the arc for two seconds (not onto `destination`).
    void JumpTo(const glm::vec3& destination);
    bool IsReturning() const { return _returning; }
    // Ends a return flight where it is: the arc and the landing to come are
    // dropped and the stick and swipe area come back (the motor is left to
    // the caller). A respawn and a death end it.
    void CancelReturnFlight();

    // The shop's special shots.
    void EquipSkill_DoubleShot();
    void EquipSkill_MonumentalShot();
    void Unlock_DoublePurple();
    bool IsUnlocked_DoublePurple() const;
    void Unlock_MonumentalShot();
    bool IsUnlocked_MonumentalShot() const;

    void EnableVFXSoundBarrier(bool enable);
    void EnableVFXSoundBarrier2(bool enable);
    void PlayVFXBigSoundBarrier();
    // The effects' state as last asked for (they may be absent).
    bool vfxSoundBarrierOn = false;
    bool vfxSoundBarrier2On = false;
    int vfxBigSoundBarrierPlays = 0;

    // The interact button.
    void Interract();

    static void Reflect(eng::Fields<PlayerTPS>& f);

  private:
    StatMult& SuitStat(SuitBonus bonus);
    void EquipSkillOf(ESkill skill, int slot);
    void FinishReturnFlight(const glm::vec3& destination);

    eng::ListenerId _statListener = 0;
    eng::ListenerId _moduleListener = 0;
    eng::ListenerId _saveListener = 0;
    bool _returning = false;
    eng::RoutineId _jumpRoutine = 0;
    eng::RoutineId _returnStep = 0;  // the wait before the arc, then the landing
};
