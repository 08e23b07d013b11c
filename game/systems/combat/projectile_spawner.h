// ProjectileSpawner: the small launcher skills and the turret module hold. It
// copies a projectile template at a start point, facing a direction, owned by
// the shooter. In content: {"projectile": "Templates/Projectiles/SimpleShot"}.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "scene/ref_fields.h"

namespace eng {
class Transform;
}
class Projectile;

class ProjectileSpawner {
  public:
    virtual ~ProjectileSpawner() = default;

    // The template to copy: an object whose root carries a Projectile.
    std::shared_ptr<eng::Object> projectile;

    // The new projectile, its owner set before its first frame and turned
    // towards `target` when one is given (a missile keeps the health there as
    // its shooter's target); none without a usable template.
    virtual Projectile* Shoot(const glm::vec3& originPos, const glm::vec3& direction,
                              const eng::Transform* target, eng::Object* owner) const;
};

// A rotation whose forward is `direction` (any up when it points straight up or down).
glm::quat LookRotationOf(const glm::vec3& direction);

namespace eng {
template <>
struct FieldTraits<ProjectileSpawner> {
    static void Load(ProjectileSpawner& v, const json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.projectile.reset();
            return;
        }
        if (!j.is_object()) ctx.Fail("", "expected {\"projectile\": \"path\"}");
        for (auto& [key, value] : j.items())
            if (key != "projectile") ctx.Fail("", "unknown key '" + key + "'");
        if (j.contains("projectile"))
            FieldTraits<std::shared_ptr<Object>>::Load(v.projectile, j.at("projectile"), ctx);
    }
    static void Copy(const ProjectileSpawner& src, ProjectileSpawner& dst, CloneContext&) {
        dst.projectile = src.projectile;
    }
    static json Dump(const ProjectileSpawner& v) {
        return json{{"projectile", FieldTraits<std::shared_ptr<Object>>::Dump(v.projectile)}};
    }
};
}  // namespace eng
