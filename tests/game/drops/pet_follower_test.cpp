// The companion drone: it closes in on its target, holds still within 2
// units, stays level whatever the target's tilt, and levels its model again.
#include <gtest/gtest.h>

#include "drops_world.h"

namespace drops_test {
namespace {

// Lets a drone chase an anchor object over simulated time and checks its distance, its uprightness
// and the tilt of its model. The fixture wires its own drone with a model child and a target,
// unlike the targetless one the base class can add. Tests place the target first and then advance
// the level.
class Pet : public DropsWorld {
  protected:
    Pet() {
        eng::Object* o = level.world.CreateObject("Pet");
        visual = level.world.CreateObject("Visual", o);
        pet = o->AddComponent<PetFollower>();
        pet->visual = eng::RefOf(visual);
        target = level.world.CreateObject("Anchor");
        pet->target = eng::RefOf(target);
    }
    float Gap() const {
        return glm::distance(pet->transform().position(), target->transform().position());
    }
    eng::Object* visual = nullptr;
    eng::Object* target = nullptr;
};

TEST_F(Pet, ClosesInThenHoldsStillWithinTwoUnits) {
    target->transform().setPosition({0, 0, 10});
    level.Frames(1);
    EXPECT_GT(Gap(), 2.f);
    EXPECT_GT(glm::length(visual->transform().localEulerAngles()), 1.f) << "tilts while it moves";
    level.Seconds(5);
    EXPECT_LE(Gap(), 2.f);
    const glm::vec3 held = pet->transform().position();
    level.Seconds(1);
    // Compared exactly: inside the radius the drone must not move at all, not even drift slightly.
    EXPECT_EQ(pet->transform().position(), held);
    const glm::quat tilt = visual->transform().localRotation();
    EXPECT_NEAR(std::abs(glm::dot(tilt, glm::quat(1, 0, 0, 0))), 1.f, 1e-4f) << "levelled again";
}

TEST_F(Pet, StaysLevelWhileTheTargetTilts) {
    target->transform().setPosition({0, 0, 10});
    // The yaw is applied first, then the 80 degree pitch, which leaves the target's up axis with a
    // y of about 0.17. A drone copying that rotation would fail the check below.
    target->transform().setRotation(glm::angleAxis(glm::radians(80.f), glm::vec3(1, 0, 0)) *
                                    glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    level.Seconds(3);
    const glm::vec3 up = pet->transform().up();
    EXPECT_NEAR(up.y, 1.f, 1e-4f);
}

TEST_F(Pet, WithoutATargetItStaysPut) {
    pet->target = {};
    pet->transform().setPosition({1, 2, 3});
    level.Seconds(1);
    EXPECT_EQ(pet->transform().position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace drops_test
