// A box asleep on the floor: what the step no longer looks at while nothing
// moves must still be heard the moment something changes around the pair.
#include <functional>
#include <ostream>

#include "physics_fixture.h"

namespace eng::test::sleeping {

// Hears enters and exits only, so that nobody asks for the pair's stays.
class ChangeLog : public Component {
    ENG_TYPE(ChangeLog, Component)
  public:
    std::vector<std::string> events;
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.gameObject->name());
    }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("CollisionExit " + c.gameObject->name());
    }
};

constexpr int kBoxLayer = 8, kFloorLayer = 9;

// The cases below change the scene from outside the fixture.
class SleepingContacts : public PhysicsTest {
  public:
    using PhysicsTest::physics;
    using PhysicsTest::Steps;
    Object* floor = nullptr;
    Rigidbody* box = nullptr;
    ChangeLog* log = nullptr;

    // The box settled and asleep, its enter heard.
    void Settle() {
        floor = StaticBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, kFloorLayer);
        box = DynamicBox("Box", {0, 0.5f, 0});
        box->gameObject().setLayer(kBoxLayer);
        log = box->gameObject().AddComponent<ChangeLog>();
        for (int i = 0; i < 600 && !box->IsSleeping(); ++i) Steps(1);
        ASSERT_TRUE(box->IsSleeping());
        Steps(3);  // asleep for a few steps already
        ASSERT_EQ(log->events, std::vector<std::string>{"CollisionEnter Floor"});
    }
};

struct Case {
    const char* what;
    // Changes the scene once the box sleeps; returns a listener added meanwhile, if any.
    std::function<Recorder*(SleepingContacts&)> change;
    std::vector<std::string> events;  // what the box's change log hears in the next steps
    int stays;                        // stays the returned listener hears in those steps
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class SleepingPairChanges : public SleepingContacts, public ::testing::WithParamInterface<Case> {};

TEST_P(SleepingPairChanges, AreHeard) {
    Settle();
    if (HasFatalFailure()) return;
    Recorder* late = GetParam().change(*this);
    Steps(3);
    const std::vector<std::string> enter{"CollisionEnter Floor"};
    std::vector<std::string> expected = enter;
    expected.insert(expected.end(), GetParam().events.begin(), GetParam().events.end());
    EXPECT_EQ(log->events, expected);
    if (late) {
        EXPECT_EQ(late->stays, GetParam().stays);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SleepingPairChanges,
    ::testing::Values(Case{"StayListenerAddedToTheSleeper",
                           [](SleepingContacts& t) {
                               return t.box->gameObject().AddComponent<Recorder>();
                           },
                           {},
                           3},
                      Case{"StayListenerAddedToTheFloor",
                           [](SleepingContacts& t) { return t.floor->AddComponent<Recorder>(); },
                           {},
                           3},
                      Case{"DisabledStayListenerEnabled",
                           [](SleepingContacts& t) {
                               auto* r = t.box->gameObject().AddComponent<Recorder>();
                               r->setEnabled(false);
                               t.Steps(2);
                               r->setEnabled(true);
                               return r;
                           },
                           {},
                           3},
                      Case{"LayersStopColliding",
                           [](SleepingContacts& t) -> Recorder* {
                               t.physics->IgnoreLayerCollision(kBoxLayer, kFloorLayer);
                               return nullptr;
                           },
                           {"CollisionExit Floor"},
                           0},
                      Case{"FloorMovedAwayByCode",
                           [](SleepingContacts& t) -> Recorder* {
                               t.floor->transform().setPosition({0, -20, 0});
                               return nullptr;
                           },
                           {"CollisionExit Floor"},
                           0},
                      Case{"SleeperMovedAwayByCode",
                           [](SleepingContacts& t) -> Recorder* {
                               t.box->transform().setPosition({0, 20, 0});
                               return nullptr;
                           },
                           {"CollisionExit Floor"},
                           0},
                      Case{"SleeperOnAnotherLayer",
                           [](SleepingContacts& t) -> Recorder* {
                               t.physics->IgnoreLayerCollision(kBoxLayer + 1, kFloorLayer);
                               t.box->gameObject().setLayer(kBoxLayer + 1);
                               return nullptr;
                           },
                           {"CollisionExit Floor"},
                           0}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.what; });

// Nothing changes: the pair stands silently, and stays start for a listener
// added any number of steps later.
TEST_F(SleepingContacts, StandsUntilSomeoneListens) {
    Settle();
    if (HasFatalFailure()) return;
    Steps(50);
    EXPECT_EQ(log->events, std::vector<std::string>{"CollisionEnter Floor"});
    EXPECT_TRUE(box->IsSleeping());
    auto* late = floor->AddComponent<Recorder>();
    Steps(4);
    EXPECT_EQ(late->stays, 4);
    EXPECT_GT(late->lastCollision.contactCount(), 0u);
}

}  // namespace eng::test::sleeping
