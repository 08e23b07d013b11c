// Ring races: which passes win, what a win pays and stores, and that an
// attempt ends once, through the rings' own trigger volumes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "combat/drops/dropable.h"
#include "events_world.h"

namespace events_test {
namespace {

using States = GameFlow::States;

class RaceTest : public EventsWorld {
  protected:
    // A race of three middle rings that drops four nuts, its wins counted.
    RaceChallenge* AddCountedRace(const std::string& id) {
        RaceChallenge* race = AddRace(id, 3, 30, 4);
        EXPECT_EQ(race->RewardNutQuantity(), 4);
        race->OnSuccesfullyEndChallenge.AddListener([this] { ++wins; });
        return race;
    }
    bool Stored(const std::string& id) { return data->GetBool("RACE" + id, false); }
    // Pieces dropped so far: alive, or gone into the drone.
    static std::int64_t Dropped() { return Dropable::LiveCount() + Dropable::ArrivedCount(); }
    int wins = 0;
};

TEST_F(RaceTest, EveryRingInAnyOrderThenTheEndWinsAndSkippingOneFails) {
    struct Case {
        const char* id;
        std::vector<const char*> rings;
        bool won;
    };
    const Case cases[] = {
        {"InOrder", {"Start", "Ring1", "Ring2", "Ring3", "End"}, true},
        {"AnyOrder", {"Start", "Ring3", "Ring1", "Ring2", "End"}, true},
        {"Skipped", {"Start", "Ring1", "Ring3", "End"}, false},
        {"NoStart", {"Ring1", "Ring2", "Ring3", "End"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        wins = 0;
        RaceChallenge* race = AddCountedRace(c.id);
        EXPECT_TRUE(Shown(*race, "Start"));
        EXPECT_FALSE(Shown(*race, "Ring1"));
        const std::int64_t before = Dropped();
        for (const char* r : c.rings) {
            FlyTo(*race, r);
            if (std::string(r) == "Start") {
                EXPECT_TRUE(race->IsRunning());
                EXPECT_TRUE(timerLabel->isTimerOn);
                EXPECT_TRUE(Shown(*race, "Ring1") && Shown(*race, "End"));
            }
            FlyTo(*race, "");
        }
        level.Frames(20);
        EXPECT_FALSE(race->IsRunning());
        EXPECT_FALSE(timerLabel->isTimerOn);
        EXPECT_EQ(Stored(c.id), c.won);
        EXPECT_EQ(wins, c.won ? 1 : 0);
        EXPECT_EQ(Dropped() - before, c.won ? 4 : 0);
        if (!c.won && std::string(c.rings[0]) == "Start") {
            // Ready for another attempt: only the start ring shows.
            EXPECT_TRUE(Shown(*race, "Start"));
            for (const char* r : {"Ring1", "Ring2", "Ring3", "End"})
                EXPECT_FALSE(Shown(*race, r)) << r;
        }
    }
}

TEST_F(RaceTest, ARingCountsOncePerAttempt) {
    RaceChallenge* race = AddCountedRace("Twice");
    FlyTo(*race, "Start");
    // Through the first ring, out, and back through it while it shrinks.
    FlyTo(*race, "Ring1");
    FlyTo(*race, "");
    FlyTo(*race, "Ring1");
    FlyTo(*race, "");
    EXPECT_EQ(race->currentPointCount, 2);
    FlyThrough(*race, {"Ring2", "End"});
    // Five passes, but Ring3 was never flown: no win.
    EXPECT_FALSE(Stored("Twice"));
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(race->currentPointCount, 0);
}

TEST_F(RaceTest, AWonRaceIsEndedAndPaidOnceWhateverFollows) {
    RaceChallenge* race = AddCountedRace("Once");
    const std::int64_t before = Dropped();
    FlyThrough(*race, {"Start", "Ring1", "Ring2", "Ring3", "End"});
    ASSERT_EQ(wins, 1);
    // Losing, going home, or ending again by hand pays nothing more.
    level.game->setState(States::Lose);
    level.game->setState(States::Playing);
    EXPECT_FALSE(race->EndChallenge());
    level.Frames(5);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Dropped() - before, 4);
    EXPECT_EQ(race->currentPointCount, 0);
    EXPECT_TRUE(Stored("Once"));
}

TEST_F(RaceTest, TimeUpFailsAndTheNextAttemptCanWin) {
    RaceChallenge* race = AddRace("Slow", 1, 10);
    race->OnSuccesfullyEndChallenge.AddListener([this] { ++wins; });
    FlyThrough(*race, {"Start", "Ring1"});
    EXPECT_TRUE(race->IsRunning());
    level.Seconds(10.1f);
    EXPECT_FALSE(race->IsRunning());
    EXPECT_FALSE(timerLabel->isTimerOn);
    EXPECT_TRUE(Shown(*race, "Start"));
    EXPECT_FALSE(Shown(*race, "Ring1"));
    FlyThrough(*race, {"Start", "Ring1", "End"});
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(Stored("Slow"));
}

TEST_F(RaceTest, LeavingPlayEndsTheAttemptAndStopsTheCountdown) {
    RaceChallenge* race = AddRace("Left", 1);
    FlyThrough(*race, {"Start", "Ring1"});
    ASSERT_TRUE(timerLabel->isTimerOn);
    level.game->setState(States::Lose);
    EXPECT_FALSE(race->IsRunning());
    EXPECT_FALSE(race->timer()->IsRunning());
    EXPECT_FALSE(timerLabel->isTimerOn);
    EXPECT_FALSE(Stored("Left"));
}

TEST_F(RaceTest, AStartRingWaitsWhileAnotherRaceCountsDown) {
    RaceChallenge* first = AddRace("First", 1);
    RaceChallenge* second = AddRace("Second", 1);
    second->gameObject().transform().setPosition({0, 0, 20});
    FlyThrough(*first, {"Start"});
    FlyThrough(*second, {"Start"});
    EXPECT_TRUE(first->IsRunning());
    EXPECT_FALSE(second->IsRunning());
    // Not used up: it starts the second race once the first one is over.
    EXPECT_TRUE(Shown(*second, "Start"));
    FlyThrough(*first, {"Ring1", "End"});
    FlyThrough(*second, {"Start"});
    EXPECT_TRUE(second->IsRunning());
}

TEST_F(RaceTest, AWonRaceIsGoneFromTheNextLoad) {
    data->SetBool("RACEDone", true);
    RaceChallenge* race = AddRace("Done", 1);
    EXPECT_FALSE(race->gameObject().activeSelf());
}

}  // namespace
}  // namespace events_test
