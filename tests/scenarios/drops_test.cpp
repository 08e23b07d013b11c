// Currency drops in whole-game runs: every nut the bot's kills burst out
// flies into the companion drone and pays 1 (the rest of the balance is its
// claimed quest rewards), and the same seed pays the same.
#include <gtest/gtest.h>

#include <string>

#include "run_game.h"

namespace {

struct DropRun {
    nlohmann::json dump;
    std::string balance;
};

DropRun RunAutoplay(const std::filesystem::path& dir, const std::string& seed) {
    const std::string dump = (dir / "dump.json").string();
    GameRun r = RunGame({"--headless", "--autoplay", "--seed", seed, "--frames", "3000",
                         "--data-dir", dir.string(), "--dump", dump});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return {ReadJson(dump), StoredValue(dir, "CURRENCYSOFT1").value_or("")};
}

TEST(Drops, EveryPieceThatReachesTheDronePaysOne) {
    TempDir data;
    DropRun run = RunAutoplay(data.path, "1");
    ASSERT_TRUE(run.dump.is_object());
    const long long arrived = run.dump["drops"]["reachedDrone"].get<long long>();
    EXPECT_GT(arrived, 0);
    // The only other nuts: the rewards of the quests the bot claimed.
    long long rewards = 0;
    for (const auto& q : run.dump["quests"])
        if (q["claimed"] == true) rewards += q["reward"].get<long long>();
    EXPECT_EQ(run.balance, std::to_string(arrived + rewards));
    EXPECT_EQ(run.dump["currency"].get<long long>(), arrived + rewards);
}

TEST(Drops, TheSameSeedPaysTheSameBalance) {
    TempDir data;
    DropRun runs[2];
    for (int i = 0; i < 2; ++i) runs[i] = RunAutoplay(data.path / std::to_string(i), "5");
    ASSERT_FALSE(runs[0].balance.empty());
    EXPECT_NE(runs[0].balance, "0");
    EXPECT_EQ(runs[0].balance, runs[1].balance);
    EXPECT_EQ(runs[0].dump["drops"], runs[1].dump["drops"]);
}

}  // namespace
