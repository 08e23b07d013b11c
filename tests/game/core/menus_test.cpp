// The menus on screen: the sandbox scene with its menus template and the
// interface service, pressed by a finger through the UI as a player would.
#include <ostream>
#include <string>

#include "../player_entity/player_entity_fixture.h"
#include "flow/menus/menus.h"
#include "services/ks_data_manager.h"
#include "services/ks_manager.h"
#include "ui/rect_transform.h"
#include "ui/ui_system.h"

namespace {

// One menu: how the game gets there, the menu then shown and its button.
struct MenuCase {
    const char* name;
    void (*cause)(PlayerTPS&, Game&);
    Game::States state;
    KSBehaviour* (*menu)(Game&);
    eng::Button* (*button)(Game&);
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class MenusTest : public PlayerEntityTest, public ::testing::WithParamInterface<MenuCase> {
  protected:
    MenusTest() {
        input().screenWidth = 624;
        input().screenHeight = 1344;
        ui = &eng::UiSystem::Install(world());
    }

    // A finger press and release on the button's centre, a frame each.
    void Tap(eng::Button& b) {
        auto* rt = b.gameObject().GetComponent<eng::RectTransform>();
        const glm::vec2 at = rt->LocalToScreen(rt->rect().center());
        // The finger lands on the button itself, not on something over it.
        ASSERT_EQ(ui->Raycast(at), &b.gameObject());
        input().PointerDown(0, at);
        Frame();
        input().PointerUp(0, at);
        Frame();
    }
    static bool Shown(const KSBehaviour* m) { return m && m->gameObject().activeInHierarchy(); }

    eng::UiSystem* ui = nullptr;
};

TEST_P(MenusTest, ButtonGoesHomeAndPlaysOnRespawned) {
    const MenuCase& c = GetParam();
    Build();
    Settle();
    // Away from the spawn, so the respawn shows.
    motor->SetPosition({12, 0.05f, 7});
    Frames(2);
    c.cause(*player, *game);
    Frames(2);
    ASSERT_EQ(game->state(), c.state);
    ASSERT_TRUE(Shown(c.menu(*game)));
    eng::Button* b = c.button(*game);
    ASSERT_TRUE(b && b->gameObject().activeInHierarchy());
    gameStates.clear();

    Tap(*b);
    ASSERT_GE(gameStates.size(), 2u);
    EXPECT_EQ(gameStates[0], Game::States::Home);
    EXPECT_EQ(gameStates[1], Game::States::Playing);
    EXPECT_EQ(game->state(), Game::States::Playing);
    EXPECT_TRUE(Shown(game->menuGame.get()));
    if (c.state != Game::States::Playing) {
        EXPECT_FALSE(Shown(c.menu(*game)));
    }
    EXPECT_FALSE(player->IsDead());
    EXPECT_FLOAT_EQ(player->Life(), player->LifeMax());
    EXPECT_LT(glm::distance(motor->TransientPosition(), glm::vec3(0, 0.05f, 0)), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenusTest,
    ::testing::Values(MenuCase{"RetryAfterDeath", [](PlayerTPS& p, Game&) { p.TakeDamage(1e6f); },
                               Game::States::Lose,
                               [](Game& g) -> KSBehaviour* { return g.menuLose.get(); },
                               [](Game& g) { return g.menuLose->bRetry.get(); }},
                      MenuCase{"NextAfterWin", [](PlayerTPS&, Game& g) { g.Win(); },
                               Game::States::Win,
                               [](Game& g) -> KSBehaviour* { return g.menuWin.get(); },
                               [](Game& g) { return g.menuWin->bNext.get(); }},
                      MenuCase{"BackInGame", [](PlayerTPS&, Game&) {}, Game::States::Playing,
                               [](Game& g) -> KSBehaviour* { return g.menuGame.get(); },
                               [](Game& g) { return g.menuGame->bBack.get(); }}),
    [](const ::testing::TestParamInfo<MenuCase>& i) { return std::string(i.param.name); });

// The settings button opens the panel; its toggles flip the kit's flags and
// its close button hides it.
TEST_F(MenusTest, SettingsPanelTogglesAndCloses) {
    Build();
    Frames(2);
    Tap(*game->menuGame->bSetting.get());
    SettingManager* panel = KSManager::instance(world())->settingManager.get();
    ASSERT_TRUE(panel && panel->IsShown());
    KSDataManager& kit = *KSManager::instance(world())->dataManager;
    const bool sound = kit.GetSoundEffect(), music = kit.GetSoundMusic(),
               haptics = kit.GetVibration();
    Tap(*panel->bSoundEffect.get());
    Tap(*panel->bSoundMusic.get());
    Tap(*panel->bVibration.get());
    EXPECT_NE(kit.GetSoundEffect(), sound);
    EXPECT_NE(kit.GetSoundMusic(), music);
    EXPECT_NE(kit.GetVibration(), haptics);
    const float before = world().time().time;
    Frames(10);
    EXPECT_EQ(world().time().time, before) << "the game stands still under the panel";
    Tap(*panel->bClose.get());
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(world().time().timeScale, 1);
    Frames(2);
    EXPECT_GT(world().time().time, before);
    EXPECT_EQ(game->state(), Game::States::Playing);
}

}  // namespace
