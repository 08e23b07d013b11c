// Skill tests build on the combat world: the content's skill registry in the
// scene, and fighters that carry a skill manager.
#pragma once

#include "../combat/combat_world.h"
#include "resources/resources.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_charged_shot_static.h"
#include "skills/skill_manager.h"
#include "skills/skill_multiple_shots.h"
#include "skills/skill_single_shot.h"

namespace combat_test {

// An owner with an animation side that answers as told and records its calls.
class AnimatedOwner : public eng::Component,
                      public IAnimatedSkillUser,
                      public IAnimationSkillManager {
    ENG_TYPE(AnimatedOwner, eng::Component)
  public:
    bool hasAnimationSide = true;
    bool answer = true;
    int starts = 0;
    glm::vec3 origin{0, 2, 0};
    glm::vec3 forward{0, 0, 1};

    eng::Object* sceneObject() override { return &gameObject(); }
    IAnimationSkillManager* animationSkillManager() override {
        return hasAnimationSide ? this : nullptr;
    }
    bool StartAnimSkill(EAnimSkillType type) override {
        starts += type == EAnimSkillType::Shoot;
        return answer;
    }
    glm::vec3 GetSkillOrigin(EAnimSkillType) override { return origin; }
    glm::vec3 GetSkillForward(EAnimSkillType) override { return forward; }
};

class SkillWorld : public CombatWorld {
  protected:
    SkillWorld() {
        auto registry = world.resources().LoadTemplate("Skills/ManagerSkillData");
        EXPECT_TRUE(registry);
        if (registry) world.Instantiate(*registry);
    }

    // A fighter at `pos` with a manager of `slots` slots; its owner has an
    // animation side unless told otherwise.
    SkillManager* Fighter(const glm::vec3& pos, AnimatedOwner** ownerOut = nullptr, int slots = 3) {
        eng::Object* o = world.CreateObject("Fighter");
        o->transform().setPosition(pos);
        auto* owner = o->AddComponent<AnimatedOwner>();
        auto* m = o->AddComponent<SkillManager>();
        m->_arrSkills.resize(size_t(slots));
        m->SetOwner(owner);
        if (ownerOut) *ownerOut = owner;
        return m;
    }

    // A definition made in code around a skill template.
    std::shared_ptr<SO_Skill> Definition(ESkill e, std::shared_ptr<eng::Object> skillTemplate) {
        auto so = std::make_shared<SO_Skill>();
        so->name = std::string(EnumName(e));
        so->skillEnum = e;
        so->skill = std::move(skillTemplate);
        return so;
    }
    template <class T>
    std::pair<std::shared_ptr<eng::Object>, T*> SkillTemplate(
        float cooldown, EAnimSkillType anim = EAnimSkillType::NONE) {
        auto t = world.CreateTemplate("Skill");
        auto* s = t->AddComponent<T>();
        s->cooldownComponent.cooldownTime = cooldown;
        s->_animSkillType = anim;
        return {t, s};
    }

    std::vector<Projectile*> Projectiles() const {
        std::vector<Projectile*> out;
        for (auto* p : world.FindObjectsOfType<Projectile>())
            if (!p->gameObject().destroying()) out.push_back(p);
        return out;
    }
};

}  // namespace combat_test
