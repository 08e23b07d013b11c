// The authored levels: six maps of rising size and difficulty, each a Map with
// its "Enemies" and a kill floor under everything, and enemy templates that
// are whole (health, a body on the Enemy layer, a health bar, a skill).
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "../enemies/enemy_world.h"
#include "camera/target_lock/entity_targetable_tps.h"
#include "combat/boss/boss_enemy.h"
#include "combat/boss/damageable_boss_part.h"
#include "combat/enemies/enemy.h"
#include "combat/enemies/enemy_barrack.h"
#include "combat/enemies/enemy_spawner.h"
#include "combat/life_bar.h"
#include "combat/so_entity_names.h"
#include "core/so_registry.h"
#include "flow/ground.h"
#include "nav/nav_mesh.h"
#include "nav/nav_mesh_surface.h"
#include "physics/collider.h"
#include "skills/manager_skill_data.h"
#include "skills/so_skill.h"
#include "ui/waypoint_indicator.h"

namespace level_test {
namespace {

// Checks the authored maps and enemy templates in two ways: by reading the components of a loaded
// template, and by instantiating each map under a running game and stepping it for a second. Maps
// are addressed by index, the ordinary ones first and the boss ones right after, so each loop
// takes its range from the two counts here. Most loops open a trace with the map, stage or path,
// so that a failure names the content file to open. Census and Total reduce an "Enemies" subtree
// to numbers that the difficulty and play tests compare.
constexpr int kMapCount = 6;
// The boss maps come after the six.
constexpr int kBossMapCount = 2;

// A kind's count starts at 0 on first sight, so a kind that does not occur has no entry at all.
// That lets a whole census be compared for equality.
std::map<EEntityID, int> Census(const eng::Object& enemies) {
    std::map<EEntityID, int> out;
    for (auto* e : enemies.GetComponentsInChildren<IEntityWithID>(true)) out[e->ID()] += 1;
    return out;
}
int Total(const std::map<EEntityID, int>& census) {
    int n = 0;
    for (auto& [id, count] : census) n += count;
    return n;
}

class ContentTest : public ::testing::Test, public LevelWorld {
  protected:
    ContentTest() : LevelWorld(false) {}
    // Gives the loaded template itself, not a copy placed in the world. Index 6 reads "Maps/Map6";
    // the boss test also uses an index past the last map and expects a null result.
    std::shared_ptr<eng::Object> MapTemplate(int i) {
        return world.resources().LoadTemplate("Maps/Map" + std::to_string(i));
    }
};

TEST_F(ContentTest, SixMapsOfRisingSizeAndDifficulty) {
    // Both start at 0 and are compared with a strict greater-than, so Map0 already needs an enemy
    // and a floor with some area, and a tie between neighbours fails.
    int lastCount = 0;
    float lastArea = 0;
    for (int i = 0; i < kMapCount; ++i) {
        SCOPED_TRACE("Map" + std::to_string(i));
        auto m = MapTemplate(i);
        ASSERT_TRUE(m);
        EXPECT_NE(m->GetComponent<Map>(), nullptr);
        EXPECT_NE(m->GetComponent<eng::NavMeshSurface>(), nullptr);
        eng::Object* enemies = m->Find("Enemies");
        ASSERT_NE(enemies, nullptr);
        auto census = Census(*enemies);
        EXPECT_GT(Total(census), lastCount);
        lastCount = Total(census);
        // The area is the product of the x and z scales, so sizes compare fairly only while the
        // floors of all maps use the same base shape under parents of the same scale.
        const glm::vec3 floor = m->Find("Ground/Floor")->transform().localScale();
        EXPECT_GT(floor.x * floor.z, lastArea);
        lastArea = floor.x * floor.z;

        // The kill floor lies under everything else that has a shape.
        auto grounds = m->GetComponentsInChildren<Ground>(true);
        // Exactly one kill floor per map; the ASSERT also protects the indexing of the first
        // element below.
        ASSERT_EQ(grounds.size(), 1u);
        eng::Object& kill = grounds[0]->gameObject();
        EXPECT_EQ(kill.layer(), CombatLayers::kKillFloor);
        // The centre plus half the height, for a shape one unit high before scaling. The lossy
        // scale takes in the scale of the parents: a centre at -20 with a height of 2 gives a top
        // at -19.
        const float killTop = kill.transform().position().y + kill.transform().lossyScale().y / 2;
        for (auto* c : m->GetComponentsInChildren<eng::Collider>(true))
            if (&c->gameObject() != &kill) {
                // The height compared is that of the object's origin, not of the underside of its
                // shape. The kill floor is skipped because its own origin lies below its top.
                EXPECT_GT(c->gameObject().transform().position().y, killTop + 10)
                    << c->gameObject().path();
            }
        if (i == 0) {
            // Whole-map equality, so an additional kind fails as well as a wrong number. The total
            // is 4, which means Map1 must hold at least 5 enemies.
            EXPECT_EQ(census, (std::map<EEntityID, int>{{EEntityID::EnemyHumanWeak, 3},
                                                        {EEntityID::EnemyTurret, 1}}));
        }
        // Reading a missing kind through the brackets inserts it with 0, which fails the check as
        // intended. The total was taken earlier, and the census is local to this turn of the loop.
        if (i >= 2) {
            EXPECT_GE(census[EEntityID::EnemyBarrack], 1);
            EXPECT_GE(census[EEntityID::EnemyHelicopter], 1);
        }
        if (i >= 3) {
            EXPECT_GE(census[EEntityID::EnemyTank], 1);
        }
    }
    // Bosses belong to the maps after the six. The index is streamed into the message because the
    // trace of the first loop is no longer in scope here.
    for (int i = 0; i < kMapCount; ++i)
        EXPECT_EQ(MapTemplate(i)->GetComponentInChildren<BossEnemy>(true), nullptr) << i;
}

TEST_F(ContentTest, BossMapsFollowTheSixWithWholeParts) {
    // Runs over the indices 6 and 7, so a new ordinary map moves the boss maps up by one and their
    // files must be renumbered with it.
    for (int i = kMapCount; i < kMapCount + kBossMapCount; ++i) {
        SCOPED_TRACE("Map" + std::to_string(i));
        auto m = MapTemplate(i);
        ASSERT_TRUE(m);
        EXPECT_NE(m->GetComponent<Map>(), nullptr);
        EXPECT_NE(m->GetComponent<eng::NavMeshSurface>(), nullptr);
        auto grounds = m->GetComponentsInChildren<Ground>(true);
        ASSERT_EQ(grounds.size(), 1u);
        eng::Object& kill = grounds[0]->gameObject();
        const float killTop = kill.transform().position().y + kill.transform().lossyScale().y / 2;
        for (auto* c : m->GetComponentsInChildren<eng::Collider>(true))
            if (&c->gameObject() != &kill) {
                EXPECT_GT(c->gameObject().transform().position().y, killTop + 10)
                    << c->gameObject().path();
            }
        eng::Object* enemies = m->Find("Enemies");
        ASSERT_NE(enemies, nullptr);
        auto* boss = enemies->GetComponentInChildren<BossEnemy>(true);
        ASSERT_NE(boss, nullptr);
        EXPECT_GE(boss->steps.size(), 2u);
        EXPECT_EQ(boss->_shootPoints.size(), 2u);
        EXPECT_NE(boss->_skillManager.get(), nullptr);
        int spawners = 0;
        // Each index below the stage count is asked for: with three stages, 0, 1 and 2 must all
        // answer. A null stage ends the test here, before its parts are read.
        for (int k = 0; k < int(boss->steps.size()); ++k) {
            SCOPED_TRACE("stage " + std::to_string(k));
            BossStep* step = boss->Step(k);
            ASSERT_NE(step, nullptr) << "stages are numbered without gaps";
            auto parts = step->gameObject().GetComponentsInChildren<BossPart>(true);
            // Without this check a stage with no parts would skip the loop below and pass
            // unnoticed.
            EXPECT_FALSE(parts.empty());
            for (BossPart* p : parts) {
                SCOPED_TRACE(p->gameObject().name());
                eng::Object& o = p->gameObject();
                EXPECT_EQ(o.layer(), CombatLayers::kEnemy);
                EXPECT_NE(o.GetComponent<eng::Rigidbody>(), nullptr) << "hits land on the part";
                auto* health = o.GetComponent<DamageableBossPart>();
                ASSERT_NE(health, nullptr);
                auto* lockable = o.GetComponent<EntityTargetableTPS>();
                ASSERT_NE(lockable, nullptr);
                EXPECT_NE(lockable->AimAnchor(), nullptr);
                EXPECT_NE(o.GetComponentInChildren<WaypointIndicator>(true), nullptr);
                auto* bar = o.GetComponentInChildren<LifeBar>(true);
                ASSERT_NE(bar, nullptr);
                // The bar must show the health of its own part, so the very same component is
                // compared and not just any health on the boss.
                EXPECT_EQ(bar->entity.get(), health);
                // The lists must be of equal length: a renderer without a destroyed material
                // fails, and so does a spare material.
                EXPECT_EQ(health->_partRenderers.size(), health->_destroyedMaterials.size());
                EXPECT_NE(health->_explosionVFX.get(), nullptr);
                // Spawners are optional for a single stage, but the count runs over all stages and
                // must reach at least 1 for each boss map.
                if (p->isSpawner) {
                    ++spawners;
                    auto* s = o.GetComponent<EnemySpawner>();
                    ASSERT_NE(s, nullptr);
                    EXPECT_GT(s->_startSpawnTriggerRadius, 0)
                        << "a trigger that a locked stage turns off, not a spawner of its own";
                }
            }
        }
        EXPECT_GE(spawners, 1);
    }
    EXPECT_FALSE(MapTemplate(kMapCount + kBossMapCount)) << "Map0 to Map7 only";
}

TEST_F(ContentTest, EveryMapPlaysOutItsFirstSecondsCleanly) {
    AddSkillRegistry();
    AddGameAndMap();
    // The helper's own map is removed at once, so that the authored maps are the only ones placed
    // under the game.
    world.DestroyImmediate(&map->gameObject());
    for (int i = 0; i < kMapCount + kBossMapCount; ++i) {
        SCOPED_TRACE("Map" + std::to_string(i));
        // Earlier lines are dropped, so an error found at the end of this turn belongs to this map
        // and not to the one before it.
        world.log().clearCaptured();
        auto t = MapTemplate(i);
        eng::Object* o = world.Instantiate(*t, &game->gameObject());
        Map* m = o->GetComponent<Map>();
        // The game is given the component of the new instance, not the one on the template, since
        // only the instance lives in the world.
        game->setMap(m);
        // Boss parts join the map's enemies too.
        const int expected = Total(Census(*o->Find("Enemies"))) +
                             int(o->Find("Enemies")->GetComponentsInChildren<BossPart>().size());
        Seconds(1);
        EXPECT_TRUE(eng::NavMesh::Of(world).ready()) << eng::NavMesh::Of(world).lastError();
        EXPECT_EQ(m->currentEnemyCount(), expected) << "all joined, none fell";
        for (auto* e : o->GetComponentsInChildren<Enemy>()) {
            EXPECT_FALSE(e->IsDead()) << e->gameObject().path();
            // An agent is optional; an enemy without one skips the mesh check. Those with one must
            // have been placed where the built mesh reaches.
            if (eng::NavMeshAgent* a = e->agent.get()) {
                EXPECT_TRUE(a->isOnNavMesh()) << e->gameObject().path();
            }
        }
        for (auto& line : world.log().captured())
            EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        // Removed immediately, so that the next map does not share the world with this one's
        // enemies and ground.
        world.DestroyImmediate(o);
    }
}

TEST_F(ContentTest, EveryEnemyTemplateIsWhole) {
    AddSkillRegistry();
    Frames(1);
    // Guards the loop itself: if the folder listing came back empty or short, every check inside
    // would pass without having run.
    int checked = 0;
    for (const auto& path : world.resources().List("Templates/Enemies")) {
        auto t = world.resources().LoadTemplate(path);
        ASSERT_TRUE(t) << path;
        auto* health = t->GetComponent<Damageable>();
        if (!health) continue;  // the explosion
        SCOPED_TRACE(path);
        ++checked;
        EXPECT_EQ(t->layer(), CombatLayers::kEnemy);
        EXPECT_NE(t->GetComponent<eng::Rigidbody>(), nullptr);
        bool solid = false, trigger = false;
        // The conditional yields one of the two variables, and that one is set to true. Two solid
        // colliders would leave the trigger flag false, so both sorts are needed.
        for (auto* c : t->GetComponents<eng::Collider>()) (c->isTrigger() ? trigger : solid) = true;
        EXPECT_TRUE(solid && trigger) << "a body and a detection or spawn sphere";
        auto* bar = t->GetComponentInChildren<LifeBar>(true);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->entity.get(), health);
        // The cast goes sideways, from the health component to an interface of the same object.
        // NONE would leave the enemy without a display name.
        EXPECT_NE(dynamic_cast<IEntityWithID*>(health)->ID(), EEntityID::NONE);
        auto* lockable = t->GetComponent<EntityTargetableTPS>();
        ASSERT_NE(lockable, nullptr) << "the player's aim can pick it";
        EXPECT_NE(lockable->AimAnchor(), nullptr);
        // Every sound a hit or a death plays is there to play.
        auto effect = [](const std::string& name) {
            return std::filesystem::exists(std::filesystem::path(STORMSUIT_CONTENT_DIR) / "Sounds" /
                                           "Effects" / (name + ".json"));
        };
        EXPECT_FALSE(health->hitSFXName.empty());
        // Hit sounds are numbered from 1, and at least one must exist: a variant count of 0 or 1
        // looks for the name followed by 1, a count of 3 for 1, 2 and 3. The death sound carries
        // no number.
        for (int n = 1; n <= std::max(1, health->soundVariantCount); ++n)
            EXPECT_TRUE(effect(health->hitSFXName + std::to_string(n))) << health->hitSFXName << n;
        EXPECT_TRUE(effect(health->deathSFXName)) << health->deathSFXName;
        // Not everything with health in this folder has to be an Enemy, so the skill and sight
        // checks apply only where the cast succeeds.
        if (auto* e = dynamic_cast<Enemy*>(health)) {
            EXPECT_NE(ManagerSkillData::GetSkillSO(world, e->_skillToEquip), nullptr);
            // A mask of 0 selects no layer at all, so the sight test would have nothing to look
            // for.
            EXPECT_NE(e->_lineOfSightMask, 0);
        }
    }
    // Adding or removing an enemy template with health means changing this number.
    EXPECT_EQ(checked, 10);
}

// Content names its enums; the stored records keep the numbers.
TEST_F(ContentTest, EnumsReadByNameAndStoreAsNumbers) {
    auto troop = world.resources().LoadTemplate("Templates/Enemies/Troop");
    ASSERT_TRUE(troop);
    auto* enemy = troop->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->ID(), EEntityID::EnemyHuman);
    EXPECT_EQ(enemy->_skillToEquip, ESkill::TripleShots);
    auto skill = world.resources().Load<SO_Skill>("Skills/TripleShots");
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->skillEnum, ESkill::TripleShots);
    // Pins the number itself. Reordering the enum, or inserting a value before this one, would
    // make records already stored read back as a different skill.
    EXPECT_EQ(nlohmann::json(ESkill::TripleShots), nlohmann::json(5));
    EXPECT_EQ(nlohmann::json(EEntityID::EnemyHuman), nlohmann::json(7));
}

TEST_F(ContentTest, EveryEntityKindHasADisplayName) {
    auto names = SO_EntityNames::GetInstance(world);
    ASSERT_TRUE(names);
    // Asking twice must give the same shared object, not a second load of the asset.
    EXPECT_EQ(SO_EntityNames::GetInstance(world), names);
    // Walks the enum rather than the asset, so a newly added kind fails here until it is given a
    // name. NONE is no kind and needs none.
    for (EEntityID id : EnumValues<EEntityID>::values) {
        if (id == EEntityID::NONE) continue;
        EXPECT_TRUE(names->names.count(id)) << EnumName(id);
    }
    EXPECT_EQ(names->NameOf(EEntityID::EnemyTank), "Tank");
    auto registry = SO_Registry::GetInstance(world);
    ASSERT_TRUE(registry);
    EXPECT_EQ(SO_Registry::GetInstance(world), registry);
}

}  // namespace
}  // namespace level_test
