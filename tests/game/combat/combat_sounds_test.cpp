// What the fights play through the services kit: hit and death sounds, shot
// and charge sounds, and the light haptic of every shot.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "combat_world.h"
#include "core/ks_bootstrapper.h"
#include "platform/haptics.h"
#include "services/ks_manager.h"
#include "services/register_services_types.h"
#include "skills/skill_charged_shot_static.h"
#include "skills/skill_manager.h"
#include "skills/so_skill.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"

namespace combat_test {
namespace {

// Runs hits and skills in the combat world with the services kit added, and asks the sound manager
// which named effects are playing. The constructor adds the store and the silent outputs and
// registers the service types before it starts the manager, then runs one frame and keeps the
// manager's sound manager and the recording haptics for the tests. A test acts on a Damageable or
// a skill, steps game time, and compares the state before and after a threshold.
class CombatSoundsTest : public CombatWorld {
  protected:
    CombatSoundsTest() {
        test_support::AddStore(world, dir.path());
        haptics = test_support::AddSilentOutputs(world);
        RegisterServicesTypes(world.types());
        KSBootstrapper::ExecuteKSManager(world);
        Frames(1);
        sounds = KSManager::instance(world)->soundManager.get();
    }
    // A name without an audio source counts as not playing, so a false result alone can't tell
    // silence from a misspelt name. The tests also expect the same name to play at another moment.
    bool Playing(const std::string& name) const {
        eng::AudioSource* s = sounds->GetEffectAudioSource(name);
        return s && s->isPlaying();
    }

    test_support::TempFolder dir{"combat"};
    eng::NullHaptics* haptics = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(CombatSoundsTest, HitsPlayANumberedSoundAndTheKillTheDeathSound) {
    ASSERT_NE(sounds, nullptr);
    Damageable* d = Enemy("Troop", {0, 0, 0}, 10);
    d->hitSFXName = "Footstep_Concrete";
    d->soundVariantCount = 0;  // still the stem followed by 1
    d->deathSFXName = "Death_Human";
    // 10 - 3 leaves 7, so only the hit sound may start; the later 30 is more than what is left and
    // kills.
    d->TakeDamage(3);
    EXPECT_TRUE(Playing("Footstep_Concrete1"));
    EXPECT_FALSE(Playing("Death_Human"));
    Seconds(0.1f);
    d->TakeDamage(30);
    EXPECT_TRUE(Playing("Death_Human"));
}

TEST_F(CombatSoundsTest, ChargedShotLoopsItsChargeSoundUntilRelease) {
    auto t = world.CreateTemplate("Skill");
    auto* s = t->AddComponent<Skill_ChargedShotStatic>();
    // Half a second is 25 frames of 0.02 s: the checks fall at frame 20, still charging, and at
    // frame 30, after the release.
    s->_timeToCharge = 0.5f;
    s->chargeSoundEffectName = "Charge";
    s->shootSoundEffectName = "Shoot_Charged";
    auto shot = ProjectileTemplate(1, 10, 0);
    shot->GetComponent<Projectile>()->applyImpulseOnAwake = false;
    s->projectileManager.projectile = shot;
    auto* skill = world.Instantiate(*t)->GetComponent<Skill_ChargedShotStatic>();
    // Empties the record so that the whole-list comparison below sees just what Execute adds: one
    // light impact, at the start of the charge.
    haptics->Clear();
    skill->Execute({0, 0, 0}, {0, 0, 1}, nullptr);
    EXPECT_EQ(haptics->played(), (std::vector<eng::HapticPreset>{eng::HapticPreset::LightImpact}));
    EXPECT_TRUE(Playing("Charge"));
    EXPECT_TRUE(sounds->GetEffectAudioSource("Charge")->loop);
    Seconds(0.4f);
    EXPECT_TRUE(Playing("Charge"));
    EXPECT_FALSE(Playing("Shoot_Charged"));
    Seconds(0.2f);
    EXPECT_FALSE(Playing("Charge"));
    EXPECT_TRUE(Playing("Shoot_Charged"));
}

// However the skill goes before its release, the loop stops and the shot
// still charging goes quietly (no blast at the shooter's hand).
TEST_F(CombatSoundsTest, AChargedShotGoneMidChargeStopsItsSoundAndDropsItsShot) {
    struct Case {
        const char* name;
        std::function<void(eng::Object& fighter, SkillManager& m, SO_Skill& so)> end;
    };
    // Four ways to end a charge. Equipping anew passes the very SO_Skill already in the slot, so
    // even the same skill must replace the running one.
    const Case cases[] = {
        {"its fighter destroyed",
         [&](eng::Object& f, SkillManager&, SO_Skill&) { world.Destroy(&f); }},
        {"its slot equipped anew",
         [](eng::Object&, SkillManager& m, SO_Skill& so) { m.EquipSkill(&so, 0); }},
        {"its slot emptied", [](eng::Object&, SkillManager& m, SO_Skill&) { m.UnEquipSkill(0); }},
        {"its fighter deactivated",
         [](eng::Object& f, SkillManager&, SO_Skill&) { f.SetActive(false); }},
    };
    auto t = world.CreateTemplate("Skill");
    auto* s = t->AddComponent<Skill_ChargedShotStatic>();
    s->_timeToCharge = 1;
    s->chargeSoundEffectName = "Charge";
    // The shot has a damage radius of 3 and an impact marker. With an enemy 1 unit away, a blast
    // would show both as lost life and as an "Impact" object.
    auto shot = ProjectileTemplate(5, 10, 3, MarkerTemplate());
    shot->GetComponent<Projectile>()->applyImpulseOnAwake = false;
    s->projectileManager.projectile = shot;
    auto so = std::make_shared<SO_Skill>();
    so->skillEnum = ESkill::ChargedExplosiveShot;
    so->skill = t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Object* fighter = world.CreateObject("Fighter");
        // The first case destroys it: only a handle tells whether it is still there.
        const eng::Ref<eng::Object> fighterLeft = eng::RefOf(fighter);
        auto* m = fighter->AddComponent<SkillManager>();
        m->_arrSkills.resize(1);
        m->EquipSkill(so.get(), 0);
        Damageable* near = Enemy("Near", {1, 0, 0}, 100);
        Frames(1);
        m->GetSkill(0)->Execute({0, 0, 0}, {0, 0, 1}, nullptr);
        ASSERT_TRUE(Playing("Charge"));
        // Proves that a shot exists while charging, without which the zero count after the ending
        // would mean nothing.
        ASSERT_EQ(Count("Shot(Clone)"), 1u);
        Seconds(0.4f);
        c.end(*fighter, *m, *so);
        Frames(1);
        EXPECT_FALSE(Playing("Charge"));
        EXPECT_EQ(Count("Shot(Clone)"), 0u);
        EXPECT_EQ(Count("Impact"), 0u);
        EXPECT_EQ(near->Life(), 100);
        // 0.4 s of a 1 s charge had passed; another second goes beyond the planned release, so a
        // loop started again by then would be heard.
        Seconds(1);
        EXPECT_FALSE(Playing("Charge"));
        // Removes what this case leaves, so the next one counts its own shot and measures its own
        // enemy. The fighter goes through the handle because the first case has already destroyed
        // it.
        world.DestroyImmediate(&near->gameObject());
        if (eng::Object* f = fighterLeft.get()) world.DestroyImmediate(f);
        Frames(1);
    }
}

}  // namespace
}  // namespace combat_test
