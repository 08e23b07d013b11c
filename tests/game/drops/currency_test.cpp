// The currency on screen and on the map: the gained-currency counter ignores
// spending, and the balance label rolls scrambled digits into the new number.
#include <gtest/gtest.h>

#include <string>

#include "drops_world.h"
#include "economy/currency_count.h"
#include "economy/currency_drop_counter.h"
#include "tween/text_tween.h"
#include "ui/text.h"

namespace drops_test {
namespace {

using Currency = DropsWorld;

// Follows the soft currency from the saved balance to what the player sees. Changing the balance
// notifies a gain counter, either a free-standing one or the one a map owns, and a label that
// animates its digits. The last test checks the digit scrambling alone, without a world.
TEST_F(Currency, GainsAddUpAndSpendingNeverLowersTheTotal) {
    data->SetCurrencySoftCount(100);
    CurrencyDropCounter counter(data);
    for (int balance : {150, 120, 130}) data->SetCurrencySoftCount(balance);
    // 100 to 150 adds 50, the drop to 120 adds nothing, and 120 to 130 adds 10.
    EXPECT_EQ(counter.TotalCurrencyGained(), 60);
}

TEST_F(Currency, TheMapCountsWhatWasGainedSinceItWoke) {
    data->SetCurrencySoftCount(40);
    Map* map = level.NewMap("Other");
    data->AddCurrencySoft(5);
    data->RemoveCurrencySoft(20);
    data->AddCurrencySoft(2);
    ASSERT_TRUE(map->currencyDropCounter());
    // Only 5 and 2 count: the 40 was there before the map woke, and spending 20 is ignored.
    EXPECT_EQ(map->currencyDropCounter()->TotalCurrencyGained(), 7);
}

TEST_F(Currency, TheLabelRollsIntoTheNewBalance) {
    data->SetCurrencySoftCount(7);
    eng::Object* o = level.world.CreateObject("Label");
    auto* text = o->AddComponent<eng::Text>();
    auto* count = o->AddComponent<CurrencyCount>();
    count->txCurrencyCount = eng::RefOf(text);
    // Wired after it woke: show the balance the way the scene does.
    count->UpdateCount(data->GetCurrencySoftCount());
    level.Seconds(0.3f);
    EXPECT_EQ(text->text, "7");
    data->SetCurrencySoftCount(12345);
    // Two frames are short enough to catch the roll midway; the 0.3 seconds below let it finish.
    level.Frames(2);
    EXPECT_EQ(text->text.size(), 5u) << "the unsettled digits are shown scrambled";
    for (char c : text->text) EXPECT_TRUE(c >= '0' && c <= '9') << text->text;
    level.Seconds(0.3f);
    EXPECT_EQ(text->text, "12345");
}

TEST(ScrambledText, SettlesFromTheLeft) {
    struct Case {
        float p;
        eng::ScrambleMode mode;
        std::string expected;
    };
    const Case cases[] = {{0, eng::ScrambleMode::Numerals, "00000"},
                          {0.4f, eng::ScrambleMode::Numerals, "12000"},
                          {1, eng::ScrambleMode::Numerals, "12345"},
                          {0.4f, eng::ScrambleMode::None, "12"},
                          {0.4f, eng::ScrambleMode::Uppercase, "12AAA"}};
    // At 0.4, two of the five characters are settled. The picker returns index 0, so the rest
    // become the first character of the set, 0 or A, while None adds no filler.
    for (const Case& c : cases)
        EXPECT_EQ(eng::ScrambledText("12345", c.p, c.mode, [](int) { return 0; }), c.expected)
            << c.p;
}

}  // namespace
}  // namespace drops_test
