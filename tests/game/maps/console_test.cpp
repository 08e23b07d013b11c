// The end of a level: the base ship's console lights once when the last
// enemy of the map dies, opens the map-completed screen (after the shop for
// the "ShopBeforeNextMap" sample) and builds the next map.
#include "../enemies/enemy_world.h"
#include "ads/house_ads_provider.h"
#include "ads/scripted_ads_provider.h"
#include "audio/audio_source.h"
#include "combat/enemies/enemy.h"
#include "core/data_manager.h"
#include "core/resources_manager.h"
#include "economy/currency_drop_counter.h"
#include "economy/ui_shop.h"
#include "flow/base_ship.h"
#include "flow/base_ship_console.h"
#include "flow/screens/ui_map_completed.h"
#include "ui/button.h"
#include "ui/text.h"

namespace level_test {
namespace {

class ConsoleTest : public ::testing::Test, public LevelWorld {
  protected:
    ConsoleTest() : LevelWorld(true) {}

    // The level flow over the real content: save data, maps, skills, the
    // base ship and the two screens, and a Game that starts on Map0. The A/B
    // sample is set, not drawn: a draw would follow whatever used the random
    // stream before.
    void Build(const std::string& sample = "control") {
        data = world.CreateObject("DataManager")->AddComponent<DataManager>();
        KSManager::instance(world)->dataManager->SetPlayerSample("1-" + sample);
        resources = world.CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
        AddSkillRegistry();
        ship = Spawn("BaseShip", {0, 14, -32})->GetComponent<BaseShip>();
        console = ship->ConsoleChangeMap();
        panel = Screen<UIMapCompleted>("MapCompleted");
        shop = Screen<UIShop>("Shop");
        auto t = world.CreateTemplate("Game");
        t->AddComponent<Game>()->_baseShip = eng::RefOf(ship);
        game = world.Instantiate(*t)->GetComponent<Game>();
        AddPlayer({0, 0, -6});
        Frames(2);
    }
    template <class T>
    T* Screen(const std::string& name) {
        // Asleep until first shown, as the scene's screens are until then.
        eng::Object* o = world.CreateObject(name);
        o->SetActive(false);
        if constexpr (std::is_same_v<T, UIMapCompleted>) {
            eng::Object* next = world.CreateObject("Next", o);
            auto* screen = o->AddComponent<T>();
            nextButton = next->AddComponent<eng::Button>();
            screen->btNext = eng::RefOf(nextButton);
            eng::Object* rewarded = world.CreateObject("Rewarded", o);
            rewardedButton = rewarded->AddComponent<eng::Button>();
            screen->btRewarded = eng::RefOf(rewardedButton);
            amountLabel = world.CreateObject("Amount", rewarded)->AddComponent<eng::Text>();
            screen->textAmountRewarded = eng::RefOf(amountLabel);
            return screen;
        } else {
            eng::Object* close = world.CreateObject("Close", o);
            closeButton = close->AddComponent<eng::Button>();
            auto* screen = o->AddComponent<T>();
            screen->btClose = eng::RefOf(closeButton);
            return screen;
        }
    }
    void KillAllBut(int keep) {
        auto list = game->map()->listEnemies();
        for (size_t i = keep; i < list.size(); ++i)
            if (Damageable* d = list[i].get()) d->TakeDamage(1e6f);
    }
    int MediumImpacts() const {
        return int(std::count(haptics->played().begin(), haptics->played().end(),
                              eng::HapticPreset::MediumImpact));
    }
    bool Playing(const std::string& sound) const {
        eng::AudioSource* s = KSManager::instance(world)->soundManager->GetEffectAudioSource(sound);
        return s && s->isPlaying();
    }
    bool BeaconOn() const { return console->waypoint && console->waypoint->enabled(); }
    void WalkIntoTheConsole() {
        player->transform().setPosition(console->transform().position() + glm::vec3(0, 0.1f, 0));
        Frames(2);
    }
    // The last enemy dies and the player is flown back and set down.
    void ClearTheMapAndLand() {
        KillAllBut(0);
        Seconds(PlayerTPS::kReturnFlightDelay + PlayerTPS::kJumpToDuration + 0.1f);
        ASSERT_FALSE(player->IsReturning());
    }

    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
    BaseShip* ship = nullptr;
    BaseShipConsole* console = nullptr;
    UIMapCompleted* panel = nullptr;
    UIShop* shop = nullptr;
    eng::Button* nextButton = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Button* rewardedButton = nullptr;
    eng::Text* amountLabel = nullptr;
};

TEST_F(ConsoleTest, TheLastDeathLightsTheConsoleOnce) {
    Build();
    ASSERT_NE(console, nullptr);
    ASSERT_GT(game->map()->currentEnemyCount(), 1) << "Map0's enemies joined the map";
    EXPECT_FALSE(console->consoleEnabled());
    EXPECT_FALSE(BeaconOn());
    KillAllBut(1);
    Seconds(1);
    EXPECT_FALSE(console->consoleEnabled());
    EXPECT_EQ(MediumImpacts(), 0);
    KillAllBut(0);
    EXPECT_TRUE(console->consoleEnabled());
    EXPECT_TRUE(BeaconOn());
    EXPECT_TRUE(Playing("Win1"));
    Seconds(1);
    EXPECT_EQ(MediumImpacts(), 3) << "at 0, 0.25 and 0.5 s";
    // A later change that leaves the map empty plays nothing again.
    Map::OnEnemyCountChanged().Invoke();
    Seconds(1);
    EXPECT_EQ(MediumImpacts(), 3);
}

TEST_F(ConsoleTest, AMapWithNoEnemiesKeepsItsConsoleDark) {
    Build();
    Map* empty = NewMap("Empty");
    game->setMap(empty);
    Seconds(1);
    EXPECT_FALSE(console->consoleEnabled());
    EXPECT_EQ(MediumImpacts(), 0);
    // Once an enemy is added and killed, the console lights.
    Damageable* lone = Bystander("Lone", {0, 0, 20});
    empty->AddEnemy(lone);
    EXPECT_FALSE(console->consoleEnabled());
    lone->TakeDamage(1e6f);
    EXPECT_TRUE(console->consoleEnabled());
}

TEST_F(ConsoleTest, WalkingInWhileEnemiesRemainOpensNothing) {
    Build();
    WalkIntoTheConsole();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(shop->IsShown());
}

struct SampleCase {
    const char* sample;
    bool shopFirst;
};

class ConsoleSampleTest : public ConsoleTest, public ::testing::WithParamInterface<SampleCase> {};

// The shop comes first for its sample: one screen at a time, the
// map-completed screen once the shop is closed.
TEST_P(ConsoleSampleTest, WalkingInOnAClearedMapOpensTheScreens) {
    Build(GetParam().sample);
    ClearTheMapAndLand();
    WalkIntoTheConsole();
    EXPECT_EQ(shop->IsShown(), GetParam().shopFirst);
    EXPECT_NE(panel->IsShown(), GetParam().shopFirst);
    if (GetParam().shopFirst) {
        closeButton->onClick.Invoke();
        EXPECT_FALSE(shop->IsShown());
        EXPECT_TRUE(panel->IsShown()) << "closing the shop opens the next screen";
    }
    player->transform().setPosition({0, 0, 20});
    Frames(2);
    EXPECT_FALSE(panel->IsShown()) << "leaving closes it";
}

// Leaving while the shop shows takes the map-completed screen out of line.
TEST_F(ConsoleTest, LeavingWhileTheShopShowsDropsTheWaitingScreen) {
    Build("ShopBeforeNextMap");
    ClearTheMapAndLand();
    WalkIntoTheConsole();
    ASSERT_TRUE(shop->IsShown());
    player->transform().setPosition({0, 0, 20});
    Frames(2);
    closeButton->onClick.Invoke();
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(shop->IsShown());
}

INSTANTIATE_TEST_SUITE_P(Samples, ConsoleSampleTest,
                         ::testing::Values(SampleCase{"control", false},
                                           SampleCase{"ShopBeforeNextMap", true}));

TEST_F(ConsoleTest, TheNextButtonEndsTheLevelAndBuildsTheNextMap) {
    Build();
    ASSERT_EQ(resources->mapLast->name(), "Map0");
    ClearTheMapAndLand();
    WalkIntoTheConsole();
    ASSERT_TRUE(panel->IsShown());
    const float height = console->transform().localScale().y;
    nextButton->onClick.Invoke();
    EXPECT_EQ(data->GetLevel(), 2);
    EXPECT_EQ(resources->mapLast->name(), "Map1");
    EXPECT_EQ(game->state(), Game::States::Playing);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_TRUE(Playing("Win2"));
    Seconds(0.15f);
    EXPECT_LT(console->transform().localScale().y, height) << "the console is pressed";
    Seconds(4);
    EXPECT_NEAR(console->transform().localScale().y, height, 1e-4f) << "and back after 12 halves";
    EXPECT_EQ(game->map()->gameObject().name(), "Map1");
    EXPECT_GT(game->map()->currentEnemyCount(), 0);
    EXPECT_FALSE(console->consoleEnabled()) << "dark again once Map1's enemies joined";
}

// The rewarded offer shows the map's gains; a video that does not show (the
// ads layer refuses) pays nothing and leaves the offer standing.
TEST_F(ConsoleTest, ARefusedVideoPaysNothingAndKeepsTheOffer) {
    auto ads = std::make_shared<eng::ScriptedAdsProvider>();
    ads->SetAvailable(false);
    eng::AdsProvider::Install(world, ads);
    Build();
    ClearTheMapAndLand();
    // Off the console while the drops settle, then a gain of our own.
    player->transform().setPosition(console->transform().position() + glm::vec3(0, 0.1f, 12));
    Seconds(3);
    data->AddCurrencySoft(7);
    WalkIntoTheConsole();
    ASSERT_TRUE(panel->IsShown());
    const int gained = game->map()->currencyDropCounter()->TotalCurrencyGained();
    ASSERT_GT(gained, 0);
    EXPECT_EQ(amountLabel->text, "+" + std::to_string(gained));
    EXPECT_TRUE(rewardedButton->gameObject().activeSelf());
    EXPECT_TRUE(rewardedButton->interactable);
    const int balance = data->GetCurrencySoftCount();
    for (int press = 0; press < 2; ++press) {
        rewardedButton->onClick.Invoke();
        Frames(2);
        EXPECT_EQ(data->GetCurrencySoftCount(), balance) << "press " << press;
        EXPECT_FALSE(panel->IsRewardedClaimed());
        EXPECT_TRUE(rewardedButton->gameObject().activeSelf());
    }
    // An answer with no video asked for pays nothing either.
    panel->OnRewardedWatched(true);
    EXPECT_EQ(data->GetCurrencySoftCount(), balance);
}

// The rewarded offer through a house video: watched to the end it pays the
// map's gains once, whatever the presses; closed early it pays nothing.
// Either way the offer is used up once the video started.
class ConsoleRewardedTest : public ConsoleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsoleRewardedTest, TheVideoPaysTheMapsGainsOnce) {
    const bool watched = GetParam();
    Build();
    ClearTheMapAndLand();
    player->transform().setPosition(console->transform().position() + glm::vec3(0, 0.1f, 12));
    Seconds(3);
    WalkIntoTheConsole();
    ASSERT_TRUE(panel->IsShown());
    auto* house = dynamic_cast<eng::HouseAdsProvider*>(world.Get<eng::AdsProvider>());
    ASSERT_NE(house, nullptr);
    const int gained = game->map()->currencyDropCounter()->TotalCurrencyGained();
    ASSERT_GT(gained, 0);
    const int balance = data->GetCurrencySoftCount();
    rewardedButton->onClick.Invoke();
    rewardedButton->onClick.Invoke();
    Frames(2);
    ASSERT_TRUE(house->current().has_value()) << "the video plays";
    EXPECT_TRUE(panel->IsRewardedClaimed()) << "used up once the video starts";
    EXPECT_EQ(data->GetCurrencySoftCount(), balance) << "nothing before the video ends";
    if (watched) Seconds(6);  // past its countdown, in real time
    EXPECT_TRUE(house->Close());
    Frames(2);
    const int paid = watched ? gained : 0;
    EXPECT_EQ(data->GetCurrencySoftCount(), balance + paid);
    rewardedButton->onClick.Invoke();
    Frames(2);
    EXPECT_FALSE(house->current().has_value()) << "a later press starts no second video";
    EXPECT_EQ(data->GetCurrencySoftCount(), balance + paid);
}

INSTANTIATE_TEST_SUITE_P(WatchedOrClosed, ConsoleRewardedTest, ::testing::Bool());

TEST_F(ConsoleTest, EveryLevelEndedAtTheConsoleIsReported) {
    Build();
    KSDataManager& kit = *KSManager::instance(world)->dataManager;
    for (int level = 1; level <= 2; ++level) {
        ClearTheMapAndLand();
        WalkIntoTheConsole();
        ASSERT_TRUE(panel->IsShown()) << "level " << level;
        nextButton->onClick.Invoke();
        EXPECT_EQ(kit.GetLevelPlayed(), level);
        EXPECT_EQ(kit.GetLevelWon(), level);
        // Off the console while the next map's enemies join.
        player->transform().setPosition(console->transform().position() + glm::vec3(0, 0.1f, 12));
        Frames(3);
    }
}

// The flight back crosses the console: nothing opens on the way in; the
// screen opens on the landing when the body is set down inside the
// console (the ship's own teleport point), else at a later walk-in.
class ConsoleFlightTest : public ConsoleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsoleFlightTest, TheFlightInOpensTheScreenOnlyOnceLanded) {
    const bool landInside = GetParam();
    Build();
    // The ship's own point is inside the console; the other one a few steps in front.
    ASSERT_TRUE(console->posTP);
    if (!landInside) console->posTP->transform().setLocalPosition({0, 0.1f, -5});
    KillAllBut(0);
    bool crossed = false, openedInFlight = false;
    for (int i = 0; i < 500 && player->IsReturning(); ++i) {
        Frames(1);
        crossed |=
            glm::distance(player->transform().position(), console->transform().position()) < 2.5f;
        openedInFlight |= panel->IsShown() && player->IsReturning();
    }
    ASSERT_FALSE(player->IsReturning());
    EXPECT_TRUE(crossed) << "the arc passes the console";
    EXPECT_FALSE(openedInFlight);
    Frames(3);
    EXPECT_EQ(panel->IsShown(), landInside);
    if (!landInside) {
        WalkIntoTheConsole();
        EXPECT_TRUE(panel->IsShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Landing, ConsoleFlightTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Inside" : "InFront"; });

// A death on the way back ends the flight where it is: the body is not
// carried on to the console, and nothing opens there.
TEST_F(ConsoleTest, ADeathDuringTheFlightEndsIt) {
    Build();
    KillAllBut(0);
    Seconds(PlayerTPS::kReturnFlightDelay + 0.5f);
    ASSERT_TRUE(player->IsReturning());
    player->TakeDamage(1e7f);
    ASSERT_TRUE(player->IsDead());
    EXPECT_FALSE(player->IsReturning());
    const glm::vec3 fell = player->transform().position();
    Seconds(PlayerTPS::kJumpToDuration + 0.5f);
    EXPECT_LT(glm::distance(player->transform().position(), fell), 1e-3f);
    EXPECT_GT(glm::distance(player->transform().position(), console->posTP->transform().position()),
              1);
    EXPECT_FALSE(panel->IsShown());
}

}  // namespace
}  // namespace level_test
