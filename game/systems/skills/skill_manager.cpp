/*
 * Holds skill instances in numbered slots and, on the normal start path, lets one run at a time. A
 * start request passes CanStartSkill, then TryStartAnim; without an animation route the effect
 * fires in the same call, otherwise at a firing frame or after a fallback wind-up. Starting by
 * slot registers the skill and raises its running flag before Execute. Once that flag is down,
 * Update clears the record and the next skill may start.
 */
#include "skills/skill_manager.h"

#include "combat/damageable.h"
#include "skills/manager_skill_data.h"

IAnimatedSkillUser* SkillManager::Owner() const {
    if (!_ownerUser) return nullptr;
    // A component owner that is gone reads as none.
    if (dynamic_cast<eng::Component*>(_ownerUser) && !_owner) return nullptr;
    return _ownerUser;
}

void SkillManager::SetOwner(IAnimatedSkillUser* owner) {
    _ownerUser = owner;
    // The interface pointer alone cannot tell when its object is gone; the reference to it as a
    // component can. An owner that is not a component leaves _owner empty, and Owner() returns it
    // unchecked.
    _owner = eng::RefOf(dynamic_cast<eng::Component*>(owner));
}

void SkillManager::Awake() {
    KSBehaviour::Awake();
    CreateFolderSkill();
}

void SkillManager::CreateFolderSkill() {
    eng::Object* folder = world().CreateObject("EquipedSkills", &gameObject());
    folder->transform().setLocalPosition(glm::vec3(0));
    folderEquipedSkills = eng::RefOf(folder);
}

void SkillManager::Update() {
    // The index outlives a skill destroyed while running: the reference is then empty but the
    // index still 0 or more, so the record gets cleared below.
    if (!currentRunningSkill && currentRunningSkillIndex < 0) return;
    BaseSkill* s = currentRunningSkill.get();
    if (!s || !s->IsRunning()) UnregisterCurrentSkill();
}

void SkillManager::EquipSkill(SO_Skill* soSkill, int index) {
    if (!InRange(index)) {
        world().log().Error("prevent outOfBound");
        return;
    }
    if (!soSkill || !soSkill->skill) {
        world().log().Error("[SkillManager] No skill template to equip in slot " +
                            std::to_string(index));
        return;
    }
    SkillInfos& slot = _arrSkills[size_t(index)];
    // A replaced skill is removed without OnUnEquipSkill; listeners get only OnEquipSkill for the
    // slot.
    if (BaseSkill* old = slot.skill.get()) {
        world().log().Warning("You have overrided a skill " + old->type().name +
                              ", was it intentionnal ?");
        world().routines().StopAll(old);
        world().Destroy(&old->gameObject());
    }
    if (!folderEquipedSkills) CreateFolderSkill();
    eng::Object* inst = world().Instantiate(*soSkill->skill, folderEquipedSkills.get());
    auto* skill = inst->GetComponent<BaseSkill>();
    if (!skill) {
        world().log().Error("[SkillManager] " + soSkill->name + " has no skill on its template");
        world().Destroy(inst);
        slot = {};
        return;
    }
    inst->setName(skill->type().name);
    if (IAnimatedSkillUser* owner = Owner()) skill->SetOwner(owner->sceneObject());
    skill->SetSkillEnum(soSkill->skillEnum);
    slot.skill = eng::RefOf(skill);
    // Turns the raw pointer into shared ownership; a definition not held by a shared_ptr leaves
    // soSkill empty rather than throwing.
    slot.soSkill = std::dynamic_pointer_cast<SO_Skill>(soSkill->weak_from_this().lock());
    OnEquipSkill.Invoke(index);
}

bool SkillManager::UnEquipSkill(int index) {
    if (!InRange(index)) {
        world().log().Error("SkillManager : Prevent out of bound");
        return false;
    }
    if (index == currentRunningSkillIndex) {
        world().log().Warning("Cant unequip a skill that is running");
        return false;
    }
    SkillInfos& slot = _arrSkills[size_t(index)];
    BaseSkill* s = slot.skill.get();
    if (!s) {
        slot = {};
        return false;
    }
    // Pending shots go with the instance, from this moment on.
    world().routines().StopAll(s);
    world().Destroy(&s->gameObject());
    slot = {};
    OnUnEquipSkill.Invoke(index);
    return true;
}

bool SkillManager::UnEquipSkill(ESkill skillEnum) {
    int index = GetSkillIndex(skillEnum);
    return index >= 0 && UnEquipSkill(index);
}

BaseSkill* SkillManager::GetSkill(int index) const {
    return InRange(index) ? _arrSkills[size_t(index)].skill.get() : nullptr;
}

SO_Skill* SkillManager::GetSkillSO(int index) const {
    return InRange(index) && _arrSkills[size_t(index)].skill
               ? _arrSkills[size_t(index)].soSkill.get()
               : nullptr;
}

// Gives the lowest matching slot, so with one skill in slots 0 and 2, unequipping by enum empties
// slot 0 only.
int SkillManager::GetSkillIndex(ESkill skillEnum) const {
    for (int i = 0; i < NbSlots(); ++i)
        if (BaseSkill* s = GetSkill(i); s && s->SkillEnum == skillEnum) return i;
    return -1;
}

bool SkillManager::IsEquiped(ESkill skillEnum) const {
    // NONE is ruled out first, since an instance whose SkillEnum was left at NONE would match it.
    return skillEnum != ESkill::NONE && GetSkillIndex(skillEnum) >= 0;
}

bool SkillManager::CanStartSkill(int indexSkill) const {
    // A finished skill stays registered until the next Update, so it still blocks a start until
    // then.
    if (HasRunningSkill()) return false;
    BaseSkill* s = GetSkill(indexSkill);
    return s && s->HasCooldowned();
}

bool SkillManager::TryStartSkill(int skillIndex, const glm::vec3& originPos,
                                 const glm::vec3& forward, Damageable* target) {
    if (!CanStartSkill(skillIndex)) return false;
    if (!TryStartAnim(skillIndex, target)) StartSkillEffect(skillIndex, originPos, forward, target);
    return true;
}

bool SkillManager::TryStartSkill(int skillIndex, Damageable* target) {
    if (!CanStartSkill(skillIndex)) return false;
    if (!TryStartAnim(skillIndex, target)) StartSkillEffect(skillIndex, target);
    return true;
}

// False means the caller must fire the effect at once. True means the skill is registered and
// fires later, even when StartAnimSkill answered false, because the fallback below then takes
// over.
bool SkillManager::TryStartAnim(int skillIndex, Damageable* target) {
    BaseSkill* s = GetSkill(skillIndex);
    if (!s || s->animSkillType() == EAnimSkillType::NONE) return false;
    IAnimatedSkillUser* owner = Owner();
    IAnimationSkillManager* anim = owner ? owner->animationSkillManager() : nullptr;
    if (!anim) return false;
    const bool animated = anim->StartAnimSkill(s->animSkillType());
    RegisterAsCurrentSkill(skillIndex, s);
    s->SetIsRunning(true);
    if (!animated) {
        // No animation will reach a firing frame: fire after a fixed wind-up.
        eng::Ref<BaseSkill> skill = eng::RefOf(s);
        // Held as a reference because the target may be gone when the wind-up ends; the skill then
        // fires with a null target.
        eng::Ref<Damageable> aim = eng::RefOf(target);
        InvokeCallback(fallbackWindUp, [this, skill, aim] {
            BaseSkill* running = skill.get();
            // A skill unregistered by a reset or finished during the wind-up fails these checks
            // and does not fire.
            if (running && currentRunningSkill.get() == running && running->IsRunning())
                ForceStartCurrentSkillEffect(aim.get());
        });
    }
    return true;
}

void SkillManager::ForceStartCurrentSkillEffect(Damageable* target) {
    if (!currentRunningSkill || currentRunningSkillIndex < 0) return;
    StartSkillEffect(currentRunningSkillIndex, target);
}

// Checks neither the cooldown nor a running skill; the given slot simply becomes the current one.
void SkillManager::ForceStartCurrentSkillEffect(int skillIndex, const glm::vec3& originPos,
                                                const glm::vec3& forward, Damageable* target) {
    StartSkillEffect(skillIndex, originPos, forward, target);
}

void SkillManager::StartSkillEffect(int skillIndex, const glm::vec3& originPos,
                                    const glm::vec3& forward, Damageable* target) {
    BaseSkill* s = GetSkill(skillIndex);
    if (!s) return;
    RegisterAsCurrentSkill(skillIndex, s);
    // Set before Execute, because a skill may clear the flag inside it, as Skill_ChargedShotStatic
    // does; set afterwards, the flag would stay up and CanStartSkill would keep refusing.
    s->SetIsRunning(true);
    s->Execute(originPos, forward, target);
}

void SkillManager::StartSkillEffect(int skillIndex, Damageable* target) {
    BaseSkill* s = GetSkill(skillIndex);
    if (!s) return;
    RegisterAsCurrentSkill(skillIndex, s);
    s->SetIsRunning(true);
    StartSkillEffect(s, target);
}

// The pose is asked for at the moment of firing, not at the start request, so movement during a
// wind-up counts. Nothing is registered here; the overload taking a slot index does that first.
void SkillManager::StartSkillEffect(BaseSkill* skill, Damageable* target) {
    if (!skill) return;
    IAnimatedSkillUser* owner = Owner();
    IAnimationSkillManager* anim = owner ? owner->animationSkillManager() : nullptr;
    glm::vec3 origin, forward;
    if (anim) {
        origin = anim->GetSkillOrigin(skill->animSkillType());
        forward = anim->GetSkillForward(skill->animSkillType());
    } else {
        // No animation side: the owner's own pose (else the manager's).
        eng::Object* o = owner ? owner->sceneObject() : nullptr;
        const eng::Transform& t = o ? o->transform() : transform();
        origin = t.position();
        forward = t.forward();
    }
    skill->Execute(origin, forward, target);
}

void SkillManager::StartSkillEffect(BaseSkill* skill, const glm::vec3& originPos,
                                    const glm::vec3& forward, Damageable* target) {
    if (skill) skill->Execute(originPos, forward, target);
}

void SkillManager::RegisterAsCurrentSkill(int skillIndex, BaseSkill* skill) {
    currentRunningSkill = eng::RefOf(skill);
    currentRunningSkillIndex = skillIndex;
}

void SkillManager::UnregisterCurrentSkill() {
    currentRunningSkill.reset();
    currentRunningSkillIndex = -1;
}

void SkillManager::ResetManager() {
    DebugLog("Reset SkillManager");
    // Comes first because UnEquipSkill refuses the running slot.
    UnregisterCurrentSkill();
    for (int i = 0; i < NbSlots(); ++i) UnEquipSkill(i);
    DebugLog("Reset SkillManager Done");
}

std::vector<ESkill> SkillManager::GetSave() const {
    std::vector<ESkill> out;
    out.reserve(_arrSkills.size());
    for (int i = 0; i < NbSlots(); ++i) {
        BaseSkill* s = GetSkill(i);
        out.push_back(s ? s->SkillEnum : ESkill::NONE);
    }
    return out;
}

void SkillManager::LoadSave(const std::vector<ESkill>& listSkill) {
    // The position in the list is the slot: {NONE, X} leaves slot 0 as it is and equips X in slot
    // 1. An entry beyond the last slot gets EquipSkill's range error.
    for (size_t i = 0; i < listSkill.size() && i < kMaxStoredEntries; ++i) {
        if (listSkill[i] == ESkill::NONE) continue;
        if (SO_Skill* so = ManagerSkillData::GetSkillSO(world(), listSkill[i]))
            EquipSkill(so, int(i));
    }
}
