// Quest givers and the quest screens: the order of the offers and the
// indicator, the giver's panel, the window's cards with their coloured lines
// and the claim overlay.
#include <gtest/gtest.h>

#include <algorithm>

#include "interaction/quests/quest_giver.h"
#include "interaction/quests/ui_quest_giver.h"
#include "physics/sphere_collider.h"
#include "quest_world.h"
#include "quests/screens/ui_quest.h"
#include "quests/screens/ui_quest_objective.h"
#include "quests/screens/ui_window_quest.h"
#include "resources/resources.h"

namespace quest_test {
namespace {

TEST(QuestObjectiveLine, ColorizeHTML) {
    struct Case {
        // Red, green, blue and alpha from 0 to 1. Each is clamped, scaled to 255, rounded and
        // written as two hex digits: 0.5 gives 127.5, so 128 or 80, and 0.1 gives 25.5, so 26 or
        // 1A. Alpha comes last and is kept even at 0.
        glm::vec4 color;
        const char* out;
    } cases[] = {
        {{0, 1, 0, 1}, "<color=#00FF00FF>Kill Tanks 1/3</color>"},
        {{1.5f, -1, 0.5f, 1}, "<color=#FF0080FF>Kill Tanks 1/3</color>"},  // clamped, rounded
        {{0.1f, 0.2f, 0.3f, 0}, "<color=#1A334D00>Kill Tanks 1/3</color>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIQuestObjective::ColorizeHTML("Kill Tanks 1/3", c.color), c.out);
    // The overload for text puts the digits in as they stand and adds only the number sign.
    EXPECT_EQ(UIQuestObjective::ColorizeHTML("x", std::string("12AB34CD")),
              "<color=#12AB34CD>x</color>");
}

// A giver with its indicator as a child, and two bodies to walk into it. Offers are seen from
// outside, through the near event, whose quest guids are logged in order in `offered`.
class QuestScreens : public QuestWorld {
  protected:
    QuestScreens() {
        eng::Object* o = world().CreateObject("Giver");
        indicator = world().CreateObject("Indicator", o);
        giver = o->AddComponent<QuestGiver>();
        giver->_questIndicator = eng::RefOf(indicator);
        eng::Object* p = world().CreateObject("PlayerBody");
        // The two bodies differ in their tag alone, which is what the giver has to tell them apart
        // by.
        p->setTag("Player");
        playerBody = p->AddComponent<eng::SphereCollider>();
        eng::Object* e = world().CreateObject("EnemyBody");
        e->setTag("Enemy");
        enemyBody = e->AddComponent<eng::SphereCollider>();
        QuestGiver::OnNearQuestGiver(world()).AddListener(
            [this](Quest& q) { offered.push_back(q.guid); });
    }
    // The giver's quests, before its first frame.
    void GiveQuests(std::vector<std::shared_ptr<Quest>> quests) {
        giver->quests = std::move(quests);
        // In this frame the giver settles on its first offer and shows or hides the indicator, so
        // the list has to be complete by now.
        level.Frames(1);
    }
    // Calls the trigger handlers directly, with no physics step. The exit makes the next visit a
    // new arrival.
    void Visit(eng::Collider& body) {
        giver->OnTriggerEnter(body);
        giver->OnTriggerExit(body);
    }

    eng::Object* indicator = nullptr;
    QuestGiver* giver = nullptr;
    eng::SphereCollider* playerBody = nullptr;
    eng::SphereCollider* enemyBody = nullptr;
    std::vector<std::string> offered;
};

TEST_F(QuestScreens, AGiverOffersItsQuestsInOrderOnePerVisit) {
    auto a = NewQuest("q-a", {Kill(EEntityID::EnemyTank, 1)});
    auto b = NewQuest("q-b", {Kill(EEntityID::EnemyTank, 1)});
    auto c = NewQuest("q-c", {Kill(EEntityID::EnemyTank, 1)});
    GiveQuests({a, b, c});
    EXPECT_TRUE(giver->indicatorShown());
    Visit(*enemyBody);
    EXPECT_TRUE(offered.empty());
    for (auto& q : {a, b, c}) {
        // Two visits without accepting bring the same offer twice: visiting alone does not move
        // the giver on.
        Visit(*playerBody);
        Visit(*playerBody);
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_EQ(offered[0], q->guid);
        EXPECT_EQ(offered[1], q->guid);
        offered.clear();
        // Taking the quest is what moves the giver on, so the next pass expects the next guid.
        inventory->AddQuest(q);
    }
    // After the third quest the giver has no current one, and the indicator is gone without
    // another visit or frame.
    EXPECT_EQ(giver->currentQuest(), nullptr);
    EXPECT_FALSE(giver->indicatorShown());
    Visit(*playerBody);
    EXPECT_TRUE(offered.empty());
    // Its listener left the last quest: a later activation moves nothing.
    EXPECT_EQ(c->onActivate.listenerCount(), 0u);
}

TEST_F(QuestScreens, QuestsTakenElsewhereAreSkipped) {
    auto a = NewQuest("q-a", {Kill(EEntityID::EnemyTank, 1)});
    auto b = NewQuest("q-b", {Kill(EEntityID::EnemyTank, 1)});
    // Taken before the giver's first frame, so the giver has to step over it when it makes its
    // first choice.
    inventory->AddQuest(a);
    GiveQuests({a, b});
    EXPECT_EQ(giver->currentQuest(), b.get());
    // Taken and finished without the giver: the next visit offers nothing.
    inventory->AddQuest(b);
    // Both quests ask for one tank, so this single kill finishes both and leaves nothing to offer.
    feed().onKill.Invoke(EEntityID::EnemyTank);
    Visit(*playerBody);
    EXPECT_TRUE(offered.empty());
    EXPECT_FALSE(giver->indicatorShown());
}

TEST_F(QuestScreens, AGiverWithNothingToOfferShowsNoIndicator) {
    auto a = NewQuest("q-a", {Kill(EEntityID::EnemyTank, 1)});
    inventory->AddQuest(a);
    GiveQuests({a});
    EXPECT_FALSE(giver->indicatorShown());
    Visit(*playerBody);
    EXPECT_TRUE(offered.empty());
}

TEST_F(QuestScreens, TheIndicatorTiltsEveryFewSecondsAndStopsUpright) {
    auto a = NewQuest("q-a", {Kill(EEntityID::EnemyTank, 1)});
    GiveQuests({a});
    // Euler angles may come back between 0 and 360, so a lean of -10 can read as 350. Values above
    // 180 are brought back below zero to give a signed tilt.
    auto tilt = [&] {
        float z = indicator->transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    };
    // Just before the first tilt is due, the indicator still stands upright.
    level.Seconds(1.9f);
    EXPECT_NEAR(tilt(), 0, 0.01f);
    float most = 0;
    // Looks at each frame and keeps the lowest angle, so the peak is caught wherever it falls.
    // Starting from 0, this can only follow a lean to the negative side.
    for (int i = 0; i < 20; ++i) {
        level.Frames(1);
        most = std::min(most, tilt());
    }
    EXPECT_NEAR(most, QuestGiver::kIndicatorTilt, 1);
    // Taking the only quest must hide the indicator and also set its rotation back, or it could be
    // left leaning.
    inventory->AddQuest(a);
    EXPECT_FALSE(giver->indicatorShown());
    EXPECT_NEAR(tilt(), 0, 0.01f);
}

class QuestPanels : public QuestWorld {
  protected:
    QuestPanels() {
        auto tmpl = world().resources().LoadTemplate("UI/QuestScreens");
        EXPECT_TRUE(tmpl);
        world().Instantiate(*tmpl);
        level.Frames(1);
        // Either lookup could find nothing, so each test asserts the pointers it uses before it
        // follows them.
        panel = UIQuestGiver::Instance(world());
        window = UIWindowQuest::Find(world());
    }
    UIQuestGiver* panel = nullptr;
    UIWindowQuest* window = nullptr;
};

TEST_F(QuestPanels, ThePanelShowsTheOfferAndAcceptingTakesIt) {
    ASSERT_TRUE(panel && window);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    struct Case {
        // With -1 NewQuest leaves the reward out altogether, and the label must then be empty
        // rather than show a number.
        int nuts;  // negative: no Nuts reward
        const char* reward;
    } cases[] = {{30, "30"}, {-1, ""}};
    for (const Case& c : cases) {
        auto q =
            NewQuest("q-offer" + std::to_string(c.nuts), {Kill(EEntityID::EnemyTank, 1)}, c.nuts);
        q->Description = "Destroy the tank.";
        // The event is raised by hand with no giver in the world: it is all the panel needs to
        // open and fill itself.
        QuestGiver::OnNearQuestGiver(world()).Invoke(*q);
        EXPECT_TRUE(panel->IsOpen());
        EXPECT_EQ(panel->_tGoal->text, "Destroy the tank.");
        EXPECT_EQ(panel->_tReward->text, c.reward);
        panel->_bAccept->onClick.Invoke();
        panel->_bAccept->onClick.Invoke();  // during the shrink: nothing more
        EXPECT_TRUE(inventory->Contains(*q));
        EXPECT_TRUE(q->isActive);
        // Accepting starts the shrink, and the object is switched off only when that has ended,
        // which 0.3 seconds covers.
        level.Seconds(0.3f);
        EXPECT_FALSE(panel->gameObject().activeSelf());
    }
    // Four presses over two offers leave two quests, so the second press added none.
    EXPECT_EQ(inventory->quests().size(), 2u);
}

TEST_F(QuestPanels, LeavingTheGiverClosesThePanel) {
    ASSERT_TRUE(panel);
    auto q = NewQuest("q-offer", {Kill(EEntityID::EnemyTank, 1)});
    QuestGiver::OnNearQuestGiver(world()).Invoke(*q);
    // Walking away closes the panel as accepting does, but must leave the inventory untouched.
    QuestGiver::OnFarFromQuestGiver(world()).Invoke();
    level.Seconds(0.3f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_FALSE(inventory->Contains(*q));
}

TEST_F(QuestPanels, TheWindowCardsClaimableQuestsAndClaimingRemovesTheCard) {
    ASSERT_TRUE(window);
    // One quest for each state: in progress, complete but unclaimed, and claimed. Each asks for a
    // different enemy kind, so a kill finishes exactly one of them.
    auto active = NewQuest("q-active", {Kill(EEntityID::EnemyTank, 1)}, 15);
    auto done = NewQuest("q-done", {Kill(EEntityID::EnemyTurret, 1)});
    auto claimed = NewQuest("q-claimed", {Kill(EEntityID::EnemyHuman, 1)});
    for (auto& q : {active, done, claimed}) inventory->AddQuest(q);
    feed().onKill.Invoke(EEntityID::EnemyTurret);
    feed().onKill.Invoke(EEntityID::EnemyHuman);
    // Claimed before the window opens, so it must not get a card at all.
    claimed->GetRewards();
    window->Open(true);
    level.Frames(2);
    auto cards = window->Cards();
    ASSERT_EQ(cards.size(), 2u);
    // A quest completed before the window first opened still gets its card.
    EXPECT_EQ(cards[0]->quest(), active.get());
    EXPECT_FALSE(cards[0]->claimOverlayShown());
    EXPECT_EQ(cards[1]->quest(), done.get());
    EXPECT_TRUE(cards[1]->claimOverlayShown());

    // The same line is read before and after the kill, which shows that an existing card follows
    // its objective without the window being opened again.
    auto* line = cards[0]->gameObject().GetComponentInChildren<UIQuestObjective>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->_textProgression->text,
              UIQuestObjective::ColorizeHTML("Kill Tank 0/1", line->colorDefault));
    // Takes the line from 0/1 to 1/1. The overlay and the completed colour must be there at once,
    // with no frame in between.
    feed().onKill.Invoke(EEntityID::EnemyTank);
    EXPECT_TRUE(cards[0]->claimOverlayShown());
    EXPECT_EQ(line->_textProgression->text,
              UIQuestObjective::ColorizeHTML("Kill Tank 1/1", line->colorCompleted));

    const int before = data->GetCurrencySoftCount();
    cards[0]->_btnClaim->onClick.Invoke();
    // The cards are counted after a frame, which gives the claimed one time to go.
    level.Frames(1);
    EXPECT_EQ(data->GetCurrencySoftCount(), before + 15);
    ASSERT_EQ(window->Cards().size(), 1u);
    EXPECT_EQ(window->Cards()[0]->quest(), done.get());
    // Calls the handler directly, as if the claimed quest had just been added. It must be turned
    // away by its state, for its card is already gone.
    window->OnQuestAddedInInventory(*active);  // never carded again
    EXPECT_EQ(window->Cards().size(), 1u);
    // Accepted later: carded at once.
    auto later = NewQuest("q-later", {Pickup(PickableID::Crate, 2)});
    // The window is still open with one card left, so this one makes two.
    inventory->AddQuest(later);
    EXPECT_EQ(window->Cards().size(), 2u);
}

TEST_F(QuestPanels, AnEmptyWindowSaysHowToGetAQuestUntilOneIsCarded) {
    ASSERT_TRUE(window);
    eng::Object* hint = window->_emptyHint.get();
    ASSERT_TRUE(hint);
    window->Open(true);
    level.Frames(2);
    // No quest has been added yet, so there is no card and the hint shows.
    EXPECT_TRUE(hint->activeSelf());
    auto q = NewQuest("q-first", {Kill(EEntityID::EnemyTank, 1)}, 10);
    inventory->AddQuest(q);
    level.Frames(1);
    EXPECT_FALSE(hint->activeSelf());
    // The kill has to come before the press, since only a complete quest can be claimed. Claiming
    // then removes the only card, and the hint must come back.
    feed().onKill.Invoke(EEntityID::EnemyTank);
    window->Cards()[0]->_btnClaim->onClick.Invoke();
    level.Frames(2);
    EXPECT_TRUE(hint->activeSelf());
}

}  // namespace
}  // namespace quest_test
