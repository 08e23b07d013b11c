// Audio costs: synthesising every content sound (paid at each sound's first
// play with a device), reading the recipes (paid at start-up) and mixing a
// busy moment of voices (paid by the device callback).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "audio/clip_bank.h"
#include "audio/mixer.h"

namespace {

void BM_SynthesiseAllContentSounds(benchmark::State& state) {
    for (auto _ : state) {
        eng::ClipBank bank;
        bank.LoadContent(STORMSUIT_CONTENT_DIR);
        for (const auto* clips : {&bank.effects(), &bank.musics()})
            for (const auto& [name, clip] : *clips)
                benchmark::DoNotOptimize(clip->Samples().data());
    }
}
BENCHMARK(BM_SynthesiseAllContentSounds)->Unit(benchmark::kMillisecond);

// What start-up pays now: the recipes read and checked, nothing rendered.
void BM_LoadAllContentSoundsUnrendered(benchmark::State& state) {
    for (auto _ : state) {
        eng::ClipBank bank;
        bank.LoadContent(STORMSUIT_CONTENT_DIR);
        benchmark::DoNotOptimize(bank.effects().size());
    }
}
BENCHMARK(BM_LoadAllContentSoundsUnrendered)->Unit(benchmark::kMillisecond);

// One device buffer (1024 frames) with `range(0)` voices, half of them 3D,
// at assorted pitches.
void BM_MixVoices(benchmark::State& state) {
    auto clip = std::make_shared<eng::AudioClip>();
    clip->samples.resize(48000);
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = float(std::sin(0.03 * double(i)));
    eng::Mixer m;
    for (int v = 0; v < state.range(0); ++v) {
        eng::VoiceParams p;
        p.loop = true;
        p.pitch = 0.8f + 0.01f * float(v);
        p.spatialBlend = float(v % 2);
        p.position = {float(v % 7) - 3, 0, float(v % 5)};
        m.Play(clip, p);
    }
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        m.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024 * state.range(0));
}
BENCHMARK(BM_MixVoices)->Arg(8)->Arg(32);

}  // namespace
