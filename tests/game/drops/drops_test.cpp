// Currency drops: how many pieces a burst makes, the random rotation, and
// the pieces' flight into the companion drone, which pays one each.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "combat/drops/dropable.h"
#include "combat/drops/item_drops.h"
#include "drops_world.h"

namespace drops_test {
namespace {

class Drops : public DropsWorld {
  protected:
    ItemDrops* Source(int min, int max, const glm::vec3& pos = {0, 0, 10}) {
        eng::Object* o = level.world.CreateObject("Source");
        o->transform().setPosition(pos);
        auto* drops = o->AddComponent<ItemDrops>();
        drops->_dropableTemplate = level.world.resources().LoadTemplate("Templates/Drops/Nut");
        drops->_nbDropMin = min;
        drops->_nbDropMax = max;
        return drops;
    }
    std::vector<eng::Object*> Pieces() {
        std::vector<eng::Object*> out;
        for (Dropable* d : level.world.FindObjectsOfType<Dropable>())
            out.push_back(&d->gameObject());
        return out;
    }
};

TEST_F(Drops, ABurstDrawsFromTheMinimumToBelowTheMaximum) {
    struct Case {
        int min, max;
        std::set<int> counts;
    };
    const Case cases[] = {{3, 6, {3, 4, 5}}, {1, 1, {1}}, {4, 2, {4}}};
    for (const Case& c : cases) {
        ItemDrops* source = Source(c.min, c.max);
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int before = Dropable::LiveCount();
            source->DropCollectables();
            seen.insert(Dropable::LiveCount() - before);
        }
        EXPECT_EQ(seen, c.counts) << c.min << ".." << c.max;
    }
}

TEST_F(Drops, NoTemplateDropsNothing) {
    ItemDrops* source = Source(3, 6);
    source->_dropableTemplate = nullptr;
    const int before = Dropable::LiveCount();
    source->DropCollectables();
    EXPECT_EQ(Dropable::LiveCount(), before);
}

TEST_F(Drops, RandomRotationsAreUnitQuaternions) {
    ItemDrops* source = Source(1, 1);
    for (int i = 0; i < 2000; ++i) {
        const glm::quat q = source->RandomQuaternion();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
                    std::isfinite(q.w));
        ASSERT_NEAR(glm::length(q), 1.f, 1e-4f);
    }
}

TEST(RandomQuaternion, ASecondPointAtTheCentreIsDrawnAgain) {
    // First point (0.6, 0), second (0, 0) - which would divide by zero - then (0, 0.8).
    const std::vector<float> draws = {0.6f, 0, 0, 0, 0, 0.8f};
    size_t next = 0;
    const glm::quat q = ItemDrops::RandomQuaternion([&] { return draws.at(next++); });
    EXPECT_EQ(next, draws.size());
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.z));
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    // (x1, y1, k x2, k y2) with k = sqrt((1 - 0.36) / 0.64) = 1.
    EXPECT_NEAR(q.x, 0.6f, 1e-5f);
    EXPECT_NEAR(q.w, 0.8f, 1e-5f);
}

TEST_F(Drops, KilledEnemyPaysEachPieceOnArrivalAtTheDrone) {
    AddPlayerWithPet({0, 3, 0});
    eng::Object* troop =
        level.Spawn("Templates/Enemies/Troop", {0, 0, 15}, 0, level.map->enemiesFolder.get());
    ASSERT_TRUE(troop);
    auto* drops = troop->GetComponent<ItemDrops>();
    ASSERT_TRUE(drops);
    level.Frames(1);
    const std::int64_t arrivedBefore = Dropable::ArrivedCount();
    troop->GetComponent<Damageable>()->TakeDamage(1e6f);
    const std::vector<eng::Object*> pieces = Pieces();
    const int n = int(pieces.size());
    EXPECT_GE(n, drops->MinDropQuantity());
    EXPECT_LT(n, drops->MaxDropQuantity());
    // Still bursting: nothing paid yet.
    level.Seconds(0.4f);
    EXPECT_EQ(data->GetCurrencySoftCount(), 0);
    // The burst lasts at most 0.7 s, the flight 0.5 s.
    level.Seconds(1.0f);
    EXPECT_EQ(data->GetCurrencySoftCount(), n);
    EXPECT_EQ(Dropable::ArrivedCount() - arrivedBefore, n);
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(Drops, APieceFollowsTheDroneAsItMoves) {
    AddPlayerWithPet({0, 3, 0});
    ItemDrops* source = Source(1, 1, {10, 0, 10});
    source->DropCollectables();
    std::vector<eng::Object*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    eng::Ref<eng::Object> piece = eng::RefOf(pieces[0]);
    glm::vec3 last{0};
    float gapAtLast = 1e9f;
    for (int i = 0; i < 200 && piece; ++i) {
        // The drone slides sideways the whole time.
        pet->transform().Translate({-0.1f, 0, 0});
        level.Frames(1);
        if (eng::Object* p = piece.get()) {
            last = p->transform().position();
            gapAtLast = glm::distance(last, pet->transform().position());
        }
    }
    EXPECT_FALSE(piece);
    // The drone slid about 6 units during the flight; the last step before
    // arrival is next to where it is now, far from where it was.
    EXPECT_LT(gapAtLast, 1.f);
    EXPECT_GT(glm::distance(last, glm::vec3(0, 3, 0)), 4.f);
    EXPECT_EQ(data->GetCurrencySoftCount(), 1);
}

}  // namespace
}  // namespace drops_test
