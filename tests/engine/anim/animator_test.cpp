// The animator on a real World: parameters by name, the state graph's
// transitions, clip events, cross-fades to the samplers, rebind, and the
// frame stage that drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/animator.h"
#include "anim/animator_system.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace eng::test {
namespace {

// The graph holds the awkward cases on purpose. The events of Run are listed out of time order,
// Fall has no clip, Land plays at speed 2, and the Any transition needs two conditions at once.
// Grounded starts true, which keeps that Any transition quiet until a test clears it.
const char* kGraph = R"({"asset": "AnimatorController", "fields": {
  "parameters": [{"name": "Grounded", "type": "Bool", "default": 1},
                 {"name": "Jump", "type": "Trigger"},
                 {"name": "VelocityY", "type": "Float"},
                 {"name": "Mode", "type": "Int", "default": 2}],
  "clips": [{"name": "Run", "length": 1, "loop": true,
             "events": [{"time": 0.75, "function": "Step", "int": 2}, {"time": 0.25, "function": "Step", "int": 1}]},
            {"name": "Jump", "length": 0.5, "events": [{"time": 0, "function": "TakeOff"}]},
            {"name": "Land", "length": 0.4, "events": [{"time": 0.2, "function": "Impact"}]}],
  "states": [{"name": "Run", "clip": "Run"}, {"name": "Jump", "clip": "Jump"},
             {"name": "Fall"}, {"name": "Land", "clip": "Land", "speed": 2}],
  "defaultState": "Run",
  "transitions": [
    {"from": "Run", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
    {"from": "Jump", "to": "Fall", "hasExitTime": true, "exitTime": 1},
    {"from": "Fall", "to": "Land", "duration": 0.2,
     "conditions": [{"parameter": "Grounded", "mode": "If"}, {"parameter": "VelocityY", "mode": "Less", "threshold": -10}]},
    {"from": "Land", "to": "Run", "hasExitTime": true, "exitTime": 1},
    {"from": "Any", "to": "Fall", "conditions": [{"parameter": "Grounded", "mode": "IfNot"}, {"parameter": "Mode", "mode": "Equals", "threshold": 2}]}
  ]}})";

class AnimatorTest : public ::testing::Test {
  protected:
    // The types are registered before the graph is parsed and before an Animator is added. The log
    // is captured because one test searches it for a refused write.
    AnimatorTest() {
        world.log().setEcho(false);
        world.log().setCapture(true);
        RegisterAnimTypes(world.types());
        graph = std::dynamic_pointer_cast<AnimatorController>(
            world.resources().Parse(json::parse(kGraph), "test", "Graph"));
        Object* body = world.CreateObject("Body");
        // The body stays inactive while the component is added, so the animator already has its
        // controller when it is activated.
        body->SetActive(false);
        animator = body->AddComponent<Animator>();
        animator->controller = graph;
        body->SetActive(true);
        // The integer of the event goes into the recorded name, which lets the tests tell the two
        // Step events of one clip apart.
        animator->AddEventListener("Step", [this](const AnimationEvent& e) {
            events.push_back("Step" + std::to_string(e.intParameter));
        });
        animator->AddEventListener("TakeOff",
                                   [this](const AnimationEvent&) { events.push_back("TakeOff"); });
        animator->AddEventListener("Impact",
                                   [this](const AnimationEvent&) { events.push_back("Impact"); });
    }

    // Frames of 0.05 s (the animation stage runs once per frame).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.05f);
    }

    World world;
    std::shared_ptr<AnimatorController> graph;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ParametersByNameAndKind) {
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_EQ(animator->GetInteger("Mode"), 2);
    animator->SetFloat("VelocityY", -3.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("VelocityY"), -3.5f);
    // Unknown to the graph: made by the first write.
    EXPECT_FALSE(animator->HasParameter("SpeedX"));
    // No declaration is needed for a new name: the write creates the parameter, and the read below
    // finds it as a Float.
    animator->SetFloat("SpeedX", 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("SpeedX"), 0.5f);
    // The wrong kind is refused.
    animator->SetFloat("Grounded", 1);
    // A refused write leaves a message in the log and the old value in place. It does not throw.
    EXPECT_TRUE(world.log().contains("parameter 'Grounded' is a Bool, not a Float"));
    EXPECT_TRUE(animator->GetBool("Grounded"));
    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->IsTriggerSet("Jump"));
    animator->ResetTrigger("Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsEveryCycleInTimeOrder) {
    Frames(40);  // two seconds of Run
    // Forty frames of 0.05 s pass the events at 0.25, 0.75, 1.25 and 1.75 s. Step1 comes first
    // although the graph lists it second.
    EXPECT_EQ(events, (std::vector<std::string>{"Step1", "Step2", "Step1", "Step2"}));
    EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, TriggerTransitionConsumesTheTriggerAndExitTimeMovesOn) {
    // One frame in Run first, so the jump starts from a running state. At 0.05 s no Step event is
    // due yet, which keeps the event list empty.
    Frames(1);
    animator->SetTrigger("Jump");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    // Taking the transition clears the trigger. Were it left set, the next return to Run would
    // jump again.
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    // The event at time 0 fires on entry.
    EXPECT_EQ(events, (std::vector<std::string>{"TakeOff"}));
    Frames(10);  // the half-second clip ends
    // Exit time 1 means the whole clip: 10 frames of 0.05 s are its 0.5 s. The graph then rests in
    // Fall, because VelocityY is still 0 and Land needs it below -10.
    EXPECT_EQ(animator->currentStateName(), "Fall");
}

TEST_F(AnimatorTest, CrossFadeWeighsBothStatesThenSettles) {
    std::vector<float> runWeights, landWeights;
    animator->SetClipSampler("Land", [&](float, float w) { landWeights.push_back(w); });
    // Mode still has its default of 2, so both conditions of the Any transition hold. It has no
    // duration, so one frame is enough to arrive in Fall.
    animator->SetBool("Grounded", false);  // Any -> Fall
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Fall");
    // Setting Grounded again meets one condition of Fall to Land and also stops the Any transition
    // from pulling the graph back to Fall.
    animator->SetBool("Grounded", true);
    animator->SetFloat("VelocityY", -12.1f);
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->nextStateName(), "Land");
    Frames(3);  // the rest of the 0.2 s fade
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Land");
    // An assertion, not an expectation, since the lines below index into the list.
    ASSERT_GE(landWeights.size(), 4u);
    // The frame that starts the fade already counts towards it: 0.05 of 0.2 s gives 0.25, and the
    // third frame gives 0.75.
    EXPECT_NEAR(landWeights[0], 0.25f, 1e-4f);
    EXPECT_NEAR(landWeights[2], 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(landWeights.back(), 1);
    // Land plays at double speed: its 0.2 s event came during the fade, it ends after 0.2 s.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Impact"), 1);
    // The clip of Land is over when the fade ends, since 0.2 s at speed 2 covers its 0.4 s. The
    // exit to Run is still taken only on the following frame.
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, RebindReturnsToTheDefaults) {
    animator->SetBool("Grounded", false);
    // With Mode at 5 the Any transition cannot fire, so the trigger leads the graph from Run to
    // Jump and Rebind has a state to undo.
    animator->SetInteger("Mode", 5);
    animator->SetTrigger("Jump");
    Frames(3);
    animator->Rebind();
    EXPECT_TRUE(animator->GetBool("Grounded"));
    EXPECT_EQ(animator->GetInteger("Mode"), 2);
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorIsNotEvaluated) {
    Frames(1);
    const float t = animator->stateTime();
    animator->setEnabled(false);
    Frames(10);
    EXPECT_FLOAT_EQ(animator->stateTime(), t);
    animator->setEnabled(true);
    Frames(1);
    // The ten disabled frames are not caught up: after enabling, the state goes on from t by a
    // single frame.
    EXPECT_NEAR(animator->stateTime(), t + 0.05f, 1e-5f);
    // Disabling and enabling must leave the animator registered once; a second entry would
    // evaluate it twice per frame.
    EXPECT_EQ(world.Get<AnimatorSystem>()->count(), 1u);
}

TEST_F(AnimatorTest, ContentMistakeIsALoadError) {
    json bad = json::parse(kGraph);
    // The misspelled key is the point of the test: an unknown field must throw, since ignoring it
    // would leave a transition without its conditions.
    bad["fields"]["transitions"][0]["condtions"] = json::array();
    EXPECT_THROW(world.resources().Parse(bad, "bad", "Bad"), ContentError);
    // Parsed afresh, so that the unknown mode is the only mistake in this graph.
    json badMode = json::parse(kGraph);
    badMode["fields"]["transitions"][0]["conditions"][0]["mode"] = "Sometimes";
    EXPECT_THROW(world.resources().Parse(badMode, "bad", "Bad"), ContentError);
}

}  // namespace
}  // namespace eng::test
