// Where the autoplay bot fights from: the depth of a spot inside other
// enemies' reach, and the spot chosen around a target with a neighbour that
// sees far (out of its reach, near the bot, not where it got stuck).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "autoplay/autoplay_standoff.h"

namespace {

using autoplay::Threat;

// Stand-ins for enemies: only their addresses are compared.
const Damageable* const kTarget = reinterpret_cast<const Damageable*>(0x10);
const Damageable* const kNeighbour = reinterpret_cast<const Damageable*>(0x20);

TEST(AutoplayStandoff, ExposureIsTheDepthInsideTheOthersReach) {
    const std::vector<Threat> threats = {{{0, 0, 0}, 30, kTarget}, {{40, 0, 0}, 20, kNeighbour}};
    const struct {
        const char* name;
        glm::vec3 at;
        float margin;
        float exposure;
    } cases[] = {
        {"out of the neighbour's reach", {0, 0, 0}, 0, 0},
        {"the target's own reach does not count", {5, 0, 0}, 0, 0},
        {"5 inside the neighbour's reach", {25, 0, 0}, 0, 5},
        {"the margin grows the reach", {18, 0, 0}, 4, 2},
        {"on the neighbour", {40, 0, 0}, 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(autoplay::Exposure(threats, c.at, kTarget, c.margin), c.exposure);
    }
}

TEST(AutoplayStandoff, ChoosesASpotOutOfTheNeighboursReach) {
    // The target at the origin, a neighbour 40 east seeing 30 around it; the
    // bot comes from the east, right through the neighbour's reach.
    const glm::vec3 aim(0, 1, 0);
    const std::vector<Threat> threats = {{{0, 0, 0}, 26, kTarget}, {{40, 0, 0}, 30, kNeighbour}};
    const glm::vec3 from(60, 10, 0);
    const glm::vec3 avoid(0, 9, -30);
    const struct {
        const char* name;
        const glm::vec3* avoid;
    } cases[] = {{"first spot", nullptr}, {"after being stuck on one", &avoid}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const autoplay::Standoff s =
            autoplay::ChooseStandoff(nullptr, threats, *kTarget, aim, from, 30, 8, 2, c.avoid);
        EXPECT_FLOAT_EQ(s.exposure, 0);
        EXPECT_NEAR(glm::distance(s.at, aim), 30, 0.01f);
        EXPECT_GE(glm::distance(s.at, threats[1].at), 32);
        EXPECT_NEAR(s.at.y, aim.y + 8, 0.01f);
        if (c.avoid) {
            EXPECT_GE(glm::distance(s.at, *c.avoid), 12);
        }
        // Of the safe spots, one on the bot's side of the target.
        EXPECT_GT(glm::dot(s.at - aim, from - aim), 0);
    }
}

TEST(AutoplayStandoff, ASpotIsNeverLowEnoughToTouchTheFloor) {
    const std::vector<Threat> threats = {{{0, 0, 0}, 26, kTarget}};
    const autoplay::Standoff s = autoplay::ChooseStandoff(nullptr, threats, *kTarget, {0, 1, 0},
                                                          {30, 0, 0}, 30, 0, 2, nullptr);
    EXPECT_GE(s.at.y, 4);
}

}  // namespace
