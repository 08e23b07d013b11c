// The game flow: first frame, the state transitions and the map rebuild.
#include <gtest/gtest.h>

#include "flow/map.h"
#include "game_fixture.h"
#include "services/ks_data_manager.h"
#include "services/ks_manager.h"

namespace {
// The kit keeps this count in the same saved data, and it reads as 0 until a first game is
// reported.
int GameCount(GameFixture& f) {
    return f.data->GetInt("KS_PLAYER_GAME_COUNT", 0);
}
}  // namespace

TEST(GameFlow, FirstFrameReportsTheStartThenBuildsTheMap) {
    GameFixture f;
    f.BuildScene();
    // Starts at -1 so that a listener that never ran can be told from one that ran and found no
    // map, which gives 0.
    int mapsWhenStarted = -1;
    f.game->onStateChange.AddListener([&](Game::States s) {
        if (s == Game::States::Playing) mapsWhenStarted = f.game->map() ? 1 : 0;
    });
    f.Frames(1);
    EXPECT_EQ(f.game->state(), Game::States::Playing);
    EXPECT_EQ(mapsWhenStarted, 0);  // the start came before the map
    ASSERT_NE(f.game->map(), nullptr);
    EXPECT_EQ(f.game->map()->gameObject().parent(), &f.game->gameObject());
    EXPECT_EQ(GameCount(f), 1);
    EXPECT_TRUE(f.inGame->gameObject().activeSelf());
    EXPECT_FALSE(f.home->gameObject().activeSelf());
}

// Home is only a passing state: setState raises the reset within the call, and the next frame
// moves on to Playing without any input.
TEST(GameFlow, HomeRebuildsOnceAndPlaysAgainNextFrame) {
    GameFixture f;
    f.BuildScene();
    f.Frames(1);
    int resets = 0;
    f.game->onReset.AddListener([&] { ++resets; });
    f.game->setState(Game::States::Home);
    f.game->setState(Game::States::Home);  // same state: nothing
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(f.home->gameObject().activeSelf());
    f.Frames(1);
    EXPECT_EQ(f.game->state(), Game::States::Playing);
    // The level was left without an end report: the kit keeps the open one.
    EXPECT_EQ(GameCount(f), 1);
}

// The listener is added after the first frame, so the change to Playing is not counted. The first
// Lose makes the one change. The second Lose and the Win find a state other than Playing and do
// nothing, so the level counts as played once and never as won.
TEST(GameFlow, LoseAndWinOnlyFromPlaying) {
    GameFixture f;
    f.BuildScene();
    f.Frames(1);
    int changes = 0;
    f.game->onStateChange.AddListener([&](Game::States) { ++changes; });
    f.game->Lose();
    f.game->Lose();  // already lost
    f.game->Win();   // not playing
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.game->state(), Game::States::Lose);
    EXPECT_TRUE(f.lose->gameObject().activeSelf());
    EXPECT_EQ(f.data->GetInt("LEVEL_PLAYED", 0), 1);
    EXPECT_EQ(f.data->GetInt("LEVEL_WON", 0), 0);
}

// Win raises the level from 1 to 2 and forgets the map at once, but builds nothing yet. The next
// Reset has no remembered map to reuse, so it picks one for the new level.
TEST(GameFlow, WinRaisesTheLevelAndClearsTheRememberedMap) {
    GameFixture f;
    f.BuildScene();
    f.Frames(1);
    auto first = f.resources->mapLast;
    ASSERT_TRUE(first);
    f.game->Win();
    EXPECT_EQ(f.data->GetLevel(), 2);
    EXPECT_EQ(f.resources->mapLast, nullptr);
    EXPECT_TRUE(f.win->gameObject().activeSelf());
    EXPECT_EQ(f.data->GetInt("LEVEL_WON", 0), 1);
    f.game->Reset();
    ASSERT_TRUE(f.resources->mapLast);
    EXPECT_NE(f.resources->mapLast, first);  // the map of level 2
}

// Called before any frame, Reset has no old map to take down and builds one straight away. The
// first frame then builds again, and a child count of 1 shows that the earlier map did not stay
// behind under Game.
TEST(GameFlow, ResetWithoutAMapOnlyBuilds) {
    GameFixture f;
    f.BuildScene();
    EXPECT_EQ(f.game->map(), nullptr);
    f.game->Reset();
    EXPECT_NE(f.game->map(), nullptr);
    f.Frames(2);
    EXPECT_EQ(f.game->gameObject().childCount(), 1u);  // the first frame's rebuild replaced it
}

TEST(GameFlow, SecondGameDestroysItselfAndLeavesTheSlot) {
    GameFixture f;
    f.BuildScene();
    // The extra component removes itself but its object stays, which is why Find still returns
    // Game2 below. This pointer must not be used once the frame has run.
    Game* second = f.world->CreateObject("Game2")->AddComponent<Game>();
    f.Frames(1);
    EXPECT_EQ(Game::instance(*f.world), f.game);
    EXPECT_EQ(KSBehaviour::game(*f.world), f.game);
    EXPECT_EQ(f.world->Find("Game2")->GetComponent<Game>(), nullptr);
    (void)second;
}

TEST(GameFlow, TestBuildLogsOnlyInDevelopmentBuilds) {
    // The flag is both the kind of build and the expected answer: the line must be in the log when
    // it is true and absent when it is false.
    for (bool dev : {false, true}) {
        GameFixture f(dev);
        f.world->log().clearCaptured();
        f.world->CreateObject("Marker")->AddComponent<Shortcut>()->DebugLog("hello from the game");
        EXPECT_EQ(f.world->log().contains("hello from the game"), dev);
    }
}
