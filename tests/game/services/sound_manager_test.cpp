// Effect channels, their repeat rule, looping and positional channels, music.
#include "services_world.h"

namespace {

// The helpers look at the manager from outside: voices() counts what the mixer is sounding,
// Channels() counts the objects made to carry a clip. A test can so tell a dropped repeat (channel
// there, no new voice) from a play that was refused (no channel at all). Launch() has to come
// first, because world() and ks() point at nothing before it.
class SoundManagerTest : public ServicesTest {
  protected:
    SoundManager& sound() { return *ks().soundManager; }
    size_t voices() { return world().Get<eng::AudioSystem>()->mixer().voiceCount(); }
    size_t Channels(const std::string& song) {
        size_t n = 0;
        // The name has to match whole, and the count covers children of the kit's own object. A
        // positional channel hangs under the object it was given, so it is not counted here.
        for (auto& c : ks().gameObject().children())
            if (c->name() == "AudioSourceEffects-" + song) ++n;
        return n;
    }
};

TEST_F(SoundManagerTest, CatalogueHoldsTheGameEffectsAndMusic) {
    Launch();
    // EXPECT, not ASSERT, lets the loop run on after a missing clip, so one run names every absent
    // effect.
    for (const char* name : {"Jump",
                             "Landing",
                             "Footstep_Concrete1",
                             "Thruster",
                             "Turbo",
                             "SuitBuild",
                             "LootBox",
                             "ChestOpen",
                             "Complete",
                             "Complete2",
                             "Win1",
                             "Win2",
                             "Lose2",
                             "Fail",
                             "Ring",
                             "Timer",
                             "PickUpItems",
                             "ExplosionFire",
                             "HelicopterFalling",
                             "Talking",
                             "DialogButton",
                             "ButtonBack",
                             "Select1",
                             "Select2",
                             "Close",
                             "Pay"})
        EXPECT_TRUE(sound().GetEffectAudioClip(name)) << name;
    EXPECT_TRUE(sound().GetMusicAudioClip("Music_Main"));
    EXPECT_NE(ks().gameObject().Find("SoundResourcesManager"), nullptr);
}

// The repeat delta is 0.03 s. After 2 frames (0.02 s) the second play is dropped and one voice
// sounds; after 5 frames (0.05 s) it is let through and overlaps the first, giving two. Both cases
// keep a single channel, so overlapping voices share it.
TEST_F(SoundManagerTest, RepeatInsideDeltaIsDroppedLaterOneOverlaps) {
    struct Case {
        int framesBetween;  // of 0.01 s
        size_t voices;
    };
    for (Case c : {Case{2, 1}, Case{5, 2}}) {
        SCOPED_TRACE(c.framesBetween);
        // A new launch for each case keeps the voices and the last play time of the case before
        // out of the count.
        Launch();
        sound().PlayEffect("Jump", 1, "", 0.03f);
        Frame(c.framesBetween);
        sound().PlayEffect("Jump", 1, "", 0.03f);
        EXPECT_EQ(voices(), c.voices);
        EXPECT_EQ(Channels("Jump"), 1u);
    }
}

// The key is part of what identifies a channel. Both plays fall in the same instant, where a
// repeat under one key would be dropped, yet both sound. The two objects bear the same name, so
// the key cannot be read from it.
TEST_F(SoundManagerTest, TwoKeysPlayOnTwoChannels) {
    Launch();
    sound().PlayEffect("Jump", 1, "a", 0.03f);
    sound().PlayEffect("Jump", 1, "b", 0.03f);
    EXPECT_EQ(voices(), 2u);
    EXPECT_EQ(Channels("Jump"), 2u);
}

TEST_F(SoundManagerTest, PitchFormSetsTheChannelSource) {
    Launch();
    // The arguments are volume, pitch, key and repeat delta. The empty key is also what the lookup
    // on the next line uses when it is given the clip name alone.
    sound().PlayEffect("Select1", 0.5f, 1.2f, "", 0.03f);
    eng::AudioSource* src = sound().GetEffectAudioSource("Select1");
    ASSERT_NE(src, nullptr);
    EXPECT_FLOAT_EQ(src->volume, 0.5f);
    EXPECT_FLOAT_EQ(src->pitch, 1.2f);
    EXPECT_FALSE(src->loop);
}

// All cases share one launch. Each call has to log its line exactly once, and the last two checks
// make sure that a refused call left no channel behind.
TEST_F(SoundManagerTest, FailuresLogAndChangeNothing) {
    struct Case {
        std::function<void(SoundManager&)> call;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[](SoundManager& s) { s.StopEffect("Thruster"); },
         "[SOUNDMANAGER] EFFECT NOT FOUND Thruster"},
        {[](SoundManager& s) { s.PlayEffect("NoSuchClip"); },
         "[SOUNDMANAGER] EFFECT NOT FOUND NoSuchClip"},
        {[](SoundManager& s) { s.PauseEffect("Thruster"); },
         "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Thruster"},
        {[](SoundManager& s) {
             // The channel has to exist first: Jump is then found but does not loop, which is the
             // other reason for the same message as in the Thruster case above.
             s.PlayEffect("Jump");
             s.UnPauseEffect("Jump");
         },
         "[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING Jump"},
        {[](SoundManager& s) { s.PlayMusic("NoSuchMusic"); },
         "[SOUNDMANAGER] MUSIC NOT FOUND NoSuchMusic"},
    };
    Launch();
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Without this the count would also take in lines from the launch and from earlier cases.
        world().log().clearCaptured();
        c.call(sound());
        EXPECT_EQ(log().count(c.line), 1u);
    }
    EXPECT_EQ(Channels("Thruster"), 0u);
    EXPECT_EQ(Channels("NoSuchClip"), 0u);
}

TEST_F(SoundManagerTest, LoopPlaysUntilStoppedAndPauses) {
    Launch();
    // This form takes the loop flag after volume and pitch. Half a second of frames follows, and
    // the source must still be playing at the end of it.
    sound().PlayEffect("Thruster", 1, 1, true, "", 0.03f);
    Frame(50);
    eng::AudioSource* src = sound().GetEffectAudioSource("Thruster");
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->loop);
    EXPECT_TRUE(src->isPlaying());
    sound().PauseEffect("Thruster");
    EXPECT_FALSE(src->isPlaying());
    sound().UnPauseEffect("Thruster");
    EXPECT_TRUE(src->isPlaying());
    sound().StopEffect("Thruster");
    EXPECT_FALSE(src->isPlaying());
    // Pause, unpause and stop each log a NOT FOUND line when they refuse, so a log without one
    // shows that all three reached the looping channel.
    EXPECT_FALSE(log().contains("NOT FOUND"));
}

TEST_F(SoundManagerTest, SwitchedOffEffectsAreSilentlySkipped) {
    struct Case {
        bool config, stored;
    };
    // Either switch alone silences effects: the first case has the configuration off and the
    // stored setting on, the second the reverse.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        Launch({.config = [&](KSConfig& k) { k.SoundEffect = c.config; }});
        // The data folder outlives a launch, so each case writes its own stored value and does not
        // depend on what the previous one left.
        data().SetSoundEffect(c.stored);
        world().log().clearCaptured();
        sound().PlayEffect("Jump");
        // With effects on, this name would log EFFECT NOT FOUND. The empty log below shows that
        // the switches are consulted before the clip is looked up.
        sound().PlayEffect("NoSuchClip");
        EXPECT_EQ(voices(), 0u);
        EXPECT_EQ(Channels("Jump"), 0u);
        EXPECT_TRUE(log().captured().empty());
    }
}

TEST_F(SoundManagerTest, PositionalChannelDiesWithItsParent) {
    Launch();
    eng::Object* ship = world().CreateObject("Ship");
    ship->transform().setPosition({5, 0, 0});
    // Passing a transform puts the source under that object, at its position, with full spatial
    // blend and 25 as its maximum distance.
    sound().PlayEffect("Turbo", 1, 1, &ship->transform(), 25, false, "", 0.03f);
    eng::AudioSource* src = sound().GetEffectAudioSource("Turbo");
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->gameObject().parent(), ship);
    EXPECT_EQ(src->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_FLOAT_EQ(src->spatialBlend, 1);
    EXPECT_FLOAT_EQ(src->maxDistance, 25);
    world().Destroy(ship);
    // The frame lets the destruction go through. The lookup must then answer null, not a pointer
    // to the dead source.
    Frame();
    EXPECT_EQ(sound().GetEffectAudioSource("Turbo"), nullptr);
    // Playing the same clip and key again must build a new channel. No parent is given this time,
    // so it lands under the kit's object, where Channels() can count it.
    sound().PlayEffect("Turbo");
    ASSERT_NE(sound().GetEffectAudioSource("Turbo"), nullptr);
    EXPECT_EQ(Channels("Turbo"), 1u);
}

TEST_F(SoundManagerTest, MusicFollowsTheStoredSetting) {
    Launch();
    sound().PlayMusic("Music_Main", 0.4f);
    eng::Object* o = ks().gameObject().Find("AudioSourceMusics");
    ASSERT_NE(o, nullptr);
    auto* src = o->GetComponent<eng::AudioSource>();
    EXPECT_TRUE(src->loop);
    EXPECT_TRUE(src->isPlaying());
    // Toggling changes the stored setting; the source follows once CheckStartStopMusic() is
    // called. The second toggle further down brings the setting back to on.
    data().ToggleSoundMusic();
    sound().CheckStartStopMusic();
    EXPECT_FALSE(src->isPlaying());
    sound().UnPauseMusic();  // not allowed while music is off
    EXPECT_FALSE(src->isPlaying());
    data().ToggleSoundMusic();
    sound().CheckStartStopMusic();
    EXPECT_TRUE(src->isPlaying());
    sound().PauseMusic();
    EXPECT_FALSE(src->isPlaying());
    sound().UnPauseMusic();
    EXPECT_TRUE(src->isPlaying());
    sound().StopMusic();
    EXPECT_FALSE(src->isPlaying());
    // Stopping also lets go of the clip, while the source object stays and can still be read
    // through src.
    EXPECT_EQ(src->clip, nullptr);
}

// With music off in the configuration, PlayMusic() must return before it makes the
// AudioSourceMusics child that the test above finds after the same call.
TEST_F(SoundManagerTest, MusicOffNeverCreatesTheSource) {
    Launch({.config = [](KSConfig& k) { k.SoundMusic = false; }});
    EXPECT_FALSE(sound().CanMusic());
    sound().PlayMusic("Music_Main");
    EXPECT_EQ(ks().gameObject().Find("AudioSourceMusics"), nullptr);
}

}  // namespace
