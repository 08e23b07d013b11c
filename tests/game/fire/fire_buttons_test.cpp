// The HUD's fire buttons through the player's input component: a held
// button fires once per cooldown at the locked target, the burst and the
// charged shot leave as their skills say, and the cooldown fill runs from
// empty to full over the cooldown.
#include <algorithm>

#include "fire_world.h"
#include "skills/skill_charged_shot_static.h"
#include "skills/skill_multiple_shots.h"
#include "ui/image.h"

namespace fire_test {
namespace {

// Drives the HUD buttons as a pointer would and reads the results from the skills' last use times,
// the projectiles in the world and the targets' life.
class FireButtons : public FireWorld {
  protected:
    // Projectiles made since the last call (components are numbered as made).
    int NewShots() {
        int n = 0;
        // The mark rises inside the loop, so the count relies on Projectiles() listing them in the
        // order they were made. The first call counts all projectiles present.
        for (Projectile* p : Projectiles())
            if (p->creationIndex() > lastShot_) {
                lastShot_ = p->creationIndex();
                ++n;
            }
        return n;
    }
    void Click(HudButton b) {
        Hold(b)->Press(PressSource::Pointer);
        // The frame between press and release lets the player's input act on the held button. No
        // frame follows the release, so the caller sees the world just as the shot left it.
        Frames(1);
        Hold(b)->Release(PressSource::Pointer);
    }
    // A change in this time is how the tests recognise that a skill was used.
    static float LastUse(BaseSkill* s) { return s->cooldownComponent._lastUsedTime; }
    // A freshly equipped skill counts its last use at time 0: wait it out.
    void UntilReady(BaseSkill* s) {
        while (!s->HasCooldowned()) Frames(1);
    }

  private:
    std::uint64_t lastShot_ = 0;
};

TEST_F(FireButtons, AHeldAttackFiresOncePerCooldownAtTheLockedTarget) {
    Equip(ESkill::SimpleShot, 0);
    EntityTargetableTPS* t = Target("T", AtViewport(0.5f, 0.5f, 12), 1000);
    Seconds(0.3f);
    ASSERT_EQ(lockManager->target(), t);
    BaseSkill* shot = skills->GetSkill(0);
    const float cooldown = shot->cooldownComponent.cooldownTime;

    // A finger on the on-screen button.
    const glm::vec2 onButton = ScreenPoint(Hold(HudButton::Attack)->gameObject());
    input->PointerDown(3, onButton);
    std::vector<float> fired;
    float last = LastUse(shot);
    for (int i = 0; i < int(2.f / kDt); ++i) {
        Frames(1);
        // Checked after every frame, so each new last use time is recorded once, as one shot.
        if (LastUse(shot) != last) fired.push_back(last = LastUse(shot));
    }
    input->PointerUp(3, onButton);
    // A shot can wait up to one frame beyond its cooldown. With a cooldown of 0.5 s and frames of
    // 0.02 s, 2 / 0.52 gives at least 3 shots.
    ASSERT_GE(fired.size(), size_t(2.f / (cooldown + kDt)));
    for (size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GE(fired[i] - fired[i - 1], cooldown - 1e-4f);
        EXPECT_LE(fired[i] - fired[i - 1], cooldown + kDt + 1e-4f);
    }
    // Released: the slot's wish stays, as false, and nothing more leaves.
    Seconds(1);
    EXPECT_EQ(LastUse(shot), last);
    EXPECT_EQ(inputs->skillsPressed(), (std::vector<std::pair<int, bool>>{{0, false}}));
    // Every shot flew to the target and hurt it.
    auto* life = t->gameObject().GetComponent<Damageable>();
    // The second of waiting above also lets the last shot land. Each one takes 10, so four shots
    // would leave 960.
    EXPECT_FLOAT_EQ(life->Life(), 1000 - 10.f * float(fired.size()));
}

TEST_F(FireButtons, WithNothingLockedTheShotFliesStraightAhead) {
    Equip(ESkill::SimpleShot, 0);
    // A click during the cooldown would fire nothing, and Click holds the button for one frame
    // only.
    UntilReady(skills->GetSkill(0));
    ASSERT_EQ(lockManager->target(), nullptr);
    Click(HudButton::Attack);
    std::vector<Projectile*> shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    const glm::vec3 f = shots[0]->transform().forward();
    // Straight ahead is +z here; the sideways and upward parts must vanish.
    EXPECT_NEAR(f.z, 1, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec2(f.x, f.y)), 0, 1e-3f);
}

TEST_F(FireButtons, TheBurstLeavesInThreeShotsFromItsButton) {
    Equip(ESkill::TripleShots, 1);
    auto* burst = dynamic_cast<Skill_MultipleShots*>(skills->GetSkill(1));
    ASSERT_TRUE(burst);
    EntityTargetableTPS* t = Target("T", AtViewport(0.5f, 0.5f, 12), 1000);
    UntilReady(burst);
    Click(HudButton::Skill1);
    const float firedAt = LastUse(burst);
    // A fresh skill's last use is 0, so a time above it proves that the click was taken.
    ASSERT_GT(firedAt, 0);
    std::vector<float> leftAt;
    for (int i = 0; i < 30; ++i) {
        // Counted before the next frame runs, so each projectile gets the time of the frame that
        // made it. Two made in one frame would be entered twice with the same time.
        for (int n = NewShots(); n > 0; --n) leftAt.push_back(world.time().time - firedAt);
        Frames(1);
    }
    ASSERT_EQ(leftAt.size(), size_t(burst->nbShots));
    for (size_t k = 0; k < leftAt.size(); ++k) {
        // Even the first shot waits one delay after the click. A delay of 0.1 s makes them due at
        // 0.1, 0.2 and 0.3 s, each at most one frame late.
        const float due = float(k + 1) * burst->delayBetweenShots;
        EXPECT_GE(leftAt[k], due - 1e-4f) << k;
        EXPECT_LE(leftAt[k], due + kDt + 1e-4f) << k;
    }
    Seconds(1);
    auto* life = t->gameObject().GetComponent<Damageable>();
    // Each shot of the burst takes 7, so three leave 979.
    EXPECT_FLOAT_EQ(life->Life(), 1000 - 7.f * float(burst->nbShots));
}

TEST_F(FireButtons, TheChargedShotWaitsAtTheHandThenFliesFromItsButton) {
    Equip(ESkill::ChargedExplosiveShot, 2);
    auto* charged = dynamic_cast<Skill_ChargedShotStatic*>(skills->GetSkill(2));
    ASSERT_TRUE(charged);
    EntityTargetableTPS* t = Target("T", AtViewport(0.5f, 0.5f, 12), 1000);
    auto* life = t->gameObject().GetComponent<Damageable>();
    UntilReady(charged);
    Click(HudButton::Skill2);
    std::vector<Projectile*> shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    // The projectile may be destroyed while frames run. The reference can be tested for that
    // before it is used again, which a plain pointer could not.
    eng::Ref<Projectile> shot = eng::RefOf(shots[0]);
    const glm::vec3 start = shot->transform().position();
    // Stops 0.2 s short of the full charge, when the shot must still be at its start and the
    // target unhurt.
    Seconds(charged->_timeToCharge - 0.2f);
    ASSERT_TRUE(shot);
    EXPECT_LT(glm::length(shot->transform().position() - start), 1e-3f);
    EXPECT_FLOAT_EQ(life->Life(), 1000);
    // Covers the last 0.2 s of charging and leaves a second for the flight to the target.
    Seconds(1.2f);
    EXPECT_LE(life->Life(), 1000 - 60.f);
}

TEST_F(FireButtons, TwoHeldButtonsAreTriedInTheOrderFirstPressed) {
    Equip(ESkill::SimpleShot, 0);
    Equip(ESkill::TripleShots, 1);
    BaseSkill* base = skills->GetSkill(0);
    BaseSkill* burst = skills->GetSkill(1);
    UntilReady(burst);
    // Slot 1 is pressed before slot 0 on purpose: if the slots were tried by number, the simple
    // shot would go first and the checks below would fail.
    Hold(HudButton::Skill1)->Press(PressSource::Pointer);
    Hold(HudButton::Attack)->Press(PressSource::Pointer);
    Frames(1);
    const float now = world.time().time;
    EXPECT_EQ(LastUse(burst), now);
    EXPECT_LT(LastUse(base), now);  // the burst was running
    Frames(1);
    // The simple shot was held back for just one frame: its button is still down, so it is tried
    // again and fires.
    EXPECT_EQ(LastUse(base), world.time().time);
    Hold(HudButton::Skill1)->Release(PressSource::Pointer);
    Hold(HudButton::Attack)->Release(PressSource::Pointer);
    // Released slots stay in the list as false and keep the order in which they were pressed.
    EXPECT_EQ(inputs->skillsPressed(), (std::vector<std::pair<int, bool>>{{1, false}, {0, false}}));
}

TEST_F(FireButtons, AButtonWithoutInputManagerOnlyRaisesItsEvents) {
    eng::Object* o = world.CreateObject("Loose");
    auto* hold = o->AddComponent<ButtonEventHandler>();
    auto* button = o->AddComponent<UIBtnSkillInput>();
    button->skillIndex = 2;
    int clicks = 0, releases = 0, attacks = 0;
    button->OnBtnClickEvent.AddListener([&] { ++clicks; });
    button->OnBtnReleaseEvent.AddListener([&] { ++releases; });
    UIBtnSkillInput::OnAttack().AddListener([&] { ++attacks; }, this);
    hold->Press(PressSource::Pointer);
    hold->Release(PressSource::Pointer);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(releases, 1);
    // The button's own events were raised, but without an input manager neither the shared attack
    // event nor a pressed slot may result.
    EXPECT_EQ(attacks, 0);
    EXPECT_TRUE(inputs->skillsPressed().empty());

    button->SetInputManager(inputs);
    hold->Press(PressSource::Pointer);
    // The attack event is raised for slot 2 as well, so it is not tied to the first slot.
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(inputs->IsPressed(2));
    hold->Release(PressSource::Pointer);
    EXPECT_FALSE(inputs->IsPressed(2));
    // The release turned the slot's entry to false but did not remove it.
    EXPECT_EQ(inputs->skillsPressed().size(), 1u);
    UIBtnSkillInput::OnAttack().RemoveListener(this);
}

TEST_F(FireButtons, TheCooldownFillRunsFromEmptyToFullOverTheCooldown) {
    Equip(ESkill::SimpleShot, 0);
    UISkillDisplayCooldown* display = FireButton(HudButton::Attack)->skillDisplayCooldown();
    ASSERT_TRUE(display);
    eng::Image* fill = display->imgIconFill.get();
    ASSERT_TRUE(fill);
    const std::string icon = ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot)->Icon();
    EXPECT_EQ(display->icon(), icon);
    EXPECT_EQ(fill->sprite, icon);
    EXPECT_EQ(fill->fillMethod, eng::FillMethod::Radial360);
    BaseSkill* shot = skills->GetSkill(0);
    UntilReady(shot);
    Frames(1);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);  // ready

    const float cooldown = shot->cooldownComponent.cooldownTime;
    Click(HudButton::Attack);
    const float firedAt = LastUse(shot);
    // Lies below any fill, so the first comparison holds even if the fill is still at zero.
    float previous = -1;
    while (fill->fillAmount < 1) {
        const float elapsed = world.time().time - firedAt;
        // Ends the loop if the display never fills up, with two frames of tolerance.
        ASSERT_LT(elapsed, cooldown + 2 * kDt) << "never full";
        // On the first pass no time has gone by since the shot, so only the starting fill is
        // noted. From then on the fill must grow each frame and match the elapsed share: half the
        // cooldown gives 0.5.
        if (elapsed > 0) {
            EXPECT_GT(fill->fillAmount, previous);
            EXPECT_NEAR(fill->fillAmount, elapsed / cooldown, 1e-3f);  // linear
        }
        previous = fill->fillAmount;
        Frames(1);
    }
    // Also catches a fill that never dropped: the loop would be skipped and the elapsed time would
    // still be 0.
    EXPECT_GE(world.time().time - firedAt, cooldown - 1e-4f);
}

TEST_F(FireButtons, EquippingASlotChangesOnlyTheButtonOfThatSlot) {
    Equip(ESkill::SimpleShot, 0);
    Equip(ESkill::TripleShots, 1);
    // Looks the button up on each call, so it gives the icon shown at that moment.
    auto icon = [this](HudButton b) { return FireButton(b)->skillDisplayCooldown()->icon(); };
    // Whatever slot 2 shows at the start is kept for comparison, so the test does not depend on
    // what is equipped there.
    const std::string skill2Before = icon(HudButton::Skill2);
    Equip(ESkill::PlasmaShoots, 1);
    EXPECT_EQ(icon(HudButton::Attack),
              ManagerSkillData::GetSkillSO(world, ESkill::SimpleShot)->Icon());
    EXPECT_EQ(icon(HudButton::Skill1),
              ManagerSkillData::GetSkillSO(world, ESkill::PlasmaShoots)->Icon());
    EXPECT_EQ(icon(HudButton::Skill2), skill2Before);
    EXPECT_EQ(FireButton(HudButton::Skill1)->skill()->SkillEnum, ESkill::PlasmaShoots);
    // An emptied slot: the button has no skill to draw a cooldown for.
    skills->UnEquipSkill(1);
    EXPECT_EQ(FireButton(HudButton::Skill1)->skill(), nullptr);
    EXPECT_EQ(FireButton(HudButton::Skill1)->skillDisplayCooldown()->skillToDisplay(),
              ESkill::NONE);
}

}  // namespace
}  // namespace fire_test
