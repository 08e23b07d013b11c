// The automatic aim's choice: nearest the centre of the view, in the view,
// in front of the camera, and in sight of the player.
#include <optional>

#include "fire_world.h"

namespace fire_test {
namespace {

// Checks how a target is chosen, from the bare score of a viewport point up to the manager's pick
// in a real scene. The score is tested on its own; the other tests place targets by viewport
// coordinates, let frames register them and then ask the manager, or wait for the indicator's
// refresh to do so. The last two tests cover the list behind the choice: what a removal does to
// the current target, and who shares the list.
TEST(ViewportScore, SquaredDistanceFromTheCentreInsideTheViewOnly) {
    struct Case {
        glm::vec3 vp;
        std::optional<float> score;
    } cases[] = {
        {{0.5f, 0.5f, 3}, 0.f},
        {{0.5f, 0.6f, 3}, 0.01f},
        {{0.45f, 0.45f, 3}, 0.005f},
        {{1, 0.5f, 3}, 0.25f},  // the edges count as inside
        {{0, 0, 3}, 0.5f},
        {{1.0001f, 0.5f, 3}, std::nullopt},
        {{0.5f, -0.0001f, 3}, std::nullopt},
        {{0.5f, 0.5f, 0}, std::nullopt},   // on the camera plane
        {{0.5f, 0.5f, -4}, std::nullopt},  // behind
    };
    for (const Case& c : cases) {
        const std::optional<float> s = TargetLockManager::ViewportScore(c.vp);
        // Both must agree on having a score before either is read, so the expected value below is
        // present whenever s is.
        ASSERT_EQ(s.has_value(), c.score.has_value()) << c.vp.x << "," << c.vp.y << "," << c.vp.z;
        if (s) {
            EXPECT_NEAR(*s, *c.score, 1e-6f);
        }
    }
}

class TargetChoice : public FireWorld {};

TEST_F(TargetChoice, BestIsNearestTheCentreInViewAndInSight) {
    // Blocking is a solid wall on layer 0, OtherLayer the same wall on the enemy layer, and
    // Trigger a wall on layer 0 that is only a trigger.
    enum class Cover { None, Blocking, OtherLayer, Trigger };
    struct Spot {
        float x, y, depth;
        Cover cover = Cover::None;
    };
    // The smallest squared distance wins. In the first case 0.1 off in y gives 0.01, while 0.05
    // off in both x and y gives 0.005, so index 1 is best. In the second, 0.0064 at depth 4 loses
    // to 0.0025 at depth 40.
    struct Case {
        const char* name;
        std::vector<Spot> spots;
        int best;  // index into spots, -1 for none
    } cases[] = {
        {"the nearer of two to the centre", {{0.5f, 0.6f, 10}, {0.45f, 0.45f, 10}}, 1},
        {"depth does not matter", {{0.5f, 0.58f, 4}, {0.5f, 0.55f, 40}}, 1},
        {"equal distances: the earlier", {{0.4f, 0.5f, 10}, {0.4f, 0.5f, 10}}, 0},
        {"behind a wall, even at the centre",
         {{0.5f, 0.5f, 10, Cover::Blocking}, {0.9f, 0.9f, 10}},
         1},
        {"nothing in sight", {{0.5f, 0.5f, 10, Cover::Blocking}}, -1},
        {"a wall on a layer that does not block",
         {{0.5f, 0.5f, 10, Cover::OtherLayer}, {0.9f, 0.9f, 10}},
         0},
        {"a trigger does not block", {{0.5f, 0.5f, 10, Cover::Trigger}, {0.9f, 0.9f, 10}}, 0},
        {"behind the camera never", {{0.5f, 0.5f, -10}, {0.99f, 0.5f, 10}}, 1},
        {"outside the view never", {{1.05f, 0.5f, 10}, {0.5f, -0.05f, 10}}, -1},
    };
    for (const Case& c : cases) {
        std::vector<EntityTargetableTPS*> targets;
        std::vector<eng::Object*> made;
        // Targets are made in the order of the spots, which is what makes "the earlier" mean index
        // 0 when two distances are equal.
        for (size_t i = 0; i < c.spots.size(); ++i) {
            const Spot& s = c.spots[i];
            const glm::vec3 pos = AtViewport(s.x, s.y, s.depth);
            targets.push_back(Target("T" + std::to_string(i), pos));
            made.push_back(&targets.back()->gameObject());
            // The wall stands half way to this spot, so for a depth of 10 it crosses the line of
            // sight at 5.
            if (s.cover == Cover::Blocking) made.push_back(Wall(pos, 0));
            if (s.cover == Cover::OtherLayer) made.push_back(Wall(pos, CombatLayers::kEnemy));
            if (s.cover == Cover::Trigger) made.push_back(Wall(pos, 0, true));
        }
        Frames(2);  // registered, and the walls in the physics world
        // If a target had failed to register, the choice below would say nothing about the rule
        // under test.
        ASSERT_EQ(lockManager->potentialTargets().size(), targets.size()) << c.name;
        ITargetLockable* best = lockManager->FindBestLockTarget();
        EXPECT_EQ(best, c.best < 0 ? nullptr : targets[size_t(c.best)]) << c.name;
        // The cases share one world, so leftovers would compete in the next one; the check after
        // the frame shows that destroyed targets leave the list.
        for (eng::Object* o : made) world.Destroy(o);
        Frames(1);
        EXPECT_TRUE(lockManager->potentialTargets().empty()) << c.name;
    }
}

TEST_F(TargetChoice, ATargetWithoutAnchorIsSkippedWithAnError) {
    EntityTargetableTPS* bare = Target("Bare", AtViewport(0.5f, 0.5f, 10));
    EntityTargetableTPS* aimed = Target("Aimed", AtViewport(0.8f, 0.5f, 10));
    // Only the anchor goes, so the target stays listed. At the centre it would beat Aimed, which
    // scores 0.09, if it were not skipped.
    world.Destroy(bare->_aimAnchor.get());
    Frames(2);
    // Emptied right before the call, so the message found below comes from this choice and not
    // from an earlier refresh.
    world.log().clearCaptured();
    EXPECT_EQ(lockManager->FindBestLockTarget(), aimed);
    EXPECT_TRUE(world.log().contains("AimAnchor is null in Bare"));
}

TEST_F(TargetChoice, TheIndicatorRechoosesTheTargetEveryFifthOfASecond) {
    EntityTargetableTPS* a = Target("A", AtViewport(0.5f, 0.5f, 10));
    EntityTargetableTPS* b = Target("B", AtViewport(0.8f, 0.8f, 10));
    Seconds(0.3f);
    ASSERT_EQ(lockManager->target(), a);
    EXPECT_EQ(indicator->target.get(), a);
    // B moves to the centre, A to the side: the next refresh takes B.
    MoveTarget(b, AtViewport(0.5f, 0.52f, 10));
    MoveTarget(a, AtViewport(0.7f, 0.5f, 10));
    // Brings the physics bodies to their new places, so that sight is tested against where the
    // targets now stand.
    physics->SyncTransforms();
    int frames = 0;
    // The limit of 20 frames, 0.4 s, ends the loop if the target never changes.
    while (lockManager->target() != b && frames < 20) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(lockManager->target(), b);
    // A refresh can only fall on a frame, hence one frame of slack: for a fifth of a second that
    // allows 0.22 s, or 11 frames.
    EXPECT_LE(frames * kDt, indicator->_timeToUpdateLockTarget + kDt);
}

TEST_F(TargetChoice, RemovingAnyTargetClearsTheCurrentOne) {
    EntityTargetableTPS* a = Target("A", AtViewport(0.5f, 0.5f, 10));
    EntityTargetableTPS* b = Target("B", AtViewport(0.8f, 0.8f, 10));
    Frames(2);
    int removed = 0;
    // The listener holds a reference to the local counter, so it is removed, with this as its key,
    // before the test returns.
    lockManager->onRemovePotentialTarget.AddListener([&](ITargetLockable*) { ++removed; }, this);
    lockManager->SetLockTarget(a);
    // B is not the current target, but removing it must still clear A.
    b->RemovePotentialTarget();
    EXPECT_EQ(lockManager->target(), nullptr);
    EXPECT_FALSE(lockManager->isLocked());
    EXPECT_EQ(removed, 1);
    // Not listed any more: the target still clears, no removal is announced.
    lockManager->SetLockTarget(a);
    b->RemovePotentialTarget();
    EXPECT_EQ(lockManager->target(), nullptr);
    EXPECT_EQ(removed, 1);
    // Handled by hand: it does not register again on its own.
    Frames(2);
    EXPECT_EQ(lockManager->potentialTargets().size(), 1u);
    lockManager->onRemovePotentialTarget.RemoveListener(this);
}

TEST_F(TargetChoice, AnAdoptedListIsSharedWithItsOwner) {
    EntityTargetableTPS* a = Target("A", AtViewport(0.5f, 0.5f, 10));
    EntityTargetableTPS* b = Target("B", AtViewport(0.6f, 0.5f, 10));
    auto list = std::make_shared<TargetLockManager::TargetList>();
    list->emplace_back(b);
    // With true the manager takes a copy, so the entry added to the list next does not reach it.
    lockManager->SetListPotentialTargets(list, true);
    list->emplace_back(a);
    EXPECT_EQ(lockManager->potentialTargets().size(), 1u);  // a copy
    // With false the manager uses this very list, which now holds B and A; taking A off the end
    // leaves one entry on both sides.
    lockManager->SetListPotentialTargets(list, false);
    list->pop_back();
    EXPECT_EQ(lockManager->potentialTargets().size(), 1u);  // the same list
    lockManager->AddToPotentielTargets(a);
    // Sharing works the other way too: what the manager adds appears in the owner's list.
    EXPECT_EQ(list->size(), 2u);
}

}  // namespace
}  // namespace fire_test
