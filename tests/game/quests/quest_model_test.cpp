// The quest model: what objectives count, when they and their quest
// complete, which kinds stay searched, the progress texts and the claim.
#include <gtest/gtest.h>

#include <vector>

#include "combat/damageable.h"
#include "combat/e_entity_id.h"
#include "quest_world.h"

namespace quest_test {
namespace {

// Something that dies with an entity kind, as enemies do.
class KindedTarget : public Damageable, public IEntityWithID {
    ENG_TYPE(KindedTarget, Damageable)
  public:
    // KillOne replaces this default before it deals any damage, so the kind is already in place
    // when the death is reported.
    EEntityID id = EEntityID::NONE;
    EEntityID ID() const override { return id; }
};

class QuestModel : public QuestWorld {
  protected:
    // Kills something of kind `id` (NONE: a thing without an entity kind).
    void KillOne(EEntityID id) {
        // Each call makes a new victim, so one call is one death.
        eng::Object* o = world().CreateObject("Victim");
        Damageable* d = nullptr;
        if (id == EEntityID::NONE) {
            // A plain Damageable carries no entity id, so this death reaches the listeners without
            // a kind to match.
            d = o->AddComponent<Damageable>();
        } else {
            auto* k = o->AddComponent<KindedTarget>();
            k->id = id;
            d = k;
        }
        // One life against five damage makes a single hit lethal.
        d->SetLifeMax(1);
        d->SetLife(1);
        d->TakeDamage(5);
    }
};

TEST_F(QuestModel, AKillObjectiveCountsOnlyDeathsOfItsKind) {
    auto tanks = Kill(EEntityID::EnemyTank, 3);
    auto q = NewQuest("q-tanks", {tanks});
    inventory->AddQuest(q);
    int updates = 0;
    tanks->onUpdate.AddListener([&](BaseQuestObjective&) { ++updates; });
    // Five deaths, two of them tanks. The turret, the human and the thing without a kind must
    // leave the counter at 2 of 3, one short of the target.
    for (EEntityID id : {EEntityID::EnemyTurret, EEntityID::NONE, EEntityID::EnemyTank,
                         EEntityID::EnemyHuman, EEntityID::EnemyTank})
        KillOne(id);
    EXPECT_EQ(tanks->totalKilled, 2);
    // onUpdate follows the counter, not the deaths: three of the five deaths raise nothing.
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(q->isComplete);
    // The third tank makes 3 of 3. That completes the objective, which completes its only quest,
    // and completion also takes the quest out of the active state.
    KillOne(EEntityID::EnemyTank);
    EXPECT_TRUE(tanks->isComplete);
    EXPECT_TRUE(q->isComplete);
    EXPECT_FALSE(q->isActive);
}

TEST_F(QuestModel, TheLastObjectiveCompletesTheQuestOnceWithItsPulsesAndFile) {
    level.AddGameAndMap();
    auto kill = Kill(EEntityID::EnemyTank, 1);
    auto pick = Pickup(PickableID::Crate, 1);
    auto q = NewQuest("q-two", {kill, pick});
    int completes = 0, anyCompletes = 0;
    q->onComplete.AddListener([&](Quest&) { ++completes; });
    // This event takes no world and is shared beyond this test. The handle is kept so that the
    // listener, which holds a reference to a local counter, can be removed before the test
    // returns.
    const auto any = Quest::onAnyQuestComplete().AddListener([&](Quest&) { ++anyCompletes; });
    inventory->AddQuest(q);
    KillOne(EEntityID::EnemyTank);
    // One objective of two is done, which neither completes the quest nor writes its file.
    EXPECT_FALSE(q->isComplete);
    EXPECT_FALSE(Exists("Quest_q-two"));
    // Drops the pulses played so far, so that the check below counts only those of the completion.
    level.haptics->Clear();
    feed().onPickup.Invoke(PickableID::Crate);
    KillOne(EEntityID::EnemyTank);  // past the target: no second completion
    Quest::onAnyQuestComplete().RemoveListener(any);
    EXPECT_TRUE(q->isComplete);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(anyCompletes, 1);
    // Written at once: a finished quest outlives a crash.
    EXPECT_NE(ReadFile("Quest_q-two").find("\"isComplete\": true"), std::string::npos);
    // The pulses are read after 0.6 seconds of world time and must be exactly three, all of medium
    // strength.
    level.Seconds(0.6f);
    EXPECT_EQ(level.haptics->played(),
              std::vector<eng::HapticPreset>(3, eng::HapticPreset::MediumImpact));
}

TEST_F(QuestModel, AStoredCounterThatReachesTheTargetCompletesAtActivation) {
    // The counter stands at 3 of 3 here and in the file below, while the file still says not
    // complete. No kill follows, so the completion has to come from adding the quest.
    auto q = NewQuest("q-stored", {Kill(EEntityID::EnemyTank, 3, 3)});
    int completes = 0;
    q->onComplete.AddListener([&](Quest&) { ++completes; });
    // As a quest file would restore it: the counter there, not yet complete.
    WriteFile("Quest_q-stored",
              R"({"isComplete": false, "isClaimed": false, "objectives": [{"$type":
              "Kestrune.ObjectiveKillIntEntityID, Stormsuit", "totalKilled": 3, "isComplete": false}]})");
    inventory->AddQuest(q);
    EXPECT_TRUE(q->isComplete);
    EXPECT_EQ(completes, 1);
}

TEST_F(QuestModel, PickupSearchesStayBalanced) {
    struct Case {
        const char* name;
        int picked;     // the stored counter of a 2-pickup objective
        bool complete;  // stored as complete already
        // How many searches for the kind are open once the quest has been added.
        int searchedAfterActivation;
        // The counter is not capped: a stored 2 and one more pickup make 3, though the target is
        // 2.
        int countAfterOnePickup;
    } cases[] = {
        {"fresh", 0, false, 1, 1},
        // Completes as it activates: the search it opened is closed again.
        {"reaches its target when activated", 2, false, 0, 3},
        // Complete already: opens no search, yet counts on past its target.
        {"complete already", 2, true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pick = Pickup(PickableID::Barrel, 2);
        // The cases share one folder and one inventory, so each needs its own guid: q-n0, q-n2 and
        // q-c2. With a shared guid, a case could read the file of the one before it.
        auto q = NewQuest(std::string("q-") + (c.complete ? "c" : "n") + std::to_string(c.picked),
                          {pick});
        // The objective made above starts at 0, so a stored 2 can only come from this file. It has
        // to exist before AddQuest, which is where the stored state is taken up.
        WriteFile("Quest_" + q->guid,
                  nlohmann::json{{"isComplete", c.complete},
                                 {"objectives",
                                  {{{"$type", "Kestrune.ObjectivePickup, Stormsuit"},
                                    {"_totalPickedUp", c.picked},
                                    {"isComplete", c.complete}}}}}
                      .dump());
        inventory->AddQuest(q);
        EXPECT_EQ(Searches(PickableID::Barrel), c.searchedAfterActivation);
        feed().onPickup.Invoke(PickableID::Barrel);
        EXPECT_EQ(pick->_totalPickedUp, c.countAfterOnePickup);
        // However it went, nothing is left searched once the objective is done.
        feed().onPickup.Invoke(PickableID::Barrel);
        // In the first case the second pickup takes the counter from 1 to 2 and closes the search.
        // In the other two the count was 0 already, and pickups past the target must not change
        // it.
        EXPECT_EQ(Searches(PickableID::Barrel), 0);
    }
}

TEST_F(QuestModel, TwoPickupsOfOneKindEachCountAndTheKindStaysSearchedForTheOther) {
    auto one = Pickup(PickableID::Crate, 1);
    auto two = Pickup(PickableID::Crate, 2);
    inventory->AddQuest(NewQuest("q-one", {one}));
    inventory->AddQuest(NewQuest("q-two", {two}));
    // Searches add up by kind: each open objective holds one of its own.
    EXPECT_EQ(Searches(PickableID::Crate), 2);
    feed().onPickup.Invoke(PickableID::Crate);
    // An ammo box is nobody's target here, so both counters must stay at 1.
    feed().onPickup.Invoke(PickableID::AmmoBox);
    EXPECT_EQ(one->_totalPickedUp, 1);
    EXPECT_EQ(two->_totalPickedUp, 1);
    EXPECT_TRUE(one->isComplete);
    // The first objective reached 1 of 1 and gave up its own search. The second stands at 1 of 2,
    // so the count falls from 2 to 1 and the kind remains searched.
    EXPECT_TRUE(ManagerPickables::IsIDSearched(world(), PickableID::Crate));
    EXPECT_EQ(Searches(PickableID::Crate), 1);
}

TEST_F(QuestModel, AQuestWithoutObjectivesNeverCompletes) {
    auto q = NewQuest("q-empty", {});
    inventory->AddQuest(q);
    // Asking for the check directly must not complete it either. "All objectives are complete"
    // holds trivially for an empty list, so the empty case has to be ruled out on its own.
    q->VerifyIsComplete();
    EXPECT_FALSE(q->isComplete);
    EXPECT_TRUE(q->isActive);
}

TEST_F(QuestModel, ProgressTexts) {
    // The target alone decides the plural: above 1, a plain s is added to the name whatever the
    // counter says. Hence "AmmoBoxs", and a lone "s" where the name is empty.
    struct Case {
        std::shared_ptr<BaseQuestObjective> objective;
        const char* text;
    } cases[] = {
        {Kill(EEntityID::EnemyTank, 3, 2), "Kill Tanks 2/3"},
        {Kill(EEntityID::EnemyTank, 1), "Kill Tank 0/1"},
        {Kill(EEntityID::EnemyTank, 3, 5), "Kill Tanks 5/3"},  // not capped
        {Kill(EEntityID::NONE, 2), "Kill s 0/2"},              // no name for it
        {Pickup(PickableID::Crate, 4, 1), "Pickup Crates 1/4"},
        {Pickup(PickableID::AmmoBox, 2), "Pickup AmmoBoxs 0/2"},
        {Pickup(PickableID::Barrel, 1, 1), "Pickup Barrel 1/1"},
    };
    for (const Case& c : cases) {
        // The objective is bound straight to the world, since its text needs neither a quest nor
        // an activation.
        c.objective->Bind(&world());
        EXPECT_EQ(c.objective->GetObjectiveProgressionText(), c.text);
    }
}

TEST_F(QuestModel, OnlyACompleteUnclaimedQuestPays) {
    struct Case {
        const char* name;
        bool complete, claimed;
        int paid;
    } cases[] = {
        {"in progress", false, false, 0},
        {"complete", true, false, 25},
        {"claimed already", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto q =
            NewQuest(std::string("q-pay-") + (c.complete ? "c" : "n") + (c.claimed ? "c" : "n"),
                     {Kill(EEntityID::EnemyTank, 1)}, 25);
        inventory->AddQuest(q);
        // The flags are forced only after the quest has been added, so each state is reached
        // without a kill and the adding itself does not see it.
        q->isComplete = c.complete;
        q->isClaimed = c.claimed;
        // The cases share one purse, so the 25 paid in the second is still there in the third.
        // Only the difference is compared.
        const int before = data->GetCurrencySoftCount();
        int claims = 0;
        q->onClaimReward.AddListener([&](Quest&) { ++claims; });
        q->GetRewards();
        q->GetRewards();  // a second press pays nothing more
        EXPECT_EQ(data->GetCurrencySoftCount() - before, c.paid);
        EXPECT_EQ(claims, c.paid ? 1 : 0);
        // A refused claim must not mark the quest: the one in progress stays unclaimed and can
        // still pay later.
        EXPECT_EQ(q->isClaimed, c.claimed || c.complete);
    }
}

TEST_F(QuestModel, AClaimWritesTheClaimedQuestAndItIsNeverActiveAgain) {
    auto q = NewQuest("q-claim", {Kill(EEntityID::EnemyTank, 1)}, 40);
    inventory->AddQuest(q);
    KillOne(EEntityID::EnemyTank);
    q->GetRewards();
    // The rig starts the purse at 0, so the whole balance is this reward.
    EXPECT_EQ(data->GetCurrencySoftCount(), 40);
    EXPECT_NE(ReadFile("Quest_q-claim").find("\"isClaimed\": true"), std::string::npos);
    // Even a direct call is refused once the quest has been claimed, and the condition gives the
    // same answer.
    q->Activate();
    EXPECT_FALSE(q->isActive);
    EXPECT_FALSE(q->IsValidConditionToActivate());
}

}  // namespace
}  // namespace quest_test
