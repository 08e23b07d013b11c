// Contacts and triggers: enter/stay/exit, who hears them, the layer matrix,
// and changes made from inside the callbacks.
#include "physics_fixture.h"

namespace eng::test {
namespace {

// Checks which enter, stay and exit callbacks arrive, and on which objects, as colliders touch,
// overlap, change layer, get disabled or are destroyed. Listener components are attached to the
// objects, the world is stepped a known number of times, and the recorded events are compared with
// the expected list. The ball helper puts a Recorder on both sides, so one pair can be checked
// from either end. Two further listeners hear only changes, or destroy objects from inside a
// callback while events are still being delivered. The layer tests look at positions instead of
// events.
class ContactsTest : public PhysicsTest {
  protected:
    // A static trigger box at the origin and a ball that flies through it along x.
    Rigidbody* BallThroughTrigger(Recorder** triggerRec, Recorder** ballRec) {
        Object* trigger = StaticBox("Trigger", {0, 0, 0}, {2, 2, 2});
        trigger->GetComponent<BoxCollider>()->setIsTrigger(true);
        *triggerRec = trigger->AddComponent<Recorder>();
        // With a radius of 0.25 against a box reaching to 1, the ball overlaps while x is between
        // -1.25 and 1.25. At 0.1 m a step it enters around step 28 and leaves around step 53, so
        // 40 steps put it at the centre.
        Rigidbody* ball = DynamicSphere("Ball", {-4, 0, 0}, 0.25f);
        ball->setUseGravity(false);
        ball->setVelocity({5, 0, 0});
        *ballRec = ball->gameObject().AddComponent<Recorder>();
        return ball;
    }
};

TEST_F(ContactsTest, TriggerEntersStaysAndExitsOnceEach) {
    Recorder *onTrigger, *onBall;
    BallThroughTrigger(&onTrigger, &onBall);
    Steps(100);  // 10 m: in at x = -1.25, out at 1.25
    EXPECT_EQ(onTrigger->events,
              (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(onBall->events,
              (std::vector<std::string>{"TriggerEnter Trigger", "TriggerExit Trigger"}));
    // 2.5 m at 0.1 m a step.
    EXPECT_NEAR(onTrigger->stays, 24, 2);
    // A stay goes to both sides of the pair in the same step, so the two counts can't drift apart.
    EXPECT_EQ(onTrigger->stays, onBall->stays);
}

TEST_F(ContactsTest, TriggerOnAChildReachesTheRigidbodysObject) {
    StaticBox("Wall", {3, 0, 0}, {0.5f, 4, 4});
    Rigidbody* body = DynamicSphere("Body", {0, 0, 0}, 0.25f);
    body->setUseGravity(false);
    // The sensor is a child with its own trigger collider and no Rigidbody of its own, so it
    // belongs to the parent's body. Its events are expected both on its own object and on the
    // body's.
    Object* sensor = Make("Sensor", {0, 0, 0}, &body->gameObject());
    sensor->AddComponent<SphereCollider>()->setRadius(1.5f);
    sensor->GetComponent<SphereCollider>()->setIsTrigger(true);
    auto* onBody = body->gameObject().AddComponent<Recorder>();
    auto* onSensor = sensor->AddComponent<Recorder>();
    Steps(5);
    EXPECT_TRUE(onBody->events.empty());  // the body never triggers its own sensor
    // After 20 steps the body is at x = 2. Its own front, at 2.25, is short of the wall face at
    // 2.75, while the sensor reaches to 3.5, so the single enter can only come from the sensor.
    body->setVelocity({5, 0, 0});
    Steps(20);  // the sensor reaches the wall at x = 1.25, the body itself never does
    EXPECT_EQ(onBody->events, (std::vector<std::string>{"TriggerEnter Wall"}));
    EXPECT_EQ(onSensor->events, (std::vector<std::string>{"TriggerEnter Wall"}));
    EXPECT_EQ(sensor->GetComponent<SphereCollider>()->attachedRigidbody(), body);
}

TEST_F(ContactsTest, StaticTriggerAndStaticColliderNeverReport) {
    Object* trigger = StaticBox("Trigger", {0, 0, 0}, {2, 2, 2});
    trigger->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* rec = trigger->AddComponent<Recorder>();
    // The block lies fully inside the trigger, so the silence comes from both sides lacking a
    // Rigidbody and not from a gap between them.
    StaticBox("Block", {0.5f, 0, 0}, {1, 1, 1});
    Steps(5);
    EXPECT_TRUE(rec->events.empty());
    EXPECT_EQ(rec->stays, 0);
}

// Hears enters and exits only: the stays of its pairs need not be made.
class ChangesOnly : public Component {
    ENG_TYPE(ChangesOnly, Component)
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& o) override {
        events.push_back("TriggerEnter " + o.gameObject().name());
    }
    void OnTriggerExit(Collider& o) override {
        events.push_back("TriggerExit " + o.gameObject().name());
    }
    // Collision exits are not recorded here, so a box that lands and stays put leaves one entry in
    // the list.
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter " + c.gameObject->name());
    }
};

// Stays go to whoever hears them, also to a listener added mid-contact,
// and enters and exits still reach those that only hear changes.
TEST_F(ContactsTest, StaysReachTheirListenersWhateverElseListens) {
    Object* trigger = StaticBox("Trigger", {0, 0, 0}, {2, 2, 2});
    trigger->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* onTrigger = trigger->AddComponent<ChangesOnly>();
    Rigidbody* ball = DynamicSphere("Ball", {-4, 0, 0}, 0.25f);
    ball->setUseGravity(false);
    ball->setVelocity({5, 0, 0});
    auto* onBall = ball->gameObject().AddComponent<ChangesOnly>();
    Object* floor = Floor();
    // Moves the floor's top down to -9.5, well away from the ball's path. The box above it has 1 m
    // to fall and lands after roughly 23 steps, inside the 40 run below.
    floor->transform().setPosition({0, -10, 0});
    auto* onFloor = floor->AddComponent<ChangesOnly>();
    Rigidbody* box = DynamicBox("Box", {0, -8, 0});
    auto* onBox = box->gameObject().AddComponent<ChangesOnly>();

    Steps(40);  // the ball is inside (x = 0), the box rests on the floor
    EXPECT_EQ(onTrigger->events, std::vector<std::string>{"TriggerEnter Ball"});
    EXPECT_EQ(onBox->events, std::vector<std::string>{"CollisionEnter Floor"});
    // Both recorders join while their pairs are already touching. From here on those pairs have a
    // listener for stays, which they lacked before.
    auto* late = trigger->AddComponent<Recorder>();
    auto* lateOnBox = box->gameObject().AddComponent<Recorder>();
    Steps(5);
    // One stay per step, counted from the first step after the recorder was added.
    EXPECT_EQ(late->stays, 5);
    EXPECT_EQ(lateOnBox->stays, 5);
    EXPECT_GT(lateOnBox->lastCollision.contactCount(), 0u);
    EXPECT_TRUE(late->events.empty()) << "no enter for a pair it joined late";
    // Takes the ball from x = 0.5 to 6.5, so it leaves the trigger on the way while the box stays
    // on the floor.
    Steps(60);
    EXPECT_EQ(late->events, std::vector<std::string>{"TriggerExit Ball"});
    EXPECT_EQ(onTrigger->events,
              (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(onBall->events,
              (std::vector<std::string>{"TriggerEnter Trigger", "TriggerExit Trigger"}));
    EXPECT_EQ(onFloor->events, std::vector<std::string>{"CollisionEnter Box"});
    // The 5 steps from before and these 60 add up to 65, so not one step may pass without a stay.
    EXPECT_EQ(lateOnBox->stays, 65) << "a body at rest keeps its stays";
}

TEST_F(ContactsTest, CollisionReachesBothObjectsWithContacts) {
    Object* floor = Floor();
    auto* onFloor = floor->AddComponent<Recorder>();
    Rigidbody* box = DynamicBox("Box", {0, 2, 0});
    auto* onBox = box->gameObject().AddComponent<Recorder>();
    Steps(60);
    EXPECT_EQ(onFloor->events, (std::vector<std::string>{"CollisionEnter Box"}));
    EXPECT_EQ(onBox->events, (std::vector<std::string>{"CollisionEnter Floor"}));
    EXPECT_GT(onBox->stays, 0);
    Steps(1);
    const Collision& c = onBox->lastCollision;
    // The collision is told from the receiver's side: for the box, the other object is the floor,
    // which has no rigidbody. The floor's recorder sees the box's body in the same place.
    EXPECT_EQ(c.gameObject, floor);
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GT(c.contactCount(), 0u);
    EXPECT_GT(c.contacts[0].normal.y, 0.99f);  // from the floor towards the box
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.05f);
    EXPECT_EQ(onFloor->lastCollision.rigidbody, box);
    // The normal is turned round for the other side, so each receiver gets the one that points
    // towards itself.
    EXPECT_LT(onFloor->lastCollision.contacts[0].normal.y, -0.99f);
    EXPECT_GT(c.impulse.y, 0);  // the floor holds the box up
}

TEST_F(ContactsTest, ImpactReportsTheClosingVelocity) {
    Floor();
    // The box starts 0.1 above the floor and moves 0.1 m a step, so it lands within the three
    // steps run here.
    Rigidbody* box = DynamicBox("Box", {0, 0.6f, 0});
    // Gravity would add to the speed on the way down and blur the value of 5 expected at impact.
    box->setUseGravity(false);
    box->setVelocity({0, -5, 0});
    auto* onBox = box->gameObject().AddComponent<Recorder>();
    Steps(3);
    ASSERT_EQ(onBox->Count("CollisionEnter Floor"), 1);
    // Positive although the box moves down: it is the floor's velocity minus the box's, 0 - (-5) =
    // 5. It is read from enterCollision because later stays overwrite lastCollision.
    EXPECT_NEAR(onBox->enterCollision.relativeVelocity.y, 5, 0.1f);
    EXPECT_NEAR(onBox->lastCollision.relativeVelocity.y, 0, 0.1f);  // resting by now
}

struct MatrixCase {
    const char* name;
    bool ignore;
    bool rests;
};

class LayerMatrix : public ContactsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrix, DecidesWhetherAPairCollides) {
    // Layer names are set through static calls and not on this world, so the test names its own
    // layers first. The query tests call layer 8 Enemy.
    LayerMask::SetLayerName(8, "Player");
    LayerMask::SetLayerName(9, "Ground");
    physics->IgnoreLayerCollision(8, 9, GetParam().ignore);
    // Asked with the layers swapped, since the setting belongs to the pair and not to an order.
    EXPECT_EQ(physics->GetIgnoreLayerCollision(9, 8), GetParam().ignore);
    StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20}, LayerMask::NameToLayer("Ground"));
    Rigidbody* box = DynamicBox("Player", {0, 1, 0});
    // The collider and body were made on the default layer, so the later layer change has to reach
    // them too.
    box->gameObject().setLayer(LayerMask::NameToLayer("Player"));
    // In 1.2 s a free fall covers about 7 m, which takes an ignored box far below the -2 limit.
    Steps(60);
    if (GetParam().rests)
        EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    else
        EXPECT_LT(box->transform().position().y, -2);
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerMatrix,
                         ::testing::Values(MatrixCase{"collide", false, true},
                                           MatrixCase{"ignore", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactsTest, LayerChangeTakesEffectAtTheNextStep) {
    // Only layers 10 and 0 ignore each other. Floor and box both start on layer 0 and still
    // collide.
    physics->IgnoreLayerCollision(10, 0);
    Floor();
    Rigidbody* box = DynamicBox("Ghost", {0, 0.5f, 0});
    Steps(20);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    // The box is resting on the floor at this point, so a contact that already exists has to be
    // dropped. The 30 steps then let it fall about 1.8 m from 0.5, past the -1 limit.
    box->gameObject().setLayer(10);
    Steps(30);
    EXPECT_LT(box->transform().position().y, -1);
}

TEST_F(ContactsTest, DisablingAColliderFiresItsExitsAtOnce) {
    Recorder *onTrigger, *onBall;
    Rigidbody* ball = BallThroughTrigger(&onTrigger, &onBall);
    Steps(40);  // inside
    ASSERT_EQ(onBall->Count("TriggerEnter Trigger"), 1);
    // No step follows before the next checks, so both exits have to be sent from within this call.
    world.Find("Trigger")->GetComponent<BoxCollider>()->setEnabled(false);
    EXPECT_EQ(onBall->Count("TriggerExit Trigger"), 1);
    EXPECT_EQ(onTrigger->Count("TriggerExit Ball"), 1);  // its object is still active
    Steps(60);
    // The ball has flown out of the box by now. A third event would mean that the exit was sent a
    // second time.
    EXPECT_EQ(onBall->events.size(), 2u);
    (void)ball;
}

TEST_F(ContactsTest, DeactivatingAnObjectFiresExitsToTheOtherSide) {
    Recorder *onTrigger, *onBall;
    Rigidbody* ball = BallThroughTrigger(&onTrigger, &onBall);
    Steps(40);
    ball->gameObject().SetActive(false);
    EXPECT_EQ(onTrigger->events,
              (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(onBall->Count("TriggerExit Trigger"), 0);  // inactive components hear nothing
    // The ball comes back while still inside the trigger. The old pair has ended, so the overlap
    // counts as a new one and gives a second enter.
    ball->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(onTrigger->Count("TriggerEnter Ball"), 2);
}

// Destroys its own object when something enters; DestroyImmediate on what it hits.
class Destroyer : public Component {
    ENG_TYPE(Destroyer, Component)
  public:
    bool immediate = false;
    int calls = 0;
    void OnTriggerEnter(Collider&) override {
        ++calls;
        world().Destroy(&gameObject());
    }
    void OnCollisionEnter(const Collision& c) override {
        ++calls;
        // The object in the collision is gone after this call, so nothing may use c past this
        // point.
        if (immediate) world().DestroyImmediate(c.gameObject);
    }
};

TEST_F(ContactsTest, DestroyingInsideATriggerCallbackIsSafe) {
    Recorder *onTrigger, *onBall;
    BallThroughTrigger(&onTrigger, &onBall);
    auto* d = world.Find("Trigger")->AddComponent<Destroyer>();
    // The ball enters around step 28, which leaves about 30 more steps after the destruction. The
    // trigger's own recorder goes with its object, so only the ball's may be read afterwards.
    Steps(60);
    EXPECT_EQ(world.Find("Trigger"), nullptr);
    EXPECT_EQ(onBall->events,
              (std::vector<std::string>{"TriggerEnter Trigger", "TriggerExit Trigger"}));
    (void)d;
}

TEST_F(ContactsTest, DestroyImmediateOfTheOtherObjectInsideACallbackIsSafe) {
    Object* floor = Floor();
    // Has to be added before the recorder: the check on onFloor below relies on the destroyer
    // getting its callback first.
    auto* d = floor->AddComponent<Destroyer>();
    d->immediate = true;
    auto* onFloor = floor->AddComponent<Recorder>();
    DynamicBox("A", {0, 1, 0});
    // Starts at the same height as A, so both land at about the same time and one destruction
    // falls close to the other's enter.
    DynamicBox("B", {3, 1, 0});
    Steps(60);
    EXPECT_EQ(world.Find("A"), nullptr);
    EXPECT_EQ(world.Find("B"), nullptr);
    EXPECT_EQ(d->calls, 2);
    // The recorder after the destroyer hears no enter for a pair that already ended.
    EXPECT_EQ(onFloor->Count("CollisionEnter A"), 0);
    // Destroyed objects must not leave pairs behind in the physics world's bookkeeping.
    EXPECT_EQ(physics->contactPairCount(), 0u);
}

TEST_F(ContactsTest, CompoundChildrenReportTheirOwnCollider) {
    Floor();
    Object* root = Make("Root", {0, 1, 0});
    // The root has no collider of its own. The boxes on its two children give the body its shape.
    Rigidbody* body = root->AddComponent<Rigidbody>();
    Object* left = Make("Left", {-1, 1, 0}, root);
    left->AddComponent<BoxCollider>();
    Object* right = Make("Right", {1, 1, 0}, root);
    right->AddComponent<BoxCollider>();
    auto* onRoot = root->AddComponent<Recorder>();
    auto* onFloor = world.Find("Floor")->AddComponent<Recorder>();
    Steps(100);
    EXPECT_EQ(onFloor->Count("CollisionEnter Left"), 1);
    EXPECT_EQ(onFloor->Count("CollisionEnter Right"), 1);
    // Each child's box forms its own pair with the floor, so the root hears Floor twice, while the
    // floor hears Left and Right once each.
    EXPECT_EQ(onRoot->Count("CollisionEnter Floor"), 2);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast({1, 10, 0}, {0, -1, 0}, 20, &hit));
    // The hit names the object that holds the collider, while the rigidbody is the one on the
    // root.
    EXPECT_EQ(hit.object, right);
    EXPECT_EQ(hit.rigidbody, body);
}

}  // namespace
}  // namespace eng::test
