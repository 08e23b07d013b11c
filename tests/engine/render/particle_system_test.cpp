// Particle systems without a GPU: bursts, rates, cycles, lifetimes, limits,
// simulation spaces and gravity, and the same particles for the same seed.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "render/particle_system.h"
#include "render/render_scene.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {
namespace {

// These tests step a World by hand in frames of 0.125 s and check the particle systems in it
// through their counts, states and particle data. Most of them call Spawn, which sets up a
// template and returns the system of its live copy, then Frames, which advances the clock. The
// first frame emits particles at age 0, so a particle's age is 0.125 s times the frames run after
// that one. Expected counts and positions depend on this order.
constexpr float kDt = 0.125f;  // exact in binary: ages add up without drift

class ParticleTest : public ::testing::Test {
  protected:
    // The seed is fixed by default, so tests that sample random values see the same ones on every
    // run.
    explicit ParticleTest(std::uint64_t seed = 7) : world(WorldOptions{{}, seed, false}) {
        world.log().setEcho(false);
    }

    // A system built off-scene with `setup`, then instantiated (so it wakes with those fields).
    ParticleSystem* Spawn(const std::function<void(ParticleSystem&)>& setup, World* w = nullptr) {
        // A null world means the fixture's own.
        w = w ? w : &world;
        auto tmpl = w->CreateTemplate("fx");
        auto* ps = tmpl->AddComponent<ParticleSystem>();
        // No steady emission and a lifetime of exactly 1 s are the baseline, so a test gets only
        // the particles it asks for. Setup runs afterwards and can override both.
        ps->rateOverTime = 0;
        ps->startLifetime = {1, 1};
        setup(*ps);
        // The result is the copy's component. The pointer ps belongs to the template and should
        // not be used to watch the simulation.
        return w->Instantiate(*tmpl)->GetComponent<ParticleSystem>();
    }
    void Frames(int n, World* w = nullptr) {
        for (int i = 0; i < n; ++i) (w ? w : &world)->Frame(kDt);
    }
    World world;
};

TEST_F(ParticleTest, BurstLivesExactlyItsLifetime) {
    auto* ps = Spawn([](ParticleSystem& p) {
        p.burstCount = 30;
        p.loop = false;
        p.duration = 1;
    });
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);  // emitted in the frame's animation stage
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 30);
    // Seven frames after the emitting one give 7 * 0.125 = 0.875 s, just short of the 1 s
    // lifetime.
    Frames(7);  // ages reach 0.875
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);  // age 1: gone, and the one-shot system is done
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LifetimesStayInTheirRange) {
    auto* ps = Spawn([](ParticleSystem& p) {
        p.burstCount = 200;
        p.startLifetime = {0.5f, 1.5f};
        p.loop = false;
    });
    Frames(1);
    // The start values lie outside the range on the wrong sides. With no particles lo stays 10 and
    // hi stays 0, so the two spread checks fail instead of passing on an empty list.
    float lo = 10, hi = 0;
    for (auto& p : ps->particles()) {
        lo = std::min(lo, p.lifetime);
        hi = std::max(hi, p.lifetime);
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 1.5f);
    EXPECT_LT(lo, 0.7f);  // spread over the range, not one value
    EXPECT_GT(hi, 1.3f);
    // The burst is now 12 * 0.125 = 1.5 s old, the longest lifetime allowed, so even the last
    // particle must be gone.
    Frames(12);  // 1.5 s
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SteadyRateAndBurstPerCycle) {
    struct Case {
        int burst;
        float rate, duration;
        bool loop;
        int frames, expected;
    };
    // A rate of 10 gives 1.25 particles a frame, so the fraction has to carry over: dropping it
    // each frame would leave 8 after a second, not 10. In the third case four frames make 0.5 s,
    // exactly one cycle, and the second burst already counts in that fourth frame.
    const Case cases[] = {
        {0, 10, 1, true, 8, 10},     // 10 a second for a second
        {0, 10, 0.5f, false, 8, 5},  // a one-shot cycle stops emitting after its duration
        {5, 0, 0.5f, true, 4, 10},   // a new burst at each cycle
        {5, 0, 0.5f, false, 8, 5},
    };
    for (auto& c : cases) {
        auto* ps = Spawn([&](ParticleSystem& p) {
            p.burstCount = c.burst;
            p.rateOverTime = c.rate;
            p.duration = c.duration;
            p.loop = c.loop;
            // Nothing dies within a case, so the live count equals the number emitted.
            p.startLifetime = {100, 100};
        });
        Frames(c.frames);
        EXPECT_EQ(ps->particleCount(), c.expected)
            << "burst " << c.burst << " rate " << c.rate << " loop " << c.loop;
        // Each case starts with no earlier system still running. The pointer ps is invalid from
        // here on.
        world.DestroyImmediate(&ps->gameObject());
    }
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    auto* ps = Spawn([](ParticleSystem& p) {
        p.burstCount = 50;
        // A burst larger than the limit is cut down to it, not dropped as a whole.
        p.maxParticles = 20;
    });
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleTest, StopLetsParticlesPlayOutAndClearRemovesThem) {
    auto* ps = Spawn([](ParticleSystem& p) {
        // 8 a second times 0.125 s is exactly one particle a frame, which keeps the counts below
        // easy to follow.
        p.rateOverTime = 8;
        p.startLifetime = {0.5f, 0.5f};
    });
    Frames(2);
    ASSERT_EQ(ps->particleCount(), 2);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 2);  // no new ones; the old ones live on
    EXPECT_TRUE(ps->IsAlive());
    // The younger particle came in the second frame. This is the fourth frame since then, so it
    // reaches its 0.5 s lifetime.
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->Play();
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 2);
    // Clear removes particles without stopping emission, the opposite of Stop.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, PlayStopAndClearReachChildSystems) {
    auto tmpl = world.CreateTemplate("explosion");
    auto* flash = tmpl->AddComponent<ParticleSystem>();
    auto child = world.CreateTemplate("debris");
    child->SetParent(tmpl.get());
    auto* debris = child->AddComponent<ParticleSystem>();
    for (auto* p : {flash, debris}) {
        // Neither system starts by itself, so a playing child can only have been started through
        // its parent.
        p->playOnAwake = false;
        p->rateOverTime = 8;
    }
    Object* live = world.Instantiate(*tmpl);
    auto* root = live->GetComponent<ParticleSystem>();
    // The checks need the live copies; flash and debris still point into the templates.
    auto* sub = live->child(0)->GetComponent<ParticleSystem>();
    root->Play();
    EXPECT_TRUE(sub->isPlaying());
    Frames(2);
    EXPECT_EQ(sub->particleCount(), 2);
    root->Stop(false);  // this one only
    EXPECT_TRUE(sub->isPlaying());
    // The root has already stopped, yet the call must still reach the child.
    root->Stop();
    EXPECT_FALSE(sub->isPlaying());
    // With false only the root is emptied; the child keeps the two particles from its two frames.
    root->Clear(false);
    EXPECT_EQ(sub->particleCount(), 2);
    EXPECT_TRUE(root->IsAlive());  // the child's particles still show
    EXPECT_FALSE(root->IsAlive(false));
    root->Clear();
    EXPECT_EQ(sub->particleCount(), 0);
    EXPECT_FALSE(root->IsAlive());
}

TEST_F(ParticleTest, PlayOnAwakeOffWaitsForPlay) {
    auto* ps = Spawn([](ParticleSystem& p) {
        p.playOnAwake = false;
        p.burstCount = 3;
    });
    Frames(2);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    // The burst is not used up while waiting: it comes in the first frame after Play.
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, SwitchingOffClearsAndFreezes) {
    auto* ps = Spawn([](ParticleSystem& p) { p.rateOverTime = 8; });
    Frames(2);
    // The count is read before another frame runs, so the particles must go at once.
    ps->gameObject().SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->gameObject().SetActive(true);  // plays again on its own
    // One frame at one particle a frame gives 1: the old particles do not return and the time
    // spent off is not made up.
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleTest, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    for (auto space : {SimulationSpace::Local, SimulationSpace::World}) {
        auto* ps = Spawn([&](ParticleSystem& p) {
            p.burstCount = 1;
            // Without speed or radius the particle stays where it was born, so only the simulation
            // space can change the result.
            p.startSpeed = {0, 0};
            p.shapeRadius = 0;
            p.simulationSpace = space;
        });
        Frames(1);
        // The move comes after emission. A local particle is carried along to x = 10, while a
        // world one stays at x = 0.
        ps->transform().setPosition({10, 0, 0});
        glm::vec3 at = ps->WorldPosition(ps->particles().at(0));
        EXPECT_NEAR(at.x, space == SimulationSpace::Local ? 10 : 0, 1e-5f);
        world.DestroyImmediate(&ps->gameObject());
    }
}

TEST_F(ParticleTest, GravityPullsDownInWorldSpaceEvenWhenTurned) {
    auto* ps = Spawn([](ParticleSystem& p) {
        p.burstCount = 1;
        p.startSpeed = {0, 0};
        p.shapeRadius = 0;
        p.gravityModifier = 1;
    });
    // Turned a quarter about X, the object's own down axis lies along world Z. Gravity applied in
    // object space without turning it back would show up in z.
    ps->transform().setEulerAngles({90, 0, 0});
    Frames(1);
    Frames(4);  // 0.5 s falling
    glm::vec3 at = ps->WorldPosition(ps->particles().at(0));
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);
    // A free fall of 0.5 s at 9.81 m/s² covers about 1.23 m, so the bound asks for a real fall
    // without fixing the exact integration.
    EXPECT_LT(at.y, -1.f);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLife) {
    auto* ps = Spawn([](ParticleSystem& p) {
        p.burstCount = 1;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {0, 0, 1, 0};
        p.startSize = {2, 2};
        p.sizeOverLife = {1, 0};
    });
    Frames(5);  // age 0.5 of 1
    const Particle& p = ps->particles().at(0);
    EXPECT_NEAR(ps->ColorOf(p).r, 0.5f, 1e-5f);
    EXPECT_NEAR(ps->ColorOf(p).a, 0.5f, 1e-5f);
    // Start size 2 times the life factor halfway from 1 to 0, which is 0.5, gives 1.
    EXPECT_NEAR(ps->SizeOf(p), 1, 1e-5f);
}

TEST_F(ParticleTest, ShapesEmitWhereTheySay) {
    auto* cone = Spawn([](ParticleSystem& p) {
        p.burstCount = 100;
        p.shape = ParticleShape::Cone;
        p.shapeRadius = 0.5f;
        p.shapeAngle = 30;
    });
    auto* sphere = Spawn([](ParticleSystem& p) {
        p.burstCount = 100;
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 2;
    });
    // After a single frame the particles have age 0, so the sphere's positions are still their
    // birth places.
    Frames(1);
    for (auto& p : cone->particles()) {
        // Forward (+Z), inside the cone's angle.
        glm::vec3 d = glm::normalize(p.velocity);
        // The angle is measured from the axis: a direction within 30 degrees of +Z has a z of at
        // least cos 30, about 0.866.
        EXPECT_GE(d.z, std::cos(glm::radians(30.f)) - 1e-4f);
    }
    for (auto& p : sphere->particles()) EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
}

TEST(ParticleDeterminismTest, SameSeedSameParticles) {
    auto run = [](std::uint64_t seed) {
        World w(WorldOptions{{}, seed, false});
        auto tmpl = w.CreateTemplate("fx");
        auto* ps = tmpl->AddComponent<ParticleSystem>();
        ps->rateOverTime = 40;
        ps->burstCount = 10;
        ps->startSpeed = {1, 6};
        ps->startLifetime = {0.5f, 2};
        ps->shape = ParticleShape::Sphere;
        auto* live = w.Instantiate(*tmpl)->GetComponent<ParticleSystem>();
        for (int i = 0; i < 16; ++i) w.Frame(kDt);
        std::vector<float> out;
        // The values are copied out because the particles belong to the world, which ends with
        // this call.
        for (auto& p : live->particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.lifetime});
        return out;
    };
    auto a = run(42), b = run(42), c = run(43);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    // The floats are compared exactly, without tolerance, so the two runs must do the same
    // arithmetic in the same order.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
}  // namespace eng
