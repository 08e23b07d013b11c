// Escorts: the payload rides only while the player's body is near, and its
// arrival kills the target once, through the target's own death.
#include <gtest/gtest.h>

#include "events/escort_event.h"
#include "events/escort_payload.h"
#include "events/escort_spline_visual.h"
#include "events_world.h"
#include "physics/sphere_collider.h"
#include "render/mesh_renderer.h"
#include "spline/spline_follower.h"
#include "spline/spline_track.h"

namespace events_test {
namespace {

// Builds one small escort under the map for each test: a straight track, a payload that follows
// it, a target enemy and the event that joins them. Tests move the player's body with PlayerBeside
// and then read the follower, the payload or the death count.
class EscortTest : public EventsWorld {
  protected:
    EscortTest() {
        eng::World& w = level.world;
        eng::Object* root = w.CreateObject("Escort", &level.map->gameObject());
        // The root stays inactive while the tree is built, so the track, the speed and both
        // references are already set when it is activated below.
        root->SetActive(false);
        eng::Object* trackObject = w.CreateObject("Track", root);
        auto* track = trackObject->AddComponent<eng::SplineTrack>();
        // The two points lie 20 m apart on a straight line, so follower positions, which run as a
        // fraction of the track, are easy to predict: 5 m along is 0.25.
        track->points = {{0, 0, 100}, {20, 0, 100}};
        track->curveType = eng::SplineType::Linear;
        eng::Object* p = w.CreateObject("Payload", root);
        follower = p->AddComponent<eng::SplineFollower>();
        follower->track = eng::RefOf(track);
        auto* zone = p->AddComponent<eng::SphereCollider>();
        zone->setIsTrigger(true);
        zone->setRadius(3);
        payload = p->AddComponent<EscortPayload>();
        payload->_payloadSpeed = 5;
        target = level.Bystander("Obstacle", {24, 0, 100}, 300);
        // Puts the target in the map's enemy count, which the arrival test expects to go from 1 to
        // 0.
        level.map->AddEnemy(target);
        target->OnDeath.AddListener([this](Damageable&) { ++deaths; });
        escort = root->AddComponent<EscortEvent>();
        escort->_splineFollowerPayload = eng::RefOf(follower);
        escort->_enemyToKill = eng::RefOf(target);
        root->SetActive(true);
        level.Frames(1);
    }
    // The player's body beside the payload as it is now, or far away.
    void PlayerBeside(bool near) {
        // The offset runs across the track and stays inside the zone's radius of 3. The payload's
        // position is read afresh on each call, so repeated calls keep pace with it.
        const glm::vec3 at =
            near ? follower->transform().position() + glm::vec3(0, 0, 1.5f) : kAway;
        level.player->transform().setPosition(at);
        level.Frames(1);
    }

    eng::SplineFollower* follower = nullptr;
    EscortPayload* payload = nullptr;
    EscortEvent* escort = nullptr;
    Damageable* target = nullptr;
    int deaths = 0;
};

TEST_F(EscortTest, ItMovesOnlyWhileThePlayerIsNearAndResumesWhereItStopped) {
    level.Seconds(1);
    EXPECT_EQ(follower->position(), 0.f);
    EXPECT_FALSE(payload->moving());
    PlayerBeside(true);
    // The player stays put during these frames. After 2.5 m the body's origin is about 2.9 m away
    // (1.5 across, 2.5 along), still within the radius; a longer wait would need the player
    // carried along.
    level.Frames(25);  // half a second: 2.5 m of 20 at 5 m/s
    EXPECT_TRUE(payload->moving());
    const float left = follower->position();
    EXPECT_NEAR(left, 0.125f, 0.02f);
    PlayerBeside(false);
    level.Seconds(2);
    EXPECT_FALSE(payload->moving());
    // The position was read before the player left, so this also covers the frame run inside
    // PlayerBeside: the payload may not creep on at all after the body has gone.
    EXPECT_FLOAT_EQ(follower->position(), left);
    PlayerBeside(true);
    level.Frames(10);
    EXPECT_GT(follower->position(), left);
    // About 11 frames at 0.1 m each add some 0.055 of the track. A payload that started again from
    // zero would fail the lower bound, and one that caught up on the two seconds of waiting would
    // fail this one.
    EXPECT_LT(follower->position(), left + 0.1f);
}

TEST_F(EscortTest, OnlyThePlayersSolidBodyCounts) {
    struct Case {
        const char* tag;
        bool trigger;
        bool moves;
    };
    // The second and third cases each break one condition, so neither the tag nor solidity is
    // enough alone.
    const Case cases[] = {
        {"Player", false, true}, {"Player", true, false}, {"Untagged", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " trigger" : " solid"));
        eng::Object* o = level.world.CreateObject("Visitor");
        o->setTag(c.tag);
        auto* col = o->AddComponent<eng::SphereCollider>();
        col->setIsTrigger(c.trigger);
        EXPECT_EQ(EscortPayload::IsValidCollider(*col), c.moves);
        level.world.Destroy(o);
    }
}

TEST_F(EscortTest, ArrivalKillsTheTargetOnceThroughItsDeath) {
    ASSERT_EQ(level.map->currentEnemyCount(), 1);
    // The whole way takes about 200 frames at 0.1 m each. The limit of 300 in the loop leaves room
    // for that and still ends the test if the payload never arrives.
    PlayerBeside(true);
    // The player rides along until the end of the track.
    for (int i = 0; i < 300 && !escort->arrived(); ++i) PlayerBeside(true);
    ASSERT_TRUE(escort->arrived());
    EXPECT_TRUE(target->IsDead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(level.map->currentEnemyCount(), 0);
    // A second arrival, raised by hand, must find the target dead and leave the count as it is.
    escort->OnPayloadReachesEnd(1);
    EXPECT_EQ(deaths, 1);
}

TEST_F(EscortTest, ATargetAlreadyKilledOrGoneIsLeftAlone) {
    target->TakeDamage(1000);
    ASSERT_EQ(deaths, 1);
    escort->OnPayloadReachesEnd(1);
    EXPECT_EQ(deaths, 1);
    level.world.Destroy(&target->gameObject());
    // Lets the destruction take effect, so the next arrival meets a reference whose target no
    // longer exists.
    level.Frames(1);
    escort->OnPayloadReachesEnd(1);
    EXPECT_TRUE(escort->arrived());
}

TEST_F(EscortTest, TheStripLiesOnTheTrackFacingUpAndItsArrowsScroll) {
    eng::Object* o = level.world.CreateObject("Strip", &level.map->gameObject());
    o->SetActive(false);
    o->transform().setPosition({5, 0, 0});  // the strip is built in its own space
    auto* renderer = o->AddComponent<eng::MeshRenderer>();
    renderer->material.pattern = eng::MaterialPattern::Arrows;
    auto* strip = o->AddComponent<EscortSplineVisual>();
    strip->_track = follower->track;
    strip->_width = 2;
    o->SetActive(true);
    const auto& mesh = renderer->sharedMesh();
    ASSERT_TRUE(mesh);
    ASSERT_GE(mesh->positions.size(), 4u);
    const eng::SplineTrack& track = *follower->track;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        const glm::vec3 world = mesh->positions[i] + glm::vec3(5, 0, 0);
        // Moves the vertex back to world space, then finds the nearest point of the track. With
        // the height offset taken out, what remains is half the width: 1 m for a strip 2 m wide.
        const glm::vec3 onTrack = track.EvaluatePosition(track.ClosestT(world));
        EXPECT_NEAR(glm::length(world - onTrack - glm::vec3(0, strip->_heightOffset, 0)), 1.f,
                    1e-3f)
            << i;
        EXPECT_NEAR(mesh->normals[i].y, 1.f, 1e-4f) << i;
    }
    // v counts widths along the way: 20 m of track, 2 m wide.
    EXPECT_NEAR(mesh->uvs.back().y, 10.f, 1e-3f);
    const float before = renderer->material.textureOffset.y;
    level.Frames(10);
    // The offset falls by 5 a second, so ten frames of 0.02 s lower it by 1.
    EXPECT_NEAR(renderer->material.textureOffset.y - before, -5 * 10 * level.kDt, 1e-4f);
}

}  // namespace
}  // namespace events_test
