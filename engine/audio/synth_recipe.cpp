// Recipe parsing. Strict: an unknown key or a value out of range is an
// error, so a typo in a content file never goes silent.
#include "audio/synth_recipe.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "audio/synth.h"

namespace eng::synth {
namespace {

using nlohmann::json;

// Joins the two parts as "where: what". Being [[noreturn]], it lets a function with a result, such
// as ParseWave, end on it without a return statement.
[[noreturn]] void Fail(std::string_view where, std::string_view what) {
    throw SynthError(std::string(where) + ": " + std::string(what));
}

// Needs `o` to be an object, because key() throws on an iterator over any other JSON value;
// ParseRecipe tests is_object() before each call. The first unknown key ends the parse.
void CheckKeys(const json& o, std::string_view where,
               std::initializer_list<std::string_view> keys) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
            Fail(where, "unknown key '" + it.key() + "'");
    }
}

// A missing key returns `def` without the range check, so a default may lie outside lo..hi.
// ParseRecipe relies on this: it passes -1 for 'duration' and later takes a value not above 0 as
// "not given".
double Number(const json& o, const char* key, double def, std::string_view where, double lo,
              double hi) {
    auto it = o.find(key);
    if (it == o.end()) return def;
    if (!it->is_number()) Fail(where, std::string("'") + key + "' must be a number");
    double v = it->get<double>();
    // The test is negated as a whole so that NaN, which fails both comparisons, is rejected too.
    if (!(v >= lo && v <= hi))
        Fail(where, std::string("'") + key + "' must lie in " + std::to_string(lo) + ".." +
                        std::to_string(hi));
    return v;
}

// A number or a [start, end] pair.
void Range(const json& o, const char* key, double& a, double& b, std::string_view where, double lo,
           double hi) {
    auto it = o.find(key);
    // A missing key leaves `a` and `b` untouched, so the initial values in Layer act as the
    // defaults.
    if (it == o.end()) return;
    auto check = [&](const json& v) {
        if (!v.is_number())
            Fail(where, std::string("'") + key + "' must be a number or [start, end]");
        double x = v.get<double>();
        if (!(x >= lo && x <= hi))
            Fail(where, std::string("'") + key + "' must lie in " + std::to_string(lo) + ".." +
                            std::to_string(hi));
        return x;
    };
    if (it->is_array()) {
        if (it->size() != 2) Fail(where, std::string("'") + key + "' must be [start, end]");
        a = check((*it)[0]);
        b = check((*it)[1]);
    } else {
        // A single number sets both ends: 'freq' 440 gives f0 = f1 = 440, while [880, 220] gives
        // f0 = 880 and f1 = 220.
        a = b = check(*it);
    }
}

Wave ParseWave(const json& o, std::string_view where) {
    auto it = o.find("wave");
    if (it == o.end()) return Wave::Sine;
    if (!it->is_string()) Fail(where, "'wave' must be a string");
    const std::string& w = it->get_ref<const std::string&>();
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "noise") return Wave::Noise;
    Fail(where, "unknown wave '" + w + "' (sine, square, saw, triangle, noise)");
}

// Each entry takes one slot of `step` seconds: a number or list starts an event, null is a rest
// and "-" lengthens the open note. With start 1 and step 0.5, [0, "-", null, 7] puts events at 1 s
// and 2.5 s.
void ParseNotes(const json& o, Layer& L, double start, std::string_view where) {
    // The caller must have checked that 'notes' exists: operator[] on a const json object is
    // undefined for a missing key.
    const json& notes = o["notes"];
    if (!notes.is_array() || notes.empty()) Fail(where, "'notes' must be a non-empty list");
    if (!o.contains("step")) Fail(where, "'notes' needs 'step'");
    double step = Number(o, "step", 0, where, 1e-3, 60);
    double gate = Number(o, "gate", 1, where, 0.01, 1);
    // The cast drops a fraction, so 2.7 repeats twice.
    int repeat = int(Number(o, "repeat", 1, where, 1, 1000));
    int slot = 0;
    Event* open = nullptr;  // the note a "-" holds
    int openSteps = 0;
    // A note's length is known only when it ends: at the next note, a null or the end of the last
    // pass. The gate shortens just its final step: with step 0.5 and gate 0.8, a note and one "-"
    // last (2 - 1 + 0.8) * 0.5 = 0.9 s. With no note open this does nothing, so rests may follow
    // each other.
    auto close = [&] {
        if (open) open->length = (openSteps - 1 + gate) * step;
        open = nullptr;
    };
    // `slot` is not reset between passes, so the second pass of a four-entry list starts at slot
    // 4.
    for (int r = 0; r < repeat; ++r) {
        for (const json& n : notes) {
            if (n.is_string() && n.get_ref<const std::string&>() == "-") {
                // A rest closes the note, so a "-" right after null fails just like one at the
                // start of the list.
                if (!open) Fail(where, "'-' must follow a note");
                ++openSteps;
            } else if (n.is_null()) {
                close();
            } else {
                // Must come before the push_back below: `open` points into L.events, and growing
                // the vector could leave it dangling.
                close();
                Event e;
                e.start = start + slot * step;
                if (n.is_number()) {
                    e.semis.push_back(n.get<double>());
                } else if (n.is_array() && !n.empty()) {
                    for (const json& s : n) {
                        if (!s.is_number()) Fail(where, "a chord holds numbers");
                        e.semis.push_back(s.get<double>());
                    }
                } else {
                    Fail(where, "a note is a number, a list of numbers, null or \"-\"");
                }
                L.events.push_back(std::move(e));
                open = &L.events.back();
                openSteps = 1;
            }
            ++slot;
        }
    }
    close();
}

// `ownDuration` is true for an entry of 'layers', whose 'duration' is its own. It is false for the
// single-layer form, where that key is the clip's and already sits in rc.duration.
Layer ParseLayer(const json& o, const Recipe& rc, int index, bool ownDuration,
                 std::string_view where) {
    if (!o.is_object()) Fail(where, "a layer is an object");
    Layer L;
    L.wave = ParseWave(o, where);
    // Kept apart from the values because f0 and f1 hold 440 when the key is absent, which a recipe
    // could also ask for.
    L.hasFreq = o.contains("freq");
    Range(o, "freq", L.f0, L.f1, where, 0.1, 24000);
    if (auto it = o.find("curve"); it != o.end()) {
        // Comparing a non-string value with a string gives false, so a number or null here ends in
        // Fail as well.
        if (*it == "exp")
            L.expCurve = true;
        else if (*it == "linear")
            L.expCurve = false;
        else
            Fail(where, "'curve' is exp or linear");
    }
    L.duty = Number(o, "duty", 0.5, where, 0.01, 0.99);
    if (auto it = o.find("env"); it != o.end()) {
        if (!it->is_array() || it->size() != 4 ||
            !std::all_of(it->begin(), it->end(),
                         [](const json& v) { return v.is_number() && v.get<double>() >= 0; }))
            Fail(where, "'env' is [attack, decay, sustain, release], none negative");
        // A sustain above 1 is capped, not rejected: 1.5 becomes 1. The release must be stored
        // before the event is built below, since a looping layer's length uses it.
        L.env = {(*it)[0].get<double>(), (*it)[1].get<double>(),
                 std::min(1.0, (*it)[2].get<double>()), (*it)[3].get<double>()};
    }
    L.volume = Number(o, "volume", 1, where, 0, 16);
    Range(o, "lowpass", L.lp0, L.lp1, where, 10, 24000);
    L.hp = Number(o, "highpass", 0, where, 0, 24000);
    if (auto it = o.find("vibrato"); it != o.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            Fail(where, "'vibrato' is [rate, depth in semitones]");
        L.vibRate = (*it)[0].get<double>();
        L.vibDepth = (*it)[1].get<double>();
    }
    // The default differs from layer to layer: with recipe seed 7, layer 2 gets 9. In the
    // single-layer form this reads the same 'seed' key as the recipe.
    L.seed = std::uint32_t(Number(o, "seed", rc.seed + index, where, 0, 4294967295.0));
    double start = Number(o, "start", 0, where, 0, 3600);

    if (o.contains("notes")) {
        if (ownDuration && o.contains("duration"))
            Fail(where, "a layer with 'notes' takes no 'duration'");
        ParseNotes(o, L, start, where);
    } else {
        // Only ParseNotes reads these keys, so without this check they would be accepted and have
        // no effect.
        for (const char* k : {"step", "gate", "repeat"})
            if (o.contains(k)) Fail(where, std::string("'") + k + "' needs 'notes'");
        // Without 'notes' the layer is one event. With a clip duration of 2 and start 0.5 it lasts
        // 1.5 s; in a loop with release 0.3 it lasts 1.8 s.
        Event e;
        e.start = start;
        e.semis = {0};
        if (ownDuration && o.contains("duration")) {
            e.length = Number(o, "duration", 0, where, 1e-4, 3600);
        } else if (rc.duration > 0) {
            // A loop's layer runs on past the end by its release, which wraps
            // onto its attack: the seam becomes a crossfade.
            e.length = rc.duration - start + (rc.loop ? L.env.r : 0);
        } else {
            Fail(where, "needs a 'duration' (or the clip's)");
        }
        if (e.length <= 0) Fail(where, "starts after the clip ends");
        L.events.push_back(std::move(e));
    }
    return L;
}

}  // namespace

// Recipe-wide values are read before any layer, because ParseLayer takes its fallback duration,
// its default seed and the loop flag from `rc`.
Recipe ParseRecipe(const json& j) {
    if (!j.is_object()) Fail("synth", "the recipe is an object");
    Recipe rc;
    // Without 'layers' the top-level object is both the recipe and its only layer, so its key list
    // joins the two sets. With 'layers', a layer key such as 'wave' at the top level is an error.
    const bool single = !j.contains("layers");
    if (single) {
        CheckKeys(j, "synth",
                  {"duration", "peak", "seed", "loop", "echo", "wave", "freq", "curve", "duty",
                   "env", "volume", "start", "lowpass", "highpass", "vibrato", "notes", "step",
                   "gate", "repeat"});
    } else {
        CheckKeys(j, "synth", {"duration", "peak", "seed", "loop", "echo", "layers"});
    }
    rc.duration = Number(j, "duration", -1, "synth", 1e-4, 3600);
    rc.peak = Number(j, "peak", 0.7, "synth", 0.01, 1);
    rc.seed = std::uint32_t(Number(j, "seed", 1, "synth", 0, 4294967295.0));
    if (auto it = j.find("loop"); it != j.end()) {
        if (!it->is_boolean()) Fail("synth", "'loop' must be true or false");
        rc.loop = it->get<bool>();
    }
    // This holds even if the layers have 'notes' or durations of their own.
    if (rc.loop && rc.duration <= 0) Fail("synth", "a loop needs 'duration'");
    if (auto it = j.find("echo"); it != j.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            Fail("synth", "'echo' is [delay, feedback]");
        rc.echoDelay = (*it)[0].get<double>();
        rc.echoFeedback = (*it)[1].get<double>();
        // A delay of 0 and a feedback of 1 are refused, while a delay of 10 and a feedback of 0
        // pass.
        if (!(rc.echoDelay > 0 && rc.echoDelay <= 10) ||
            !(rc.echoFeedback >= 0 && rc.echoFeedback < 1))
            Fail("synth", "'echo' delay must lie in 0..10 s and feedback in 0..1");
    }
    if (single) {
        rc.layers.push_back(ParseLayer(j, rc, 0, false, "synth"));
    } else {
        const json& layers = j["layers"];
        if (!layers.is_array() || layers.empty())
            Fail("synth", "'layers' must be a non-empty list");
        for (size_t i = 0; i < layers.size(); ++i) {
            std::string where = "synth: layer " + std::to_string(i);
            // A non-object entry skips the key check, and ParseLayer then rejects it with its own
            // message.
            if (layers[i].is_object())
                CheckKeys(
                    layers[i], where,
                    {"wave", "freq", "curve", "duty", "env", "volume", "start", "duration",
                     "lowpass", "highpass", "vibrato", "notes", "step", "gate", "repeat", "seed"});
            rc.layers.push_back(ParseLayer(layers[i], rc, int(i), true, where));
        }
    }
    return rc;
}

}  // namespace eng::synth
