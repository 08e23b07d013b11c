// Voice bookkeeping and the mixing loop.
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Keeps the playing voices in one vector, which the game changes by id while Mix or Advance moves
// each voice's pos through its clip. A voice that is stopped or runs out is only marked done; from
// then on its id counts as unknown, so late calls on it do nothing, and a later Play or Collect
// takes it out of the vector. Mix adds the voices into the output block with gains from
// StereoGain, whereas Advance moves the same positions without sound. Pitch is held between 0 and
// kMaxPitch wherever it is set, so a position never runs backwards.
constexpr float kMaxPitch = 16;
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    // Later code divides by the sample rate and wraps positions by the frame count, so neither may
    // be zero in a stored voice.
    if (!clip || clip->frameCount() == 0 || clip->sampleRate <= 0) return 0;
    // Rendered here, on the caller's thread, never in the device's callback.
    if (renderClips_.load(std::memory_order_relaxed)) clip->Samples();
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [](const Voice& v) { return v.done; });
    Voice v;
    v.id = nextId_++;
    // When the counter wraps round it skips 0, which callers read as "no voice".
    if (nextId_ == 0) nextId_ = 1;
    v.clip = std::move(clip);
    v.params = params;
    v.params.pitch = std::clamp(params.pitch, 0.f, kMaxPitch);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The caller must hold mutex_ and drop the pointer before unlocking, since Play and Collect move
// voices about in the vector.
Mixer::Voice* Mixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id && !v.done) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id && !v.done) return &v;
    return nullptr;
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->done = true;
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) v.done = true;
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->paused = true;
}

void Mixer::Resume(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->paused = false;
}

void Mixer::SetParams(VoiceId id, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) {
        // Replaces every parameter, so the pitch has to be clamped again; position in the clip and
        // pause state are untouched.
        v->params = params;
        v->params.pitch = std::clamp(params.pitch, 0.f, kMaxPitch);
    }
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->params.volume = volume;
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->params.pitch = std::clamp(pitch, 0.f, kMaxPitch);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->params.loop = loop;
}

void Mixer::SetSpatial(VoiceId id, float spatialBlend, float minDistance, float maxDistance) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) {
        v->params.spatialBlend = spatialBlend;
        v->params.minDistance = minDistance;
        v->params.maxDistance = maxDistance;
    }
}

void Mixer::SetPosition(VoiceId id, const glm::vec3& position) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->params.position = position;
}

void Mixer::SetTime(VoiceId id, float seconds) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) {
        const double n = double(v->clip->frameCount());
        // pos counts clip samples, so the clip's own rate applies: 0.5 s into a 44100 Hz clip is
        // 22050. Seeking past the end is clamped, not wrapped: 3 s in a looping 2 s clip restarts
        // it at 0.
        v->pos = std::clamp(double(seconds) * v->clip->sampleRate, 0.0, n);
        if (v->pos >= n) {
            if (v->params.loop)
                v->pos = 0;
            else
                v->done = true;
        }
    }
}

float Mixer::Time(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v ? float(v->pos / v->clip->sampleRate) : 0.f;
}

bool Mixer::Alive(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

bool Mixer::Playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->paused;
}

bool Mixer::Paused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->paused;
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return size_t(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void Mixer::SetListener(const glm::vec3& position, const glm::quat& rotation) {
    std::lock_guard lock(mutex_);
    listenerPos_ = position;
    // Only the right axis is kept, because panning needs nothing else; a sound behind is heard
    // like one in front.
    listenerRight_ = rotation * glm::vec3(1, 0, 0);
}

void Mixer::setMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    master_ = std::max(0.f, v);
}

float Mixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

float Mixer::Rolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    // The two tests above leave minDistance < distance < maxDistance, so the divisor is positive.
    // With 1 and 10, a distance of 4 gives 6 / 9, about 0.67.
    return (maxDistance - distance) / (maxDistance - minDistance);
}

glm::vec2 Mixer::StereoGain(const VoiceParams& p, const glm::vec3& listenerPos,
                            const glm::vec3& listenerRight) {
    glm::vec2 g(p.volume);
    const float blend = std::clamp(p.spatialBlend, 0.f, 1.f);
    if (blend <= 0) return g;
    const glm::vec3 d = p.position - listenerPos;
    const float dist = glm::length(d);
    const float att = Rolloff(dist, p.minDistance, p.maxDistance);
    // Balance pan: a sound straight ahead keeps both sides at full gain.
    const float pan = dist > 1e-4f ? std::clamp(glm::dot(d / dist, listenerRight), -1.f, 1.f) : 0.f;
    // Panning only lowers the far side: a pan of 0.5 gives att * 0.5 on the left and the full att
    // on the right.
    const glm::vec2 spatial(att * std::min(1.f, 1 - pan), att * std::min(1.f, 1 + pan));
    return g * ((1 - blend) + blend * spatial);
}

double Mixer::Step(const Voice& v) {
    // Clip samples per output frame: a 44100 Hz clip at pitch 2 moves 88200 / 48000 = 1.8375
    // samples.
    return double(v.params.pitch) * v.clip->sampleRate / kSampleRate;
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add to the block, so it starts from zero; with none playing it stays silent.
    std::fill(out, out + size_t(frames) * kChannels, 0.f);
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (v.done || v.paused) continue;
        const size_t n = v.clip->frameCount();
        const double step = Step(v);
        const bool loop = v.params.loop;
        if (!v.clip->rendered()) {  // played while clips were not rendered: silent
            v.pos += double(frames) * step;
            if (v.pos >= double(n)) {
                if (loop)
                    v.pos = std::fmod(v.pos, double(n));
                else
                    v.done = true;
            }
            continue;
        }
        const glm::vec2 gain = StereoGain(v.params, listenerPos_, listenerRight_) * master_;
        const float* s = v.clip->samples.data();
        for (int f = 0; f < frames; ++f) {
            if (v.pos >= double(n)) {
                if (!loop) {
                    v.done = true;
                    break;
                }
                // Wrapping keeps the overshoot, so loops don't drift: in a 100-sample clip, 101.5
                // becomes 1.5. It is done before reading, which keeps i below n.
                v.pos = std::fmod(v.pos, double(n));
            }
            const size_t i = size_t(v.pos);
            const float frac = float(v.pos - double(i));
            const float a = s[i];
            // The last sample blends towards the first in a loop, for a seamless join, and towards
            // silence otherwise.
            const float b = i + 1 < n ? s[i + 1] : (loop ? s[0] : 0.f);
            const float x = a + (b - a) * frac;
            out[2 * f] += x * gain.x;
            out[2 * f + 1] += x * gain.y;
            v.pos += step;
        }
        // Catches a voice that reaches its end on the block's last frame, so Alive turns false now
        // and not a block later.
        if (!loop && v.pos >= double(n)) v.done = true;
    }
    // Clamped after all voices are summed, as several loud ones together can pass full scale.
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void Mixer::Advance(long long frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (v.done || v.paused) continue;
        const double n = double(v.clip->frameCount());
        // One jump covers the whole span, and fmod removes several loops at once: 250 samples on
        // from 0 in a 100-sample clip lands on 50.
        v.pos += double(frames) * Step(v);
        if (v.pos >= n) {
            if (v.params.loop)
                v.pos = std::fmod(v.pos, n);
            else
                v.done = true;
        }
    }
}

void Mixer::Collect() {
    std::vector<Voice> ended;  // released after the lock
    {
        std::lock_guard lock(mutex_);
        // Stable, so the remaining voices keep their start order; reordering them could change the
        // rounding of the float sums in Mix.
        auto it = std::stable_partition(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return !v.done; });
        ended.assign(std::make_move_iterator(it), std::make_move_iterator(voices_.end()));
        voices_.erase(it, voices_.end());
    }
}

}  // namespace eng
