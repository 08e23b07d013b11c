// The audio service's set-up and its once-a-frame update.
#include "audio/audio_system.h"

#include <algorithm>

#include "audio/audio_listener.h"
#include "audio/audio_source.h"
#include "audio/null_output.h"
#include "audio/wav_file_output.h"
#include "resources/resources.h"
#include "scene/object.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioClip>();
    types.Register<AudioSource>();
    types.Register<AudioListener>();
}

AudioSystem::AudioSystem(World& world, AudioOptions options)
    : world_(world), output_(OpenAudioOutput(mixer_, world.log(), options.headless)) {
    RegisterAudioTypes(world.types());
    // Nobody hears the null output: its voices keep time without samples.
    mixer_.setRenderClips(!output_->silent() || options.renderSilentClips);
}

AudioSystem::AudioSystem(World& world, AudioOptions options, const std::string& audioOut)
    : world_(world) {
    // A given path takes precedence over the headless option. If the file can't be opened the
    // fallback is the null output, not the sound card.
    if (audioOut.empty()) {
        output_ = OpenAudioOutput(mixer_, world.log(), options.headless);
    } else {
        output_ = WavFileOutput::Open(mixer_, audioOut, outputError_);
        if (!output_) output_ = std::make_unique<NullOutput>(mixer_);
    }
    RegisterAudioTypes(world.types());
    mixer_.setRenderClips(!output_->silent() || options.renderSilentClips);
}

AudioSystem::~AudioSystem() {
    output_.reset();  // no callback may run into a half-destroyed mixer
}

AudioSystem& AudioSystem::Install(World& world, AudioOptions options) {
    return Install(world, options, "");
}

AudioSystem& AudioSystem::Install(World& world, AudioOptions options, const std::string& audioOut) {
    // The first call decides: once a world has the service, later options and paths are ignored.
    if (auto* s = world.Get<AudioSystem>()) return *s;
    auto& sys = world.Add(std::make_shared<AudioSystem>(world, options, audioOut));
    world.AddSystem(SystemKind::Audio, &sys);
    return sys;
}

ClipBank& AudioSystem::clips() {
    // Loads both sound folders on the first request only; later calls return the same bank.
    if (!clips_) {
        clips_.emplace();
        Resources& res = world_.resources();
        for (auto& c : res.LoadAll<AudioClip>("Sounds/Effects")) clips_->AddEffect(c->name, c);
        for (auto& c : res.LoadAll<AudioClip>("Sounds/Musics")) clips_->AddMusic(c->name, c);
    }
    return *clips_;
}

void AudioSystem::Track(AudioSource* source) {
    // Keeps a source from being listed, and so synced, twice.
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Adding a listener again moves it to the back, the place of the one enabled last.
    std::erase(listeners_, listener);
    listeners_.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    // Does nothing if the listener is absent, so OnDisable and the destructor may both call this.
    std::erase(listeners_, listener);
}

void AudioSystem::Run(Stage, World& world) {
    if (AudioListener* l = listener()) {
        const Transform& t = l->transform();
        mixer_.SetListener(t.position(), t.rotation());
    }
    // Sync does the frame's update as well as the test, once for each source. It must not call
    // Track or Untrack, which would change sources_ during this pass.
    std::erase_if(sources_, [this](AudioSource* s) { return !s->Sync(mixer_); });
    mixer_.Collect();
    // Unscaled time, so slowing the game's clock does not slow silent voices. A sound card ignores
    // the call.
    output_->Advance(world.time().unscaledDeltaTime);
}

}  // namespace eng
