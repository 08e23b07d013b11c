// The HUD's bars: the map progress reads the share of the map's enemies
// destroyed, the life bar follows the player, and the level-complete banner
// pops in and away again.
#include "../enemies/enemy_world.h"
#include "combat/life_bar.h"
#include "flow/screens/ui_map_completion_slider.h"
#include "ui/slider.h"
#include "ui/t_level_complete.h"
#include "ui/text.h"

namespace level_test {
namespace {

// The ratio is the share destroyed, (total - alive) / total: 10 alive of 40 gives 30 / 40 = 0.75,
// shown as "75%".
struct CompletionCase {
    int alive, total;
    float ratio;
    const char* shown;
};

class CompletionTest : public ::testing::TestWithParam<CompletionCase> {};

// A map that never had an enemy must not divide by zero: it reads 0%.
TEST_P(CompletionTest, TheShareDestroyedIsWrittenAsAWholePercentage) {
    const CompletionCase& c = GetParam();
    const float r = UIMapCompletionSlider::CompletionOf(c.alive, c.total);
    EXPECT_FLOAT_EQ(r, c.ratio);
    EXPECT_EQ(UISlider::FormatPercent(r), c.shown);
}

// The thirds pin the rounding to the nearest whole: 33.3 goes down to 33 and 66.7 up to 67. A
// total of 0 gives 0 even with 3 alive, and 5 alive of 4, which would come to -0.25, is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Maps, CompletionTest,
    ::testing::Values(CompletionCase{10, 40, 0.75f, "75%"}, CompletionCase{0, 40, 1.f, "100%"},
                      CompletionCase{40, 40, 0.f, "0%"}, CompletionCase{2, 3, 1.f / 3.f, "33%"},
                      CompletionCase{1, 3, 2.f / 3.f, "67%"}, CompletionCase{0, 0, 0.f, "0%"},
                      CompletionCase{3, 0, 0.f, "0%"}, CompletionCase{5, 4, 0.f, "0%"}));

class HudBarsTest : public ::testing::Test, public LevelWorld {
  protected:
    HudBarsTest() : LevelWorld(true) {}

    // A slider with a value label, as the HUD lays them out.
    template <class T>
    T* Bar(const std::string& name) {
        eng::Object* o = world.CreateObject(name);
        slider = o->AddComponent<eng::Slider>();
        slider->interactable = false;
        label = world.CreateObject("Value", o)->AddComponent<eng::Text>();
        T* bar = o->AddComponent<T>();
        bar->slider = eng::RefOf(slider);
        // LifeBar has textPercent as a method, so its label field goes by another name. With if
        // constexpr, only the branch that fits T is compiled.
        if constexpr (std::is_same_v<T, LifeBar>)
            bar->textPercentLabel = eng::RefOf(label);
        else
            bar->textPercent = eng::RefOf(label);
        return bar;
    }

    // Set by Bar, so both are null until it runs, and a second call would point them at the newer
    // bar.
    eng::Slider* slider = nullptr;
    eng::Text* label = nullptr;
};

TEST_F(HudBarsTest, TenOfFortyEnemiesAliveReadsSeventyFivePercent) {
    AddGameAndMap();
    auto* bar = Bar<UIMapCompletionSlider>("Progress");
    Seconds(0.3f);
    EXPECT_EQ(label->text, "0%") << "every scene load starts at 0%";
    std::vector<Damageable*> enemies;
    for (int i = 0; i < 40; ++i) {
        enemies.push_back(Bystander("Enemy" + std::to_string(i), {float(i) * 2, 0, 30}));
        map->AddEnemy(enemies.back());
    }
    // Kills 30 and leaves 10 alive, so (40 - 10) / 40 = 0.75. The later loop starts at index 30
    // and hits only the survivors.
    for (int i = 0; i < 30; ++i) enemies[size_t(i)]->TakeDamage(1e6f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->currentRatio, 0.75f);
    EXPECT_EQ(label->text, "75%");
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    for (int i = 30; i < 40; ++i) enemies[size_t(i)]->TakeDamage(1e6f);
    Seconds(0.3f);
    EXPECT_EQ(label->text, "100%");
}

TEST_F(HudBarsTest, WithoutAMapTheBarStaysWhereItIs) {
    AddGameAndMap();
    auto* bar = Bar<UIMapCompletionSlider>("Progress");
    Frames(2);
    Damageable* lone = Bystander("Lone", {0, 0, 30});
    map->AddEnemy(lone);
    // Takes the bar to 100% first, so that a fall back to the starting 0% would be noticed once
    // the map is gone.
    lone->TakeDamage(1e6f);
    Seconds(0.3f);
    ASSERT_EQ(label->text, "100%");
    game->setMap(nullptr);
    // Raised by hand, since no enemy changes here. An unchanged ratio would also pass if nothing
    // listened; the log line checked below shows that the handler ran and found no map.
    Map::OnEnemyCountChanged().Invoke();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->currentRatio, 1.f);
    EXPECT_TRUE(world.log().contains("UIMapCompletion | No map available"));
}

TEST_F(HudBarsTest, TheLifeBarFollowsThePlayer) {
    AddPlayer({0, 0, 0}, 4);
    auto* bar = Bar<LifeBar>("Life");
    bar->followPlayer = true;
    bar->faceCamera = false;
    Frames(1);
    Seconds(0.3f);
    EXPECT_EQ(label->text, "100%");
    // The player starts with 4 health, so 1 damage leaves 3 / 4 = 75%.
    playerHealth->TakeDamage(1);
    Seconds(0.3f);
    EXPECT_EQ(label->text, "75%");
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // Leaves about 1.667 of 4 health, or 41.67%. Only the first three characters are compared,
    // enough to show that a decimal part is kept.
    playerHealth->TakeDamage(4.f / 3.f - 1e-6f);
    Seconds(0.3f);
    EXPECT_EQ(bar->textPercent().substr(0, 3), "41.") << "not cut to whole numbers";
}

TEST_F(HudBarsTest, TheBannerPopsInAndShrinksAway) {
    eng::Object* o = world.CreateObject("LevelComplete");
    auto* banner = o->AddComponent<TLevelComplete>();
    Frames(1);
    EXPECT_FALSE(o->activeSelf()) << "hidden when it wakes";
    banner->Display();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.f);
    // The banner must still be up at 1.05 s and be gone by 2.15 s, counted from Display.
    Seconds(1.05f);
    EXPECT_TRUE(o->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(o->activeSelf()) << "gone once it shrank";
}

}  // namespace
}  // namespace level_test
