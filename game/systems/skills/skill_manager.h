// SkillManager: the fighter's row of skill slots. Decides whether a skill may
// start (nothing else running, cooldown elapsed), starts it directly or
// through the owner's shooting animation, and keeps track of the one running.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/ks_behaviour.h"
#include "events/event.h"
#include "scene/ref_fields.h"
#include "skills/base_skill.h"
#include "skills/e_skill.h"
#include "skills/i_animated_skill_user.h"
#include "skills/so_skill.h"

class Damageable;

class SkillManager : public KSBehaviour {
    ENG_TYPE(SkillManager, KSBehaviour)
  public:
    // One slot: the equipped instance and the definition it was cloned from
    // (both none when empty).
    struct SkillInfos {
        eng::Ref<BaseSkill> skill;
        std::shared_ptr<SO_Skill> soSkill;
    };

    // Raised after a skill is put in a slot / after unequipping empties one.
    eng::Event<int> OnEquipSkill;
    eng::Event<int> OnUnEquipSkill;

    // Slots; the content sets how many (a new manager has 3).
    std::vector<SkillInfos> _arrSkills = std::vector<SkillInfos>(3);
    eng::Ref<eng::Object> folderEquipedSkills;
    eng::Ref<BaseSkill> currentRunningSkill;
    int currentRunningSkillIndex = -1;
    // When the owner's animation side does not start an animation, the effect
    // fires this many seconds after the start instead of at a firing frame.
    float fallbackWindUp = 0.25f;

    // The fighter carrying this manager (set when it wakes); may be none.
    IAnimatedSkillUser* Owner() const;
    void SetOwner(IAnimatedSkillUser* owner);

    bool HasRunningSkill() const { return bool(currentRunningSkill); }
    int NbSlots() const { return int(_arrSkills.size()); }

    void Awake() override;
    void Update() override;

    void EquipSkill(SO_Skill* soSkill, int index);
    bool UnEquipSkill(int index);
    bool UnEquipSkill(ESkill skillEnum);
    BaseSkill* GetSkill(int index) const;
    SO_Skill* GetSkillSO(int index) const;
    int GetSkillIndex(ESkill skillEnum) const;
    bool IsEquiped(ESkill skillEnum) const;

    bool CanStartSkill(int indexSkill) const;
    // Enemies and bosses: they aim themselves.
    bool TryStartSkill(int skillIndex, const glm::vec3& originPos, const glm::vec3& forward,
                       Damageable* target);
    // The player: origin and direction come from the owner's animation side.
    bool TryStartSkill(int skillIndex, Damageable* target);

    // The firing frame of the owner's shooting animation: fires the skill
    // registered as running; nothing when none is.
    void ForceStartCurrentSkillEffect(Damageable* target);
    void ForceStartCurrentSkillEffect(int skillIndex, const glm::vec3& originPos,
                                      const glm::vec3& forward, Damageable* target);

    void StartSkillEffect(int skillIndex, const glm::vec3& originPos, const glm::vec3& forward,
                          Damageable* target);
    void StartSkillEffect(int skillIndex, Damageable* target);
    void StartSkillEffect(BaseSkill* skill, Damageable* target);
    void StartSkillEffect(BaseSkill* skill, const glm::vec3& originPos, const glm::vec3& forward,
                          Damageable* target);

    bool TryStartAnim(int skillIndex, Damageable* target = nullptr);
    void RegisterAsCurrentSkill(int skillIndex, BaseSkill* skill);
    void UnregisterCurrentSkill();
    // Forgets the running skill and empties every slot.
    void ResetManager();
    void CreateFolderSkill();

    // The record of the slots in order: each instance's SkillEnum, NONE when empty.
    std::vector<ESkill> GetSave() const;
    // Equips the registry's definition of each non-NONE entry into its slot;
    // entries past kMaxStoredEntries are not read.
    void LoadSave(const std::vector<ESkill>& listSkill);
    static constexpr size_t kMaxStoredEntries = 64;

    static void Reflect(eng::Fields<SkillManager>& f) {
        f("_arrSkills", &SkillManager::_arrSkills)("fallbackWindUp", &SkillManager::fallbackWindUp);
    }

  private:
    bool InRange(int index) const { return index >= 0 && index < NbSlots(); }

    eng::Ref<eng::Component> _owner;
    IAnimatedSkillUser* _ownerUser = nullptr;
};

namespace eng {
// In content, one entry per slot, each empty: "_arrSkills": [{}, {}, {}].
template <>
struct FieldTraits<std::vector<SkillManager::SkillInfos>> {
    static void Load(std::vector<SkillManager::SkillInfos>& v, const json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("", "expected a list of empty slots");
        for (auto& e : j)
            if (!e.is_null() && !(e.is_object() && e.empty()))
                ctx.Fail("", "a slot is filled at run time only");
        v.assign(j.size(), {});
    }
    static void Copy(const std::vector<SkillManager::SkillInfos>& src,
                     std::vector<SkillManager::SkillInfos>& dst, CloneContext& ctx) {
        dst.assign(src.size(), {});
        for (size_t i = 0; i < src.size(); ++i) {
            FieldTraits<Ref<BaseSkill>>::Copy(src[i].skill, dst[i].skill, ctx);
            dst[i].soSkill = src[i].soSkill;
        }
    }
    static json Dump(const std::vector<SkillManager::SkillInfos>& v) {
        json a = json::array();
        for (auto& s : v)
            a.push_back({{"skill", FieldTraits<Ref<BaseSkill>>::Dump(s.skill)},
                         {"soSkill", s.soSkill ? json(s.soSkill->name) : json(nullptr)}});
        return a;
    }
};
}  // namespace eng
