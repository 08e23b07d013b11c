// AudioSource, AudioListener and AudioSystem in a live World with the null
// output: lifetimes follow the frame clock, 3D voices follow their objects.
#include "audio/audio_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/audio_listener.h"
#include "audio/audio_system.h"
#include "resources/resources.h"
#include "scene/object.h"
#include "scene/world.h"
#include "test_clips.h"

namespace eng {
namespace {

constexpr float kFrame = 1.f / 60.f;  // 800 samples

// The content directory is needed by the tests that load real sounds. The other tests make their
// clips in memory.
WorldOptions Options() {
    WorldOptions o;
    o.contentDir = STORMSUIT_CONTENT_DIR;
    return o;
}

class AudioScene : public ::testing::Test {
  protected:
    AudioScene() : world(Options()) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        // Headless selects the null output, so voices move only when a test runs a frame or
        // renders from the mixer. The capture is on before this call, so a warning given while
        // installing would be seen.
        audio = &AudioSystem::Install(world, {.headless = true});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // The object is active before the clip is set, so this helper does not suit playOnAwake; that
    // test builds its source by hand. A null clip is fine for a source that plays only one-shots.
    AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip) {
        auto* s = world.CreateObject(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    // The left sample of one mixed frame (the null output never mixes).
    float MixOne() { return test::Render(audio->mixer(), 1)[0]; }

    World world;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioScene, HeadlessIsSilentAndQuiet) {
    EXPECT_TRUE(audio->silent());
    EXPECT_EQ(world.log().count("no audio device"), 0u);
}

TEST_F(AudioScene, OneShotLivesForItsLength) {
    auto* s = MakeSource("src", test::ConstantClip(0.5f, 4800));  // 0.1 s: six frames
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(5);
    EXPECT_TRUE(s->isPlaying());
    // Five frames are 4000 of the 4800 samples, so the voice still has one frame to go.
    EXPECT_NEAR(s->time(), 5 * 800 / 48000.f, 1e-6f);
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
    // The frame that ends a voice also removes it from the mixer, so finished sounds do not pile
    // up.
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(AudioScene, LoopKeepsPlayingAndWraps) {
    auto* s = MakeSource("src", test::ConstantClip(0.5f, 4800));
    s->loop = true;
    s->Play();
    Frames(7);  // 5600 samples
    EXPECT_TRUE(s->isPlaying());
    // 5600 samples are one full turn of 4800 and 800 more; time() gives the place within the clip,
    // not the total time played.
    EXPECT_NEAR(s->time(), 800 / 48000.f, 1e-6f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioScene, AudioRunsOnUnscaledTime) {
    auto* s = MakeSource("src", test::ConstantClip(0.5f, 4800));
    s->Play();
    // Only game time stops. The six frames still pass the full 0.1 s of the clip, so the voice
    // ends as usual.
    world.time().timeScale = 0;  // a paused game still hears its menus
    Frames(6);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioScene, OneShotsOverlapAndStopWithTheSource) {
    auto clip = test::ConstantClip(0.5f, 4800);
    // The source has no clip of its own, which shows that one-shots bring their own and do not
    // depend on it.
    auto* s = MakeSource("src", nullptr);
    s->PlayOneShot(clip);
    Frames(1);
    s->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(audio->mixer().voiceCount(), 2u);
    Frames(5);  // the first ended, the second has one frame left
    EXPECT_EQ(audio->mixer().voiceCount(), 1u);
    // isPlaying also counts one-shots: the source's own clip was never started here.
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

TEST_F(AudioScene, PauseFreezesTimeAcrossFrames) {
    // One second long, so the clip cannot run out during the 15 frames and hide a fault in the
    // pause.
    auto* s = MakeSource("src", test::ConstantClip(0.5f, 48000));
    s->Play();
    Frames(3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(10);
    EXPECT_NEAR(s->time(), 3 * 800 / 48000.f, 1e-6f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Frames(2);
    // Three frames before the pause and two after it make five; the ten in between add nothing.
    EXPECT_NEAR(s->time(), 5 * 800 / 48000.f, 1e-6f);
}

TEST_F(AudioScene, VolumeAndPitchChangesReachPlayingVoices) {
    auto* s = MakeSource("src", test::ConstantClip(0.5f, 48000));
    s->Play();
    // Both fields are set after Play. A frame must pass before the mixer is read, because the
    // running voice takes up the new values there.
    s->volume = 0.5f;
    s->pitch = 2;
    Frames(1);
    // One frame of 800 samples at pitch 2 moves the clip on by 1600.
    EXPECT_NEAR(s->time(), 1600 / 48000.f, 1e-6f);
    EXPECT_NEAR(MixOne(), 0.25f, 1e-6f);
}

TEST_F(AudioScene, SpatialVoicesFollowTheirObjectAndTheListener) {
    Object* cam = world.CreateObject("camera");
    cam->AddComponent<AudioListener>();
    auto* s = MakeSource("src", test::ConstantClip(0.5f, 48000));
    s->spatialBlend = 1;
    s->maxDistance = 10;
    s->Play();
    s->transform().setPosition({0, 0, 5.5f});
    Frames(1);
    // The gain falls in a straight line: (10 - 5.5) / (10 - 1) = 0.5. The source is straight ahead
    // of the listener, so panning does not change the left sample.
    EXPECT_NEAR(MixOne(), 0.5f * 0.5f, 1e-5f);  // half way between 1 and 10
    // Moving the listener onto the source brings the distance to 0 and the gain to 1, so the
    // distance is measured from the listener and not from the origin.
    cam->transform().setPosition({0, 0, 5.5f});
    Frames(1);
    EXPECT_NEAR(MixOne(), 0.5f, 1e-5f);
    s->transform().setPosition({0, 0, 30});
    Frames(1);
    // The distance is now 24.5, beyond the maximum of 10, and the gain is exactly 0, so no
    // tolerance is needed.
    EXPECT_EQ(MixOne(), 0.f);
}

TEST_F(AudioScene, LatestListenerWins) {
    Object* a = world.CreateObject("a");
    a->AddComponent<AudioListener>();
    Object* b = world.CreateObject("b");
    auto* lb = b->AddComponent<AudioListener>();
    EXPECT_EQ(audio->listener(), lb);
    b->SetActive(false);
    // The earlier listener was not forgotten: it takes over again when the later one is
    // deactivated.
    EXPECT_EQ(audio->listener(), a->GetComponent<AudioListener>());
}

TEST_F(AudioScene, DestroyingOrDisablingTheObjectStopsItsVoices) {
    auto clip = test::ConstantClip(0.5f, 48000);
    auto* a = MakeSource("a", clip);
    auto* b = MakeSource("b", clip);
    // A looping voice never ends by itself, so its absence below can come only from the destroyed
    // object.
    a->loop = true;
    a->Play();
    b->Play();
    b->PlayOneShot(clip);
    EXPECT_EQ(audio->mixer().voiceCount(), 3u);
    world.Destroy(&a->gameObject());
    b->gameObject().SetActive(false);
    // The count is read after a frame, so the test does not require the voices to stop within the
    // calls themselves.
    Frames(1);
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
    b->gameObject().SetActive(true);
    b->Play();
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioScene, PlayOnAwakeStartsWhenEnabled) {
    // Inactive until the clip and the flag are set. On an active object the component would be
    // enabled before there was anything to play.
    Object* o = world.CreateObject("o");
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = test::ConstantClip(0.5f, 4800);
    s->playOnAwake = true;
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioScene, SourceLoadsItsClipFromContent) {
    json tree = json::parse(R"({"name": "speaker", "components": [{"type": "AudioSource",
        "fields": {"clip": {"resource": "Sounds/Effects/Jump"}, "volume": 0.8, "spatialBlend": 1}}]})");
    auto tmpl =
        std::dynamic_pointer_cast<Object>(world.resources().Parse(tree, "speaker.json", "speaker"));
    ASSERT_TRUE(tmpl);
    // Only the instance belongs to the world; the parsed template just supplies its field values.
    Object* o = world.Instantiate(*tmpl);
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_TRUE(s && s->clip);
    EXPECT_GT(s->clip->frameCount(), 0u);
    EXPECT_FLOAT_EQ(s->volume, 0.8f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // The template itself never sounds.
    tmpl->GetComponent<AudioSource>()->Play();
    // The one voice is the instance's; Play on the template has added none.
    EXPECT_EQ(audio->mixer().voiceCount(), 1u);
}

TEST_F(AudioScene, ClipBankHoldsTheContentSounds) {
    ClipBank& bank = audio->clips();
    EXPECT_TRUE(bank.Effect("Jump"));
    EXPECT_TRUE(bank.Music("Music_Main"));
    // Effects and music are looked up apart, so a name from one group is not found in the other.
    EXPECT_FALSE(bank.Effect("Music_Main"));
    // The same clip objects the resources hand out.
    EXPECT_EQ(bank.Effect("Jump"), world.resources().Load<AudioClip>("Sounds/Effects/Jump"));
}

TEST(AudioSystemLifetime, WorldTeardownWithPlayingSources) {
    // Held by pointer so that the test can choose the moment of teardown, while a looping voice is
    // still alive.
    auto world = std::make_unique<World>(Options());
    world->log().setEcho(false);
    AudioSystem::Install(*world, {.headless = true});
    auto* s = world->CreateObject("src")->AddComponent<AudioSource>();
    s->clip = test::ConstantClip(0.5f, 4800);
    s->loop = true;
    s->Play();
    world->Frame(kFrame);
    world.reset();  // components go before the service: no dangling voice owner
}

// Nobody hears a silent run: its clips are never rendered, whichever way the
// service was installed; a run written to a file renders them.
TEST(AudioSystemLifetime, OnlyARunSomeoneHearsRendersItsClips) {
    const struct {
        const char* how;
        std::string audioOut;
        bool renders;
    } cases[] = {
        {"headless", "", false},
        {"to a file",
         (std::filesystem::temp_directory_path() / "stormsuit_render_test.wav").string(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        World world(Options());
        world.log().setEcho(false);
        // Both cases ask for headless, so the output path alone decides whether clips are
        // rendered.
        AudioSystem& audio = AudioSystem::Install(world, {.headless = true}, c.audioOut);
        EXPECT_EQ(audio.mixer().rendersClips(), c.renders);
    }
    // Each World ended with its turn of the loop, so nothing still writes to the file when it is
    // removed.
    std::filesystem::remove(cases[1].audioOut);
}

TEST(AudioSystemLifetime, InstallAgainKeepsTheOneService) {
    World world(Options());
    world.log().setEcho(false);
    AudioSystem& first = AudioSystem::Install(world, {.headless = true});
    EXPECT_EQ(&AudioSystem::Install(world, {.headless = true}), &first);
    EXPECT_EQ(world.Get<AudioSystem>(), &first);
}

TEST(AudioSystemLifetime, SourcesWithoutTheServiceAreMute) {
    World world(Options());
    world.log().setEcho(false);
    auto* s = world.CreateObject("src")->AddComponent<AudioSource>();
    s->clip = test::ConstantClip(0.5f, 4800);
    s->Play();
    // Play without the service starts nothing and does not fail, and the frame below must also run
    // without it.
    EXPECT_FALSE(s->isPlaying());
    world.Frame(kFrame);
}

}  // namespace
}  // namespace eng
