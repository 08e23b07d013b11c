// Ads in whole-game runs on the house provider: the autoplay bot closes each
// house ad once its countdown is over, and the interstitials between levels
// follow the pacing interval of real time.
#include <gtest/gtest.h>

#include "run_game.h"

namespace {

TEST(AdsRun, InterstitialsGrowWithThePacingIntervalUnderAutoplay) {
    struct Case {
        const char* frames;
        int atLeast;
    };
    // Interval 30 s: the first request only arms, and then at most one an interval.
    std::optional<int> previous;
    for (Case c : {Case{"6000", 1}, Case{"14000", 2}}) {
        SCOPED_TRACE(c.frames);
        TempDir data;
        const std::string dump = (data.path / "end.json").string();
        GameRun r = RunGame({"--headless", "--autoplay", "--frames", c.frames, "--data-dir",
                             data.str(), "--dump", dump});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json d = ReadJson(dump);
        const int shown = d["ads"]["interstitials"].get<int>();
        EXPECT_GE(shown, c.atLeast);
        EXPECT_LE(shown, std::stoi(c.frames) / 60 / 30 + 1);
        EXPECT_EQ(StoredValue(data.path, "INTERSTITIALS_NB1"), std::to_string(shown));
        if (previous) {
            EXPECT_GT(shown, *previous);
        }
        previous = shown;
        EXPECT_EQ(d["ads"]["provider"], "house");
    }
}

}  // namespace
