// The player machine's button table with the entries' and exits' calls
// (controller state, boosters, sounds, haptics, camera, effects), the
// refused and unregistered states, and the tuning loaded from content.
#include "player_fixture.h"

namespace {

// Keeps the captured lines that begin with either manager's tag, in the order they were logged.
// Searching with rfind from position 0 can only match at the very start, so a line that mentions a
// tag further in is dropped, and so are the "already in state" warnings.
std::vector<std::string> Transitions(const eng::Log& log) {
    std::vector<std::string> out;
    for (auto& l : log.captured())
        if (l.text.rfind("[StatePlayerManager]", 0) == 0 ||
            l.text.rfind("[StateControllerManager]", 0) == 0)
            out.push_back(l.text);
    return out;
}

// Puts the player in a settled hover before each test. The log and both change lists are emptied
// last, because spawning already logs its NONE -> Default transitions; after that the lists hold
// only what a test's own presses cause, and can be compared whole.
class PlayerStates : public PlayerTest {
  protected:
    void SetUp() override {
        Spawn({30, 0.01f, -20});
        StartHover();
        Frames(30);
        world().log().clearCaptured();
        playerChanges.clear();
        controllerChanges.clear();
    }
};

TEST_F(PlayerStates, ButtonsWalkTheTableInOrder) {
    actions->OnJumpPressed();    // hover -> fly
    actions->OnJumpPressed();    // fly -> turbo
    actions->OnJumpPressed();    // turbo: nothing
    actions->OnCrouchPressed();  // turbo -> fly
    actions->OnCrouchPressed();  // fly -> hover
    actions->OnCrouchPressed();  // hover -> walking
    // For each change the player machine logs before the controller machine. The two turbo steps
    // have a player line alone, because the controller stays in Fly throughout. The third jump
    // press leaves no line at all.
    EXPECT_EQ(Transitions(world().log()), (std::vector<std::string>{
                                              "[StatePlayerManager] StationnaryFly -> Fly",
                                              "[StateControllerManager] StationnaryFly -> Fly",
                                              "[StatePlayerManager] Fly -> FlyTurbo",
                                              "[StatePlayerManager] FlyTurbo -> Fly",
                                              "[StatePlayerManager] Fly -> StationnaryFly",
                                              "[StateControllerManager] Fly -> StationnaryFly",
                                              "[StatePlayerManager] StationnaryFly -> Default",
                                              "[StateControllerManager] StationnaryFly -> Default",
                                          }));
    EXPECT_EQ(playerChanges, (std::vector<EPlayerState>{
                                 EPlayerState::Fly, EPlayerState::FlyTurbo, EPlayerState::Fly,
                                 EPlayerState::StationnaryFly, EPlayerState::Default}));
    // The turbo re-sets the flight controller: a warning, and the change event all the same.
    EXPECT_EQ(world().log().count("You are already in state Fly"), 2u);
    // One report comes from entering flight, one from the turbo and one from returning to flight.
    // The last two are the repeats behind the two warnings counted above.
    EXPECT_EQ(std::count(controllerChanges.begin(), controllerChanges.end(), EControllerState::Fly),
              3);
}

TEST_F(PlayerStates, FlightEntryAndExitSetTheCameraSoundsAndHaptics) {
    // Pulses are counted before the press, so the later check is for exactly one more, whatever
    // the setup has played.
    const size_t pulses = haptics().played().size();
    // A value other than the usual 60, so getting 55 back on leaving flight proves that the lens
    // was saved on entry and not reset to a constant.
    vcam->lens.fieldOfView = 55;
    actions->OnJumpPressed();
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Fly);
    EXPECT_FLOAT_EQ(controllers->state_Fly.baseDesiredSpeed, controllers->state_Fly.baseMoveSpeed);
    EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 75);
    EXPECT_FLOAT_EQ(rig->noiseShake->amplitudeGain, 1.5f);
    EXPECT_FLOAT_EQ(rig->noiseShake->frequencyGain, 0.1f);
    EXPECT_FLOAT_EQ(rig->playerCameraScript->baseDistance(), 8);
    EXPECT_TRUE(animator->GetBool("IsFlying"));
    EXPECT_TRUE(armor->AreBoostersActive());
    ASSERT_TRUE(Playing("Thruster"));
    EXPECT_FLOAT_EQ(Sound("Thruster")->volume, 0.8f);
    EXPECT_FLOAT_EQ(Sound("Thruster")->pitch, 1);
    ASSERT_NE(Sound("Turbo"), nullptr);
    // This pitch is held to a band of 0.1 either side of 0.8, while the thruster's pitch is one
    // exact value.
    EXPECT_GE(Sound("Turbo")->pitch, 0.7f);
    EXPECT_LE(Sound("Turbo")->pitch, 0.9f);
    ASSERT_EQ(haptics().played().size(), pulses + 1);
    EXPECT_EQ(haptics().played().back(), eng::HapticPreset::LightImpact);

    // Meanwhile the lens changes; leaving flight restores the one it began with.
    vcam->lens.fieldOfView = 90;
    Frames(3);  // past the sound channels' repeat interval
    actions->OnCrouchPressed();
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::StationnaryFly);
    EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 55);
    EXPECT_FLOAT_EQ(rig->noiseShake->amplitudeGain, 0);
    EXPECT_FLOAT_EQ(rig->noiseShake->frequencyGain, 0);
    EXPECT_FALSE(animator->GetBool("IsFlying"));
    // The camera distance is 4 when walking, 6 in the hover and 8 in flight, so 6 shows that the
    // hover's entry has set it again.
    EXPECT_FLOAT_EQ(rig->playerCameraScript->baseDistance(), 6);
    // Back in the hover: its own thruster loop.
    ASSERT_TRUE(Playing("Thruster"));
    // The thruster is playing in both states, so only the pitch, 0.75 here against 1 in flight,
    // tells the hover's loop from the flight's.
    EXPECT_FLOAT_EQ(Sound("Thruster")->pitch, 0.75f);
}

TEST_F(PlayerStates, TurboEntryAndExit) {
    actions->OnJumpPressed();
    Frames(5);
    // Counted after the flight's entry, which has a pulse of its own, so that only the turbo's
    // pulse is measured below.
    const size_t pulses = haptics().played().size();
    Frames(2);  // past the haptic channel's repeat interval
    actions->OnJumpPressed();
    ASSERT_EQ(players->CurrentStateEnum, EPlayerState::FlyTurbo);
    // The turbo has no controller state of its own: it raises the desired speed of the flight
    // controller. The two fields are compared with each other because the number comes from
    // content.
    EXPECT_FLOAT_EQ(controllers->state_Fly.baseDesiredSpeed, players->state_FlyTurbo.desiredSpeed);
    EXPECT_EQ(player->vfxBigSoundBarrierPlays, 1);
    EXPECT_TRUE(player->vfxSoundBarrier2On);
    EXPECT_TRUE(armor->AreBoostersActive());
    EXPECT_EQ(haptics().played().size(), pulses + 1);
    ASSERT_TRUE(Playing("Thruster"));
    EXPECT_FLOAT_EQ(Sound("Thruster")->volume, 1);
    EXPECT_FLOAT_EQ(Sound("Thruster")->pitch, 1.25f);
    // This band does not overlap the 0.7 to 0.9 of entering flight, so the turbo must have given
    // the sound a new pitch.
    EXPECT_GE(Sound("Turbo")->pitch, 1.1f);
    EXPECT_LE(Sound("Turbo")->pitch, 1.3f);
    // The flight's own sound-barrier effect follows the speed (the template sets 25).
    Frames(100);
    EXPECT_TRUE(player->vfxSoundBarrierOn);
    actions->OnCrouchPressed();
    // Checked with no frame in between: the turbo's exit itself turns this effect off, whatever
    // the speed.
    EXPECT_FALSE(player->vfxSoundBarrier2On);
    EXPECT_TRUE(
        armor->AreBoostersActive());  // off at the turbo's exit, on again by the flight's entry
    // This effect goes out only once the speed has dropped under its threshold, so it gets three
    // seconds to do so.
    Frames(150);
    EXPECT_FALSE(player->vfxSoundBarrierOn);
}

TEST_F(PlayerStates, CrouchInTheHoverDropsFromWhereItHung) {
    Frames(400);  // the drift has died away
    const glm::vec3 hung = Position();
    const glm::quat facing = player->transform().rotation();
    actions->OnCrouchPressed();
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    EXPECT_FALSE(armor->AreBoostersActive());
    EXPECT_FALSE(Playing("Thruster"));
    EXPECT_FALSE(animator->GetBool("IsStationnaryFlying"));
    // Read before a frame runs: the walking state starts its fall from rest.
    EXPECT_FLOAT_EQ(controllers->state_Default._yVelocity, 0);
    Frame();
    // One step of falling: 37.5 * 0.02 = 0.75, less 1 % drag, gives -0.7425.
    EXPECT_NEAR(controllers->state_Default._yVelocity, -37.5f * kStep * 0.99f, 1e-4f);
    EXPECT_NEAR(Position().x, hung.x, 1e-3f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(motor->TransientRotation(), facing)), 1, 1e-4f);
}

TEST_F(PlayerStates, SettingFlyTwiceWarnsAndStillReports) {
    players->SetState(EPlayerState::Fly);
    players->SetState(EPlayerState::Fly);
    EXPECT_TRUE(world().log().contains("You are already in state Fly"));
    // The event is raised even when the state does not change, so a listener must cope with
    // hearing the current state again.
    EXPECT_EQ(playerChanges, (std::vector<EPlayerState>{EPlayerState::Fly, EPlayerState::Fly}));
}

TEST_F(PlayerStates, ForcedDefaultLeavesFlightWithoutTheChangeEvent) {
    actions->OnJumpPressed();
    // Drops the report of entering flight, so that the list can only fill from the forced change.
    playerChanges.clear();
    players->ForceSetState(EPlayerState::Default);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    EXPECT_FALSE(armor->AreBoostersActive());
    EXPECT_FALSE(Playing("Thruster"));
    // The lens is back at its value from before the flight, so a forced change still runs the exit
    // of the state it leaves.
    EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 60);
    // The forced change raises no event, so code that follows the player only through the event
    // does not hear of it.
    EXPECT_TRUE(playerChanges.empty());
}

// One refused change: `value` is cast to the player's enum or to the controller's, depending on
// `playerMachine`. The name only labels the test.
struct Unregistered {
    const char* name;
    bool playerMachine;
    int value;
};

class PlayerUnregistered : public PlayerTest, public ::testing::WithParamInterface<Unregistered> {};

TEST_P(PlayerUnregistered, SettingAStateWithoutAnObjectIsIgnoredWithAnError) {
    Spawn({0, 0.01f, 0});
    world().log().clearCaptured();
    const Unregistered& c = GetParam();
    if (c.playerMachine)
        players->SetState(EPlayerState(c.value));
    else
        controllers->SetState(EControllerState(c.value));
    EXPECT_TRUE(world().log().contains("No state registered for"));
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
    EXPECT_EQ(controllers->CurrentStateEnum, EControllerState::Default);
    // The motor holds a pointer to the active controller state, so a refused change must leave
    // that pointer alone too.
    EXPECT_EQ(motor->CharacterController, &controllers->state_Default);
    // A few more frames show that the player still stands and works after the refusal.
    Frames(3);
    EXPECT_TRUE(motor->IsStableOnGround());
}

// The turbo is listed for the controller machine alone, since the player machine does have a state
// for it. The names become test name suffixes, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Player, PlayerUnregistered,
                         ::testing::Values(Unregistered{"ControllerFlyTurbo", false, 4},
                                           Unregistered{"ControllerGliding", false, 5},
                                           Unregistered{"PlayerGliding", true, 5},
                                           Unregistered{"PlayerNone", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ButtonsWithNoCurrentStateDoNothing) {
    // Instantiates the template directly, because Spawn would also run the first frame and leave
    // both machines in Default.
    auto tmpl = world().resources().LoadTemplate("Templates/Player");
    eng::Object* o = world().Instantiate(*tmpl, {0, 0.01f, 0}, glm::quat(1, 0, 0, 0));
    // Woken, not yet started: no state is current.
    auto* machine = o->GetComponent<StatePlayerManager>();
    ASSERT_EQ(machine->CurrentStateScript, nullptr);
    o->GetComponent<PlayerActions>()->OnJumpPressed();
    o->GetComponent<PlayerActions>()->OnCrouchPressed();
    EXPECT_EQ(machine->CurrentStateScript, nullptr);
    EXPECT_EQ(o->GetComponent<StateControllerManager>()->CurrentStateScript, nullptr);
}

TEST_F(PlayerTest, KeyboardJumpsAndCrouches) {
    Spawn({0, 0.01f, 0});
    // The keys are read here only in scenes without the HUD, which owns them otherwise.
    actions->readKeys = true;
    // With the armor on, the second jump stays in the hover; without it the player would drop
    // straight back to Default.
    armor->EquipArmor(true);
    Frames(2);
    input().SetKey("Space", true);
    Frame();
    input().SetKey("Space", false);
    EXPECT_EQ(controllers->state_Default.NbJumps(), 1);
    // Ten steps are 0.2 s of a jump that lasts about one second, so the next press comes in the
    // air and counts as the double jump.
    Frames(10);
    input().SetKey("Space", true);
    Frame();
    input().SetKey("Space", false);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::StationnaryFly);
    input().SetKey("C", true);
    Frame();
    input().SetKey("C", false);
    EXPECT_EQ(players->CurrentStateEnum, EPlayerState::Default);
}

TEST_F(PlayerTest, StateTuningComesFromContent) {
    Spawn({0, 0.01f, 0});
    EXPECT_FLOAT_EQ(controllers->state_Fly.soundBarrierVelocity, 25);
    EXPECT_FLOAT_EQ(players->state_FlyTurbo.desiredSpeed, 30);
    // A copy keeps the tuning.
    controllers->state_Default.gravity = 12;
    // The copy is made from the live player, whose gravity was just changed, so finding 12 shows
    // that the current fields are copied and not the template's.
    eng::Object* copy = world().Instantiate(controllers->gameObject());
    EXPECT_FLOAT_EQ(copy->GetComponent<StateControllerManager>()->state_Default.gravity, 12);
    // A misspelt field is a load error naming it.
    nlohmann::json bad = {
        {"name", "P"},
        {"components",
         {{{"type", "StateControllerManager"}, {"fields", {{"state_Default", {{"gravty", 1}}}}}}}}};
    // The failure line is reached only if Parse returns normally. The error must name the misspelt
    // key itself, not the state that contains it.
    try {
        world().resources().Parse(bad, "bad", "Bad");
        ADD_FAILURE() << "no error";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.field, "gravty");
    }
}

}  // namespace
