// SkillManagerSave: the stored record of the player's equipped skills, one
// entry per slot in slot order, NONE for an empty slot. Stored compact with
// the skills as their integer values: {"listSkill":[4,0,3]}.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "skills/e_skill.h"

struct SkillManagerSave {
    // Absent when nothing was ever stored ("{}"): the caller keeps its defaults.
    std::optional<std::vector<ESkill>> skills;
};

inline void to_json(nlohmann::json& j, const SkillManagerSave& s) {
    j = nlohmann::json::object();
    if (s.skills) j["listSkill"] = *s.skills;
}
inline void from_json(const nlohmann::json& j, SkillManagerSave& s) {
    if (j.contains("listSkill") && !j.at("listSkill").is_null())
        s.skills = j.at("listSkill").get<std::vector<ESkill>>();
    else
        s.skills.reset();
}
