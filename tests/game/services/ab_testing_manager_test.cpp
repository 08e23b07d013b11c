// A/B samples: the list, the uniform draw, storage, forcing and the answers.
#include "services_world.h"

namespace {

// Launches the kit on a prepared configuration and store, then puts questions to its A/B manager.
// LaunchAB may run several times in one test: each call starts the kit again with its own stored
// and forced sample, so a loop over cases needs no reset in between.
class ABTestingManagerTest : public ServicesTest {
  protected:
    ABTestingManager& ab() { return *ks().abTestingManager; }
    // Version 2 with variants a and b, and optionally a sample stored earlier.
    void LaunchAB(std::string stored = "", std::string forced = "", bool dev = true) {
        Launch({.devBuild = dev,
                .config =
                    [&](KSConfig& k) {
                        k.ABVersion = 2;
                        // The stray spaces are on purpose: the list test expects them gone, so "
                        // a" must come out as "2-a" and "b " as "2-b".
                        k.ABSamples = {" a", "b "};
                        k.ABForcedSample = forced;
                        // The debug line asks for the sample during the launch. Left on, it would
                        // draw and store one before FirstRequestDrawsAndStores could see the store
                        // without it.
                        k.ABDebugLog = false;
                    },
                .store =
                    [&](eng::KeyValueStore& s) {
                        // An empty argument writes no key at all, which differs from storing an
                        // empty sample: the first leaves HasPlayerSample false, the second makes
                        // it true.
                        if (!stored.empty()) s.SetString("KS_PLAYER_SAMPLE1", stored);
                    }});
    }
};

TEST(ABSampleDraw, ThirdsOfTheUnitInterval) {
    const std::vector<std::string> list = {"2-control", "2-a", "2-b"};
    struct Case {
        float r;
        const char* sample;
    };
    // With three entries the borders lie at 1/3 and 2/3. 0.333 * 3 is 0.999, still entry 0, and
    // 0.334 * 3 is 1.002, entry 1; 0.9999 stays on the last entry.
    for (Case c : {Case{0.f, "2-control"}, Case{0.333f, "2-control"}, Case{0.334f, "2-a"},
                   Case{0.666f, "2-a"}, Case{0.667f, "2-b"}, Case{0.9999f, "2-b"}}) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(ABTestingManager::PickSample(list, c.r), c.sample);
    }
    EXPECT_EQ(ABTestingManager::PickSample({}, 0.5f), "");
}

TEST_F(ABTestingManagerTest, ListIsControlThenTrimmedVariants) {
    LaunchAB();
    EXPECT_EQ(ab().GetSampleList(), (std::vector<std::string>{"2-control", "2-a", "2-b"}));
}

TEST_F(ABTestingManagerTest, FirstRequestDrawsAndStores) {
    LaunchAB();
    // Must come before GetPlayerSample, since that call draws and stores.
    EXPECT_FALSE(data().HasPlayerSample());
    std::string sample = ab().GetPlayerSample();
    auto list = ab().GetSampleList();
    // The draw is random, so the test accepts any entry of the list and then checks that the store
    // and both answers agree with the one drawn.
    EXPECT_NE(std::find(list.begin(), list.end(), sample), list.end()) << sample;
    EXPECT_EQ(store().GetString("KS_PLAYER_SAMPLE1"), sample);
    EXPECT_EQ(ab().IsPlayerSample("a"), sample == "2-a");
    EXPECT_EQ(ab().IsPlayerSample("b"), sample == "2-b");
}

TEST_F(ABTestingManagerTest, StoredSampleAnswersAndIsNeverRedrawn) {
    struct Case {
        std::string stored;
        bool isA, isB, containsA;
    };
    // "1-a" comes from another version and "2-retired" from no current variant. Both are kept as
    // they are, yet "1-a" does not count as variant a, because the question is asked for version
    // 2.
    for (const Case& c :
         {Case{"2-a", true, false, true}, Case{"2-b", false, true, false},
          Case{"1-a", false, false, false}, Case{"2-retired", false, false, false}}) {
        SCOPED_TRACE(c.stored);
        LaunchAB(c.stored);
        EXPECT_EQ(ab().GetPlayerSample(), c.stored);
        EXPECT_EQ(ab().IsPlayerSample("a"), c.isA);
        EXPECT_EQ(ab().IsPlayerSample("b"), c.isB);
        EXPECT_EQ(ab().IsPlayerSampleContains("a"), c.containsA);
        EXPECT_FALSE(ab().IsPlayerSample("control"));
    }
}

TEST_F(ABTestingManagerTest, AnswersAreCachedForTheRun) {
    LaunchAB("2-a");
    EXPECT_TRUE(ab().IsPlayerSample("a"));
    // Changes the stored value behind the manager's back; the answers must still come from what it
    // read first.
    data().SetPlayerSample("2-b");
    EXPECT_TRUE(ab().IsPlayerSample("a"));
    EXPECT_EQ(ab().GetPlayerSample(), "2-a");
}

TEST_F(ABTestingManagerTest, NoVariantsStoresAnEmptySample) {
    Launch({.config = [](KSConfig& k) { k.ABSamples.clear(); }});
    EXPECT_EQ(ab().GetPlayerSample(), "");
    // The empty sample counts as stored, so a player without variants is not taken for one who
    // still has to draw.
    EXPECT_TRUE(data().HasPlayerSample());
    // An empty search text is found in any string, so this answer needs a case of its own.
    EXPECT_FALSE(ab().IsPlayerSampleContains(""));
}

TEST_F(ABTestingManagerTest, ForcedSampleOverridesOnlyInTestBuilds) {
    // The forced name is given bare and answered with its version, "2-b". It wins over the stored
    // "2-a" here, while the release launch below ignores it.
    LaunchAB("2-a", "b", true);
    EXPECT_EQ(ab().GetPlayerSample(), "2-b");
    LaunchAB("2-a", "b", false);
    EXPECT_EQ(ab().GetPlayerSample(), "2-a");
}

TEST_F(ABTestingManagerTest, DebugLogShowsTheSampleOnTheFirstFrame) {
    Launch({.store = [](eng::KeyValueStore& s) { s.SetString("KS_PLAYER_SAMPLE1", "1-control"); }});
    EXPECT_EQ(log().count("[AB Testing] : 1-control"), 1u);
}

}  // namespace
