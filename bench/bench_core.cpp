// The runtime core's hot paths: per-frame dispatch of many live components,
// and Instantiate plus Destroy of a 50-object template.
#include <benchmark/benchmark.h>

#include "scene/ref_fields.h"
#include "scene/world.h"

namespace {

// Does almost nothing per update, so the measured frame time is mostly the cost of reaching each
// component.
struct Spinner : eng::Component {
    ENG_TYPE(Spinner, eng::Component)
  public:
    float angle = 0;
    float speed = 1;
    void Update() override { angle += speed * 0.016f; }
    static void Reflect(eng::Fields<Spinner>& f) {
        f("angle", &Spinner::angle)("speed", &Spinner::speed);
    }
};

// Carries an object reference, so the template holds links between nodes as well as plain values.
struct Linker : eng::Component {
    ENG_TYPE(Linker, eng::Component)
  public:
    eng::Ref<eng::Object> target;
    int hits = 0;
    static void Reflect(eng::Fields<Linker>& f) {
        f("target", &Linker::target)("hits", &Linker::hits);
    }
};

void BM_UpdateDispatch(benchmark::State& state) {
    eng::World w;
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) w.CreateObject("o")->AddComponent<Spinner>();
    w.Frame(0.016f);  // starts
    for (auto _ : state) w.Frame(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // The rate is components updated per second, and kInvert turns it into seconds per component:
    // 100 frames of 10000 components in 0.02 s give 5e7 per second, so 2e-8 s, or 20 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        double(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Builds a root and 49 nodes as a tree with up to three children per node: (i - 1) / 3 puts nodes
// 1 to 3 under the root and 4 to 6 under node 1.
std::shared_ptr<eng::Object> MakeTemplate(eng::World& w) {
    auto root = w.CreateTemplate("root");
    eng::Object* parent = root.get();
    std::vector<eng::Object*> all{parent};
    for (int i = 1; i < 50; ++i) {
        auto o = w.CreateTemplate("node" + std::to_string(i));
        o->transform().setLocalPosition({float(i), 0, 0});
        o->AddComponent<Spinner>()->speed = float(i);
        // Every third node links to node i / 2, which is already built: node 3 to node 1, node 48
        // to node 24. All links stay inside the template.
        if (i % 3 == 0) o->AddComponent<Linker>()->target = eng::RefOf(all[size_t(i) / 2]);
        // `all` keeps plain pointers while `o` ends with each pass, so the nodes rely on their
        // parent to keep them alive.
        eng::Object* raw = o.get();
        o->SetParent(all[size_t(i - 1) / 3], false);
        all.push_back(raw);
    }
    return root;
}

void BM_InstantiateDestroy50(benchmark::State& state) {
    eng::World w;
    auto tmpl = MakeTemplate(w);
    for (auto _ : state) {
        eng::Object* o = w.Instantiate(*tmpl);
        // Destroying each copy within its pass keeps the world from growing, so later iterations
        // measure the same work.
        w.DestroyImmediate(o);
    }
}
BENCHMARK(BM_InstantiateDestroy50)->Unit(benchmark::kMicrosecond);

}  // namespace
