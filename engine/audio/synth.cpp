// Rendering of a parsed recipe: oscillators, envelope, filters, note
// sequences, loop wrap, echo and peak normalisation.
#include "audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "audio/synth_recipe.h"

namespace eng {
namespace {

using namespace synth;

// Attack rises linearly; decay and release ease out (fast first, then slow),
// which sounds closer to struck and plucked things than straight lines.
class Envelope {
  public:
    Envelope(const Env& e, double length)
        : a_(e.a),
          ad_(e.a + e.d),
          s_(e.s),
          invA_(e.a > 0 ? 1 / e.a : 0),
          invD_(e.d > 0 ? 1 / e.d : 0) {
        relStart_ = std::max(0.0, length - e.r);
        invR_ = e.r > 0 ? 1 / e.r : 0;
        relLevel_ = Hold(relStart_);
    }
    double operator()(double t) const {
        if (t < relStart_) return Hold(t);
        if (invR_ == 0) return relLevel_;
        const double k = std::max(0.0, 1 - (t - relStart_) * invR_);
        return relLevel_ * k * k;
    }

  private:
    double Hold(double t) const {  // attack, decay, sustain
        if (t < a_) return t * invA_;
        if (t < ad_) {
            const double k = 1 - (t - a_) * invD_;
            return s_ + (1 - s_) * k * k;
        }
        return s_;
    }
    double a_, ad_, s_, invA_, invD_;
    double relStart_ = 0, invR_ = 0, relLevel_ = 0;
};

// Band-limiting step correction for the square and saw edges.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : rng_(seed) {}
    // minstd's output is fixed by the standard, unlike the distributions.
    double Next() { return double(rng_() - rng_.min()) / double(rng_.max() - rng_.min()) * 2 - 1; }

  private:
    std::minstd_rand rng_;
};

// Where a voice's samples go: the clip buffer, wrapping round for loops.
class Sink {
  public:
    Sink(std::vector<double>& buf, bool wrap) : buf_(buf), wrap_(wrap) {}
    // Adds `count` samples produced by `next()` from sample `first` on.
    template <class Next>
    void Add(long long first, long long count, Next&& next) {
        const long long n = (long long)buf_.size();
        long long i = wrap_ ? first % n : first;
        for (long long k = 0; k < count; ++k) {
            const double v = next(k);
            if (i >= n) {
                if (!wrap_) return;
                i = 0;
            }
            buf_[size_t(i)] += v;
            ++i;
        }
    }

  private:
    std::vector<double>& buf_;
    bool wrap_;
};

// One period of a sine, read with linear interpolation: several times
// cheaper than std::sin per sample and far below audible error.
class SineTable {
  public:
    static constexpr int kSize = 2048;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) t_[size_t(i)] = std::sin(2 * std::numbers::pi * i / kSize);
    }
    double operator()(double phase) const {  // phase in [0, 1)
        const double x = phase * kSize;
        const int i = int(x);
        return t_[size_t(i)] + (t_[size_t(i) + 1] - t_[size_t(i)]) * (x - i);
    }

  private:
    std::array<double, kSize + 1> t_{};
};

// Vibrato and filter sweeps move at this many samples per update: far
// faster than any of them changes, and it keeps pow/exp out of the inner loop.
constexpr long long kControlBlock = 32;

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// One note of one layer. The wave is a template argument so the per-sample
// loop has no switch; layer values are copied to locals so the stores into
// the clip buffer cannot make the compiler reload them.
template <Wave W>
void RenderVoice(const Layer& L, const Event& e, double semi, std::uint32_t seed, int sr,
                 Sink& out) {
    const SineTable& sine = Sine();
    const long long first = std::llround(e.start * sr);
    const long long len = std::llround(e.length * sr);
    if (len <= 0) return;
    const double mul = std::exp2(semi / 12.0);
    const double f0 = L.f0 * mul, f1 = L.f1 * mul;
    const bool sweep = f0 != f1;
    const double fRatio = L.expCurve && sweep ? std::pow(f1 / f0, 1.0 / double(len)) : 1;
    const double fStep = !L.expCurve && sweep ? (f1 - f0) / double(len) : 0;
    const bool lp = L.lp0 > 0;
    const bool lpSweep = lp && L.lp0 != L.lp1;
    const double lpRatio =
        lpSweep ? std::pow(L.lp1 / L.lp0, double(kControlBlock) / double(len)) : 1;
    auto coef = [sr](double fc) {
        double w = 2 * std::numbers::pi * fc / sr;
        return w / (1 + w);
    };
    const double hpA = L.hp > 0 ? coef(L.hp) : 0;
    double lpA = lp ? coef(L.lp0) : 1;
    Noise noise(seed);
    double f = f0, fc = L.lp0, phase = 0, held = noise.Next();
    double y1 = 0, y2 = 0, hpState = 0;
    double vib = 1;
    const Envelope env(L.env, e.length);
    const double invSr = 1.0 / sr;
    const double duty = L.duty, volume = L.volume, vibDepth = L.vibDepth, vibRate = L.vibRate;
    const bool heldNoise = L.hasFreq, expCurve = L.expCurve;
    out.Add(first, len, [&](long long k) {
        if (k % kControlBlock == 0) {
            const double t = double(k) / sr;
            if (vibDepth != 0) vib = std::exp2(vibDepth / 12.0 * sine(std::fmod(vibRate * t, 1.0)));
            if (lpSweep) {
                lpA = coef(fc);
                fc *= lpRatio;
            }
        }
        const double dt = std::min(0.5, f * vib * invSr);
        double x = 0;
        if constexpr (W == Wave::Sine) {
            x = sine(phase);
        } else if constexpr (W == Wave::Square) {
            double p2 = phase + 1 - duty;
            if (p2 >= 1) p2 -= 1;
            x = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(p2, dt);
        } else if constexpr (W == Wave::Saw) {
            x = 2 * phase - 1 - PolyBlep(phase, dt);
        } else if constexpr (W == Wave::Triangle) {
            x = 4 * std::abs(phase - 0.5) - 1;
        } else {
            x = heldNoise ? held : noise.Next();
        }
        phase += dt;
        if (phase >= 1) {
            phase -= 1;
            if constexpr (W == Wave::Noise) held = noise.Next();
        }
        if (lp) {
            y1 += lpA * (x - y1);
            y2 += lpA * (y1 - y2);
            x = y2;
        }
        if (hpA > 0) {
            hpState += hpA * (x - hpState);
            x -= hpState;
        }
        if (sweep) f = expCurve ? f * fRatio : f + fStep;
        return x * env(double(k) * invSr) * volume;
    });
}

}  // namespace

namespace {

size_t FramesOf(const Recipe& rc, int sr) {
    double seconds = rc.duration;
    if (seconds <= 0) {
        seconds = 0;
        for (auto& L : rc.layers)
            for (auto& e : L.events) seconds = std::max(seconds, e.start + e.length);
        if (rc.echoFeedback > 0)  // until the repeats fall under 1 %
            seconds += rc.echoDelay * std::ceil(std::log(0.01) / std::log(rc.echoFeedback));
    }
    return size_t(std::max(1LL, std::llround(seconds * sr)));
}

}  // namespace

size_t SynthesizedLength(const nlohmann::json& recipe, int sr) {
    if (sr <= 0) throw SynthError("synth: sample rate must be positive");
    return FramesOf(ParseRecipe(recipe), sr);
}

std::vector<float> Synthesize(const nlohmann::json& recipe, int sr) {
    if (sr <= 0) throw SynthError("synth: sample rate must be positive");
    const Recipe rc = ParseRecipe(recipe);
    std::vector<double> buf(FramesOf(rc, sr), 0.0);
    Sink sink(buf, rc.loop);
    for (size_t li = 0; li < rc.layers.size(); ++li) {
        const Layer& L = rc.layers[li];
        for (size_t ei = 0; ei < L.events.size(); ++ei) {
            const Event& e = L.events[ei];
            for (size_t si = 0; si < e.semis.size(); ++si) {
                std::uint32_t seed =
                    L.seed * 2654435761u + std::uint32_t(ei) * 40503u + std::uint32_t(si) * 9973u;
                switch (L.wave) {
                    case Wave::Sine:
                        RenderVoice<Wave::Sine>(L, e, e.semis[si], seed, sr, sink);
                        break;
                    case Wave::Square:
                        RenderVoice<Wave::Square>(L, e, e.semis[si], seed, sr, sink);
                        break;
                    case Wave::Saw:
                        RenderVoice<Wave::Saw>(L, e, e.semis[si], seed, sr, sink);
                        break;
                    case Wave::Triangle:
                        RenderVoice<Wave::Triangle>(L, e, e.semis[si], seed, sr, sink);
                        break;
                    case Wave::Noise:
                        RenderVoice<Wave::Noise>(L, e, e.semis[si], seed, sr, sink);
                        break;
                }
            }
        }
    }

    const size_t n = buf.size();
    if (rc.echoFeedback > 0) {
        const size_t d = size_t(std::llround(rc.echoDelay * sr));
        if (d > 0 && d < n) {
            for (size_t i = 0; i < n; ++i) {
                if (i >= d)
                    buf[i] += rc.echoFeedback * buf[i - d];
                else if (rc.loop)
                    buf[i] += rc.echoFeedback * buf[i + n - d];
            }
        }
    }
    if (!rc.loop) {  // a clip cut short by its duration must not end in a click
        const size_t fade = std::min<size_t>(n, size_t(sr / 500));
        for (size_t i = 0; i < fade; ++i) buf[n - 1 - i] *= double(i) / double(fade);
    }

    double peak = 0;
    for (double v : buf) peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? rc.peak / peak : 0;
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = float(buf[i] * gain);
    return out;
}

}  // namespace eng
