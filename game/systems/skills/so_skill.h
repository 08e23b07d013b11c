// SO_Skill: the definition of one skill, a data asset: what the screens show
// and the skill template that equipping clones.
#pragma once

#include <memory>
#include <string>

#include "resources/asset.h"
#include "scene/ref_fields.h"
#include "skills/e_skill.h"
#include "skills/i_item_infos.h"

class SO_Skill : public eng::Asset, public IItemInfos {
    ENG_TYPE(SO_Skill, eng::Asset)
  public:
    std::string icon;
    ESkill skillEnum = ESkill::NONE;
    std::string _name;
    std::string _desc;
    // An object template whose root carries a BaseSkill.
    std::shared_ptr<eng::Object> skill;

    const std::string& Icon() const override { return icon; }
    const std::string& Name() const override { return _name; }
    const std::string& Desc() const override { return _desc; }

    static void Reflect(eng::Fields<SO_Skill>& f) {
        f("icon", &SO_Skill::icon)("skillEnum", &SO_Skill::skillEnum)("_name", &SO_Skill::_name)(
            "_desc", &SO_Skill::_desc)("skill", &SO_Skill::skill);
    }
};
