// Every enemy of the content can be hit by an aimed shot: the player's skills
// turn their projectiles to a point 1.5 above the target's origin, so that
// point must lie in each enemy's solid body, where its own shots leave too.
#include "camera/target_lock/entity_targetable_tps.h"
#include "combat/enemies/enemy.h"
#include "enemy_world.h"
#include "nav/nav_mesh_agent.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"

namespace level_test {
namespace {

// Where the maps hold a helicopter's origin; agents hold theirs at their offset.
constexpr float kHelicopterHeight = 14.5f;
constexpr float kShotDistance = 20;

struct AimCase {
    const char* name;
    float height;  // of the origin above the floor, when it has no agent
};

const AimCase kEnemies[] = {
    {"TroopWeak", 0},  {"Troop", 0},
    {"TroopLaser", 0}, {"Turret", 0},
    {"Tank", 0},       {"Bunker", 0},
    {"Barrack", 0},    {"Drone", 0},
    {"Plane", 0},      {"Helicopter", kHelicopterHeight},
};

class AimedShotTest : public ::testing::Test, public LevelWorld {
  protected:
    AimedShotTest() : LevelWorld(false) {
        AddSkillRegistry();
        AddGameAndMap();
        Block("Floor", {0, -0.5f, 0}, {120, 1, 120}, &map->gameObject());
        eng::Object* o = world.CreateObject("Shooter");
        shooter = o->AddComponent<SkillManager>();
        shooter->EquipSkill(ManagerSkillData::GetSkillSO(world, ESkill::PlasmaShoots), 0);
        Seconds(1);  // past its first cooldown
    }

    // The enemy at its usual height, with no ground under it but the floor.
    eng::Object* Place(const AimCase& c) {
        eng::Object* o =
            Spawn(std::string("Templates/Enemies/") + c.name, {0, 0, 0}, 0, &map->gameObject());
        if (!o) return nullptr;
        auto* agent = o->GetComponent<eng::NavMeshAgent>();
        o->transform().setPosition({0, agent ? agent->baseOffset : c.height, 0});
        Frames(1);  // the bodies follow the new pose
        return o;
    }

    SkillManager* shooter = nullptr;
};

TEST_F(AimedShotTest, ThePlayersAimedShotHitsEveryEnemyFromTheGroundAndFromItsLevel) {
    for (const AimCase& c : kEnemies) {
        eng::Object* o = Place(c);
        ASSERT_NE(o, nullptr) << c.name;
        auto* lockable = o->GetComponent<EntityTargetableTPS>();
        ASSERT_NE(lockable, nullptr) << c.name;
        Damageable* target = TargetDamageable(lockable);
        ASSERT_NE(target, nullptr) << c.name;
        target->SetLifeMax(1000);  // lives through every shot of the case
        target->SetLife(1000);
        const glm::vec3 aim = o->transform().position() + glm::vec3(0, Enemy::kShotHeight, 0);

        // Its own shots leave from there, and the lock-on marks its anchor:
        // both inside its solid body.
        auto inBody = [&](const glm::vec3& p) {
            for (eng::Collider* col : physics->OverlapSphere(p, 0.05f, eng::LayerMask::kAllLayers,
                                                             eng::QueryTriggers::Ignore))
                if (eng::Rigidbody* rb = col->attachedRigidbody(); rb && &rb->gameObject() == o)
                    return true;
            return false;
        };
        EXPECT_TRUE(inBody(aim)) << c.name << ": the aim point is outside its body";
        ASSERT_NE(lockable->AimAnchor(), nullptr) << c.name;
        EXPECT_TRUE(inBody(lockable->AimAnchor()->position())) << c.name << ": the anchor is off";

        // The player standing on the ground, then hovering level with the body.
        for (float shooterHeight : {1.5f, aim.y}) {
            SCOPED_TRACE(std::string(c.name) + " shot from height " +
                         std::to_string(shooterHeight));
            const float life = target->Life();
            const glm::vec3 from(0, shooterHeight, -kShotDistance);
            ASSERT_TRUE(shooter->TryStartSkill(0, from, glm::vec3(0, 0, 1), target));
            Seconds(1.5f);
            EXPECT_LT(target->Life(), life);
        }
        world.DestroyImmediate(o);
        Seconds(1);
    }
}

}  // namespace
}  // namespace level_test
