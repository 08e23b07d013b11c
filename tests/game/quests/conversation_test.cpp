// Characters and their talks: the bubbles in turn, the answers each offers,
// the typing, the offers taken once, and the zone that starts and ends it all.
#include <gtest/gtest.h>

#include "ads/house_ads_provider.h"
#include "interaction/people/bubble.h"
#include "interaction/people/conversation.h"
#include "interaction/people/conversation_manager.h"
#include "interaction/people/people.h"
#include "physics/sphere_collider.h"
#include "quest_world.h"
#include "resources/resources.h"
#include "ui/rich_text.h"

namespace quest_test {
namespace {

// Counts the two hooks a talk calls on its character. ActionEnd only counts, so taking an offer
// has no other effect through this hook, while OnCloseConversation passes on to People so the
// normal closing still runs.
class CountingPeople : public People {
    ENG_TYPE(CountingPeople, People)
  public:
    int actions = 0, closes = 0;
    void ActionEnd() override { ++actions; }
    void OnCloseConversation() override {
        ++closes;
        People::OnCloseConversation();
    }
};

// One bubble of a test talk. An empty yes or no text means that answer gets no button. yesAction
// turns the yes into an offer, shown on YesFree, and yesReward together with it moves the offer to
// YesReward, which plays a video first.
struct BubbleSpec {
    std::string text;
    std::string yes, no;
    bool yesAction = false, yesReward = false;
    float timePerLetter = 0.005f;
};

class Talks : public QuestWorld {
  protected:
    Talks() {
        manager = world().CreateObject("Conversations")->AddComponent<ConversationManager>();
        player = level.AddPlayer({0, 0, 0});
        playerBody = player->gameObject().GetComponent<eng::Collider>();
    }

    // A talk template laid out as the content's are.
    std::shared_ptr<eng::Object> Talk(const std::vector<BubbleSpec>& specs) {
        nlohmann::json bubbles = nlohmann::json::array(), refs = nlohmann::json::array();
        for (size_t i = 0; i < specs.size(); ++i) {
            const BubbleSpec& b = specs[i];
            const std::string name = "B" + std::to_string(i);
            // The reference is a path below the talk's root, so it has to match the holder and
            // child names built further down: the first spec becomes Bubbles/B0 with its text at
            // Bubbles/B0/Text.
            refs.push_back("Bubbles/" + name);
            bubbles.push_back(
                {{"name", name},
                 {"active", false},
                 {"components",
                  {{{"type", "Bubble"},
                    {"fields",
                     {{"tInfo", {{"object", "Bubbles/" + name + "/Text"}, {"component", "Text"}}},
                      {"answerYes", b.yes},
                      {"answerNo", b.no},
                      {"yesAction", b.yesAction},
                      {"yesReward", b.yesReward},
                      {"timePerLetter", b.timePerLetter}}}}}},
                 {"children",
                  {{{"name", "Text"},
                    {"components", {{{"type", "Text"}, {"fields", {{"text", b.text}}}}}}}}}});
        }
        // Buttons start inactive like the bubbles, so an answer is visible to Answers only once
        // the conversation turns it on.
        auto answer = [](const char* name) {
            return nlohmann::json{
                {"name", name},
                {"active", false},
                {"components", {{{"type", "Button"}}}},
                {"children", {{{"name", "Label"}, {"components", {{{"type", "Text"}}}}}}}};
        };
        auto button = [](const char* name) {
            return nlohmann::json{{"object", std::string("Answers/") + name},
                                  {"component", "Button"}};
        };
        auto label = [](const char* name) {
            return nlohmann::json{{"object", std::string("Answers/") + name + "/Label"},
                                  {"component", "Text"}};
        };
        nlohmann::json root = {
            {"name", "Talk"},
            {"components",
             {{{"type", "Conversation"},
               {"fields",
                {{"bubbles", refs},
                 {"bubblePos", "BubblePos"},
                 {"bYes", button("Yes")},
                 {"bYesFree", button("YesFree")},
                 {"bYesReward", button("YesReward")},
                 {"bNo", button("No")},
                 {"tYes", {label("Yes"), label("YesFree"), label("YesReward")}}}}}}},
            {"children",
             {{{"name", "BubblePos"}},
              {{"name", "Bubbles"}, {"active", false}, {"children", bubbles}},
              {{"name", "Answers"},
               {"children",
                {answer("Yes"), answer("YesFree"), answer("YesReward"), answer("No")}}}}}};
        return std::dynamic_pointer_cast<eng::Object>(
            world().resources().Parse(root, "test talk", "Talk"));
    }

    // The zone is a trigger collider 2 units from the player; the tests enter and leave it by
    // calling the trigger methods themselves rather than by walking.
    CountingPeople* Character(const std::string& name, std::shared_ptr<eng::Object> talk) {
        eng::Object* o = world().CreateObject(name);
        o->transform().setPosition({0, 0, 2});
        o->AddComponent<eng::SphereCollider>()->setIsTrigger(true);
        auto* p = o->AddComponent<CountingPeople>();
        p->conversation = std::move(talk);
        return p;
    }
    // Into the zone and the interact press.
    Conversation* StartTalk(CountingPeople& p) {
        // The order matters: entering the zone adds the listener that the press then reaches. The
        // result is null when the press started no talk.
        p.OnTriggerEnter(*playerBody);
        player->Interract();
        level.Frames(1);
        return p.currentConversation();
    }
    // Names come out in the fixed order yes, yesFree, yesReward, no, so a test can compare the
    // whole list and catch an extra button as well as a missing one.
    static std::vector<std::string> Answers(const Conversation& c) {
        std::vector<std::string> shown;
        const std::pair<const char*, eng::Button*> all[] = {{"yes", c.bYes.get()},
                                                            {"yesFree", c.bYesFree.get()},
                                                            {"yesReward", c.bYesReward.get()},
                                                            {"no", c.bNo.get()}};
        for (auto& [name, b] : all)
            if (b->gameObject().activeSelf()) shown.push_back(name);
        return shown;
    }

    ConversationManager* manager = nullptr;
    PlayerTPS* player = nullptr;
    eng::Collider* playerBody = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(Talks, EachYesShowsTheNextBubbleAndTheLastEndsTheTalk) {
    auto* p = Character(
        "Talker", Talk({{"One", "Next", "Bye"}, {"Two", "Next", ""}, {"Three", "Done", "Bye"}}));
    Conversation* c = StartTalk(*p);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->gameObject().parent(), &manager->gameObject());
    EXPECT_FALSE(p->interractable);
    EXPECT_TRUE(Answers(*c).empty());
    level.Seconds(2.05f);  // the first bubble's answers after 2 s
    EXPECT_EQ(Answers(*c), (Strings{"yes", "no"}));
    EXPECT_EQ(c->bYes->gameObject().GetComponentInChildren<eng::Text>()->text, "Next");
    // The first yes leads from One to Two and the second from Two to Three. Each time the old
    // answers must be gone one frame after the press, before the new bubble offers its own.
    for (const char* expected : {"Two", "Three"}) {
        c->bYes->onClick.Invoke();
        level.Frames(1);
        EXPECT_TRUE(Answers(*c).empty());
        ASSERT_TRUE(c->currentBubble);
        EXPECT_EQ(c->currentBubble->textToWrite(), expected);
        level.Seconds(1.05f);  // later ones after 1 s
    }
    EXPECT_EQ(Answers(*c), (Strings{"yes", "no"}));
    // Three is the last bubble, so this yes closes the talk instead of advancing it, and the
    // character hears of the close exactly once.
    c->bYes->onClick.Invoke();
    level.Frames(1);
    EXPECT_EQ(p->currentConversation(), nullptr);
    EXPECT_EQ(p->closes, 1);
    // Once per visit: still not interractable until the player comes back.
    EXPECT_FALSE(p->interractable);
}

TEST_F(Talks, AnEmptyNoHidesTheNoButton) {
    auto* p = Character("Talker", Talk({{"Only", "Ok", ""}}));
    Conversation* c = StartTalk(*p);
    level.Seconds(2.05f);
    EXPECT_EQ(Answers(*c), (Strings{"yes"}));
}

TEST_F(Talks, TypingWaitsForTheDelayAndTakesTimePerLetterTimesTheLength) {
    // 200 letters at the default 0.005 s each take 1 s to type, after a first delay of 1 s. The
    // length makes the typing slow enough to be sampled halfway.
    const std::string text(200, 'a');
    auto* p = Character("Talker", Talk({{text, "Next", ""}, {"bb", "", "Bye"}}));
    Conversation* c = StartTalk(*p);
    Bubble* first = c->currentBubble.get();
    EXPECT_FLOAT_EQ(first->delay, 1);
    EXPECT_FLOAT_EQ(first->TypingDuration(), 1);
    // StartTalk has already run one frame, so this stops just short of the 1 s delay and no letter
    // may show yet.
    level.Seconds(0.98f);
    EXPECT_EQ(first->typedCharacters(), 0);
    // About 1.48 s have passed, 0.48 of them typing: 0.48 / 0.005 is 96 letters, and a little more
    // with the frame from StartTalk. The margin of 6 absorbs the frame steps.
    level.Seconds(0.5f);
    EXPECT_NEAR(first->typedCharacters(), 100, 6);
    // Now 2.02 s in total, past the 1 s delay plus the 1 s of typing.
    level.Seconds(0.54f);
    EXPECT_TRUE(first->typingDone());
    c->bYes->onClick.Invoke();
    level.Frames(1);
    EXPECT_FLOAT_EQ(c->currentBubble->delay, Conversation::kNextBubbleDelay);
}

TEST_F(Talks, TagsStayWholeWhileTyping) {
    // The text without its tags is "Red and bold", 12 characters, which is what the typing counts.
    // At 0.1 s each that takes 1.2 s.
    const std::string text = "<color=#FF0000>Red</color> and <b>bold</b>";
    auto* p = Character("Talker", Talk({{text, "Ok", "", false, false, 0.1f}}));
    Bubble* b = StartTalk(*p)->currentBubble.get();
    EXPECT_EQ(b->totalCharacters(), 12);
    // Uses up the first bubble's delay, so the 80 frames that follow watch the typing itself from
    // its start to its end.
    level.Seconds(1);
    for (int i = 0; i < 80; ++i) {
        level.Frames(1);
        const eng::Text* t = b->tInfo.get();
        EXPECT_EQ(t->text, text);  // the tags are never cut
        const auto& chars = t->styledChars();
        // Typed characters index the styled ones, which hold no markup, so a '<' here would mean a
        // tag was being typed out as text.
        for (int k = 0; k < b->typedCharacters(); ++k) EXPECT_NE(chars[size_t(k)].cp, U'<');
    }
    EXPECT_TRUE(b->typingDone());
    EXPECT_TRUE(b->tInfo->styledChars()[0].colored);
}

TEST_F(Talks, OffersShowTheirOwnButtonAndAreTakenOnce) {
    struct Case {
        const char* name;
        bool reward;
        Strings answers;
    } cases[] = {{"free", false, {"yesFree", "no"}}, {"video", true, {"yesReward", "no"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* p = Character(k.name, Talk({{"Offer", "Take it", "No", true, k.reward}}));
        Conversation* c = StartTalk(*p);
        level.Seconds(2.05f);
        EXPECT_EQ(Answers(*c), k.answers);
        eng::Button* take = k.reward ? c->bYesReward.get() : c->bYesFree.get();
        // The second press comes with no frame in between, so the offer has to be marked as taken,
        // or the video as pending, inside the first press and not on a later update.
        take->onClick.Invoke();
        take->onClick.Invoke();
        if (k.reward) {
            // One video for the two presses; nothing taken while it plays.
            auto* house = dynamic_cast<eng::HouseAdsProvider*>(world().Get<eng::AdsProvider>());
            ASSERT_NE(house, nullptr);
            EXPECT_TRUE(c->videoPending());
            EXPECT_EQ(p->actions, 0);
            // Closed before its countdown ends: the talk stays as it was.
            EXPECT_TRUE(house->Close());
            level.Frames(2);
            EXPECT_FALSE(c->videoPending());
            EXPECT_EQ(p->actions, 0);
            EXPECT_EQ(Answers(*c), k.answers);
            EXPECT_EQ(c->currentBubble->textToWrite(), "Offer");
            // Watched to the end: the offer is taken, once.
            level.Seconds(3);  // the next video loads
            take->onClick.Invoke();
            ASSERT_TRUE(c->videoPending());
            level.Seconds(6);
            EXPECT_TRUE(house->Close());
            level.Frames(2);
            // A press after the reward must not take the offer again, which is why the count below
            // is still 1.
            take->onClick.Invoke();
            level.Frames(2);
            EXPECT_EQ(p->actions, 1);
            EXPECT_TRUE(Answers(*c).empty());
        } else {
            EXPECT_EQ(p->actions, 1);
            EXPECT_TRUE(Answers(*c).empty());
        }
        p->OnTriggerExit(*playerBody);
        level.Frames(1);
    }
}

TEST_F(Talks, ANewBubbleHidesEveryAnswer) {
    auto* p = Character("Talker", Talk({{"Offer", "Take it", "No", true}, {"Next", "", ""}}));
    Conversation* c = StartTalk(*p);
    level.Seconds(2.05f);
    ASSERT_EQ(Answers(*c), (Strings{"yesFree", "no"}));
    // Moves on without taking the offer. The check follows with no frame between, so the answers
    // must be hidden within the call itself.
    c->NextBubble();
    EXPECT_TRUE(Answers(*c).empty());
    level.Seconds(1.05f);
    EXPECT_TRUE(Answers(*c).empty());  // nothing to answer: empty texts
}

TEST_F(Talks, LeavingTheZoneEndsTheTalkAndItCanStartAgain) {
    auto* p = Character("Talker", Talk({{"One", "Next", "Bye"}, {"Two", "Next", "Bye"}}));
    Conversation* c = StartTalk(*p);
    ASSERT_TRUE(c);
    p->OnTriggerExit(*playerBody);
    level.Frames(1);
    EXPECT_EQ(p->currentConversation(), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Conversation>(), nullptr);
    EXPECT_TRUE(p->interractable);
    EXPECT_GE(p->closes, 1);
    // The second talk comes from the same template, so ending the first must leave the template
    // usable.
    EXPECT_TRUE(StartTalk(*p));
}

TEST_F(Talks, EachZoneHoldsOneListenerAndLeavingOneLeavesTheOther) {
    auto* a = Character("A", Talk({{"A", "Ok", ""}}));
    auto* b = Character("B", Talk({{"B", "Ok", ""}}));
    a->OnTriggerEnter(*playerBody);
    a->OnTriggerEnter(*playerBody);
    b->OnTriggerEnter(*playerBody);
    // A was entered twice but adds one listener, and B adds the other: two, not three.
    EXPECT_EQ(player->OnInterractEffect.listenerCount(), 2u);
    a->OnTriggerExit(*playerBody);
    EXPECT_EQ(player->OnInterractEffect.listenerCount(), 1u);
    EXPECT_TRUE(b->listening());
    player->Interract();
    level.Frames(1);
    EXPECT_TRUE(b->currentConversation());
    EXPECT_EQ(a->currentConversation(), nullptr);
    // Talking takes the listener: a second press starts nothing new.
    EXPECT_EQ(player->OnInterractEffect.listenerCount(), 0u);
}

}  // namespace
}  // namespace quest_test
