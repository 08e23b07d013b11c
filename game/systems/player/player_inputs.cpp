/*
 * Keeps a list of skill slots with held flags, which the fire buttons write and each Update reads.
 * Start links the buttons to this component; from then on FlagSkillUseIntention records their
 * holds and ManageInputSkills passes the held slots to the skill manager. Linking and firing find
 * that manager through the same lookup.
 */
#include "player/player_inputs.h"

#include <algorithm>

#include "camera/controls/button_manager_tps.h"
#include "camera/target_lock/target_lock_manager.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "skills/ui/ui_btn_skill_input.h"

PlayerInputs* PlayerInputs::Instance(const eng::World& world) {
    return world.singletons().Get<PlayerInputs>();
}

void PlayerInputs::Awake() {
    KSBehaviour::Awake();
    world().singletons().Claim(this);
}

void PlayerInputs::Start() {
    LinkFireButtons();
}

void PlayerInputs::Update() {
    ManageInputSkills();
}

bool PlayerInputs::IsPressed(int skillIndex) const {
    auto it = std::find_if(_dictSkillsPressed.begin(), _dictSkillsPressed.end(),
                           [skillIndex](const auto& e) { return e.first == skillIndex; });
    return it != _dictSkillsPressed.end() && it->second;
}

// A known slot is changed in place, so it keeps its turn in the firing order; a new one goes to
// the end.
void PlayerInputs::FlagSkillUseIntention(int skillIndex, bool useIntention) {
    for (auto& e : _dictSkillsPressed)
        if (e.first == skillIndex) {
            e.second = useIntention;
            return;
        }
    _dictSkillsPressed.emplace_back(skillIndex, useIntention);
}

// Can still be null after all three places, so both callers check for it.
SkillManager* PlayerInputs::PlayerSkillManager() const {
    if (SkillManager* m = skillManager.get()) return m;
    if (PlayerTPS* p = player())
        if (SkillManager* m = p->skillManager()) return m;
    return gameObject().GetComponent<SkillManager>();
}

void PlayerInputs::ManageInputSkills() {
    SkillManager* m = PlayerSkillManager();
    if (!m) return;
    // By index: a start may report a new slot through the buttons.
    for (size_t i = 0; i < _dictSkillsPressed.size(); ++i) {
        // Asked again before each slot, since a start made earlier in this loop may have left a
        // skill running.
        if (m->HasRunningSkill()) return;
        // A copy, because a slot added during the start may move the vector's storage.
        const auto [slot, held] = _dictSkillsPressed[i];
        if (!held) continue;
        TargetLockManager* lock = TargetLockManager::Instance(world());
        m->TryStartSkill(slot, lock ? TargetDamageable(lock->target()) : nullptr);
    }
}

void PlayerInputs::LinkFireButtons() {
    ButtonManagerTPS* buttons = ButtonManagerTPS::Instance(world());
    if (!buttons) return;
    SkillManager* m = PlayerSkillManager();
    for (HudButton kind : {HudButton::Attack, HudButton::Skill1, HudButton::Skill2}) {
        ButtonEventHandler* h = buttons->HoldHandlerOf(kind);
        auto* b = h ? h->gameObject().GetComponent<UIBtnSkillInput>() : nullptr;
        if (!b) continue;
        // Only empty links are filled; a manager the button already has stays.
        if (!b->managerSkillInput()) b->SetInputManager(this);
        if (m && !b->SkillManager()) {
            b->SetSkillManager(m);
            // It may have looked at its slot already: show what the slot holds now.
            b->OnSkillEquiped(b->Index());
        }
    }
}
