// Agents walking the mesh: arriving, what they report on the way, stopping,
// switching off, warping, unreachable goals, and meshes that change under them.
#include <glm/gtc/quaternion.hpp>

#include "nav_fixture.h"

namespace eng::test {
namespace {

// Adds a floor, the wall and a built mesh to the bare map of NavTest, so each test starts with a
// mesh that agents can walk.
class AgentTest : public NavTest {
  protected:
    AgentTest() {
        Floor();
        wall = Wall();
        // EXPECT and not ASSERT, since googletest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_TRUE(Build());
    }
    // Frames until the agent has no path, at most `limit`.
    int RunUntilArrived(NavMeshAgent& a, int limit) {
        // Losing the path is the sign of arrival. A result equal to `limit` means the agent did
        // not arrive in time, which is why callers check for less than the limit.
        int n = 0;
        while (a.hasPath() && n < limit) {
            Frames(1);
            ++n;
            EXPECT_FALSE(wall.Contains(a.transform().position())) << "frame " << n;
        }
        return n;
    }
    Footprint wall;
};

TEST_F(AgentTest, ReachesTheDestinationAroundTheWallAndReportsItsMotion) {
    NavMeshAgent* a = Agent({0, 0, -5});
    a->stoppingDistance = 0.5f;
    const glm::vec3 goal(0, 0, 5);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->hasPath());
    // The straight line is 10 long but crosses the wall. Going round an end at x = 10 takes at
    // least 2 * sqrt(100 + 25), about 22.4, so more than 20 shows the detour is counted.
    EXPECT_GT(a->remainingDistance(), 20);
    EXPECT_NEAR(glm::distance(a->destination(), goal), 0, 0.3f);

    float fastest = 0;
    int aligned = 0, moving = 0;
    glm::vec3 before = a->transform().position();
    int frames = 0;
    // The cap of 600 frames is 10 s, well over the 6 s or so that the way takes, and keeps a stuck
    // agent from hanging the test.
    while (a->hasPath() && frames < 600) {
        Frames(1);
        ++frames;
        const glm::vec3 now = a->transform().position();
        // Velocity is what it moved this frame, per second.
        EXPECT_LT(glm::distance(a->velocity(), (now - before) / kDt), 1e-3f);
        EXPECT_FALSE(wall.Contains(now));
        EXPECT_NEAR(now.y, 0, 0.25f);
        fastest = std::max(fastest, glm::length(a->velocity()));
        // Slow frames are left out, as the direction of a velocity near zero means little and
        // normalizing zero is undefined.
        if (glm::length(a->velocity()) > 1) {
            ++moving;
            const glm::vec3 f = a->transform().forward();
            // A dot product above 0.95 is within about 18 degrees; the comparison adds 0 or 1.
            aligned += glm::dot(f, glm::normalize(a->velocity())) > 0.95f;
        }
        before = now;
    }
    // About 23 m at 4 m/s.
    EXPECT_LT(frames, 450);
    EXPECT_FALSE(a->hasPath());
    // Together with the next check this puts the agent 0.4 to 0.6 from the goal: it must neither
    // overrun the stopping distance nor give up early.
    EXPECT_LE(glm::distance(a->transform().position(), goal), a->stoppingDistance + 0.1f);
    EXPECT_GT(glm::distance(a->transform().position(), goal), a->stoppingDistance - 0.1f);
    EXPECT_NEAR(fastest, a->speed, 0.05f);
    // Facing where it goes, but for the turns at the corners.
    EXPECT_GT(aligned, moving * 8 / 10);
    EXPECT_EQ(a->remainingDistance(), 0);
    // The frame of arrival may still have moved the agent, so the velocity is only required to be
    // zero one frame later.
    Frames(1);
    EXPECT_EQ(a->velocity(), glm::vec3(0));
}

TEST_F(AgentTest, TurnsNoFasterThanItsAngularSpeed) {
    NavMeshAgent* a = Agent({0, 0, -5});
    a->angularSpeed = 90;
    ASSERT_TRUE(a->SetDestination({0, 0, -10}));  // straight behind it
    Frames(1);
    const glm::vec3 f = a->transform().forward();
    // The agent starts out facing +Z, so f.z is the cosine of the angle turned: 90 degrees per
    // second over 1/60 s is 1.5. The clamp keeps a value rounded past 1 from turning acos into
    // NaN.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(f.z, -1.f, 1.f))), 1.5f, 0.01f);
}

TEST_F(AgentTest, ASwitchedOffAgentStaysAndGoesOnWhenSwitchedOn) {
    NavMeshAgent* a = Agent({-5, 0, -5});
    ASSERT_TRUE(a->SetDestination({5, 0, -5}));
    Frames(10);
    a->setEnabled(false);
    const glm::vec3 at = a->transform().position();
    Frames(60);
    EXPECT_EQ(a->transform().position(), at);
    EXPECT_EQ(a->velocity(), glm::vec3(0));
    a->setEnabled(true);
    EXPECT_LT(RunUntilArrived(*a, 300), 300);
    // Needed beside the frame count: had switching off dropped the path, the run would return 0 at
    // once and pass the check above.
    EXPECT_NEAR(glm::distance(a->transform().position(), glm::vec3(5, 0, -5)), 0, 0.05f);
}

TEST_F(AgentTest, AStoppedAgentBrakesKeepingItsPath) {
    NavMeshAgent* a = Agent({-8, 0, -5});
    ASSERT_TRUE(a->SetDestination({8, 0, -5}));
    // Reaching 4 m/s at 20 m/s^2 takes 0.2 s, or 12 frames. Braking takes as long, so the 30
    // frames after the stop are enough to reach exactly zero.
    Frames(30);  // at full speed by now
    a->isStopped = true;
    const glm::vec3 at = a->transform().position();
    Frames(30);
    // v^2 / 2a of braking at most.
    EXPECT_LE(glm::distance(a->transform().position(), at), 4.f * 4 / (2 * 20) + 0.1f);
    EXPECT_EQ(a->velocity(), glm::vec3(0));
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    EXPECT_LT(RunUntilArrived(*a, 300), 300);
}

TEST_F(AgentTest, AnUnreachableDestinationIsRefusedAndTheAgentStays) {
    // Spans x = 37 to 43 while the main floor ends at 20, so no path can join them. The mesh has
    // to be built again to include it.
    Floor({40, 0, 0}, {6, 6});
    ASSERT_TRUE(Build());
    NavMeshAgent* a = Agent({0, 0, -5});
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    EXPECT_FALSE(a->SetDestination({40, 0, 0}));  // an island
    EXPECT_FALSE(a->SetDestination({0, 10, 0}));  // off the mesh
    // The path to {0, 0, 5} was accepted before, so a refused destination also has to drop the
    // path already held.
    EXPECT_FALSE(a->hasPath());
    Frames(30);
    EXPECT_NEAR(glm::distance(a->transform().position(), glm::vec3(0, 0, -5)), 0, 1e-4f);
}

TEST_F(AgentTest, WarpPutsTheAgentOnTheMeshAndDropsThePath) {
    NavMeshAgent* a = Agent({0, 0, -5});
    // The transform rides this far above the mesh, hence the expected height of 1 over a floor at
    // 0.
    a->baseOffset = 1;
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    ASSERT_TRUE(a->Warp({6, 0.5f, 6}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(a->transform().position().y, 1, 0.25f);
    EXPECT_NEAR(a->transform().position().x, 6, 1e-3f);
    // Far beyond the floor's edge at x = 20. A failed warp must leave the agent where the first
    // one put it.
    EXPECT_FALSE(a->Warp({100, 0, 0}));
    EXPECT_NEAR(a->transform().position().x, 6, 1e-3f);
    Frames(5);
    EXPECT_NEAR(a->transform().position().z, 6, 1e-3f);
}

TEST_F(AgentTest, PlansAgainWhenTheMeshIsRebuiltUnderIt) {
    NavMeshAgent* a = Agent({-5, 0, -5});
    ASSERT_TRUE(a->SetDestination({5, 0, -5}));
    // At 4 m/s these 10 frames cover less than 0.7, so the agent is still well short of the
    // block's near face at x = 1.5.
    Frames(10);
    // A new block straight ahead.
    Box("Block", {2, 1, -5}, {1, 2, 4});
    const Footprint block{{1.5f, -7}, {2.5f, -3}};
    // No new destination is set after this build; the agent has to notice the changed mesh and
    // plan again by itself.
    ASSERT_TRUE(Build());
    for (int i = 0; i < 300 && a->hasPath(); ++i) {
        Frames(1);
        EXPECT_FALSE(block.Contains(a->transform().position())) << i;
    }
    EXPECT_NEAR(glm::distance(a->transform().position(), glm::vec3(5, 0, -5)), 0, 0.05f);
}

TEST_F(AgentTest, AnAgentMovedByOtherCodeFollowsOnFromThere) {
    NavMeshAgent* a = Agent({-5, 0, -5});
    ASSERT_TRUE(a->SetDestination({5, 0, -5}));
    Frames(10);
    // Written straight to the transform, without Warp. The spot is still on the floor, and the
    // 12.2 or so from there to the goal take about 3 s, well inside the 400 frames.
    a->transform().setPosition({-5, 0, -12});  // knocked aside
    EXPECT_LT(RunUntilArrived(*a, 400), 400);
    EXPECT_NEAR(glm::distance(a->transform().position(), glm::vec3(5, 0, -5)), 0, 0.05f);
}

}  // namespace
}  // namespace eng::test
