// Component hooks: wake order, first frame, enable/disable, deferred destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/world.h"

using namespace eng;

namespace {

// Writes each hook it receives into the World's log service.
using HookLog = std::vector<std::string>;
struct Recorder : Component {
    ENG_TYPE(Recorder, Component)
  public:
    std::string id;
    int order = 0;
    // Both fields are reflected so that copies made from a template keep their id and their order.
    static void Reflect(Fields<Recorder>& f) { f("id", &Recorder::id)("order", &Recorder::order); }
    int executionOrder() const override { return order; }
    // Looks the log up in the world on each call instead of storing a pointer, so a copied
    // Recorder needs no setup. In a world without a HookLog nothing is recorded.
    void Put(const char* what) {
        if (auto* log = world().Get<HookLog>()) log->push_back(id + ":" + what);
    }
    void Awake() override { Put("Awake"); }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override { Put("Start"); }
    void Update() override { Put("Update"); }
    void OnDisable() override { Put("OnDisable"); }
    void OnDestroy() override { Put("OnDestroy"); }
};

// Fills in id and order before attaching, because adding to an active object calls Awake and
// OnEnable at once, and those entries would otherwise carry an empty id.
Recorder* Add(Object* o, std::vector<std::string>&, std::string id, int order = 0) {
    auto c = std::make_shared<Recorder>();
    c->id = std::move(id);
    c->order = order;
    return static_cast<Recorder*>(o->AddComponent(c));
}

}  // namespace

TEST(Lifecycle, WakeFollowsExecutionOrderThenCreation) {
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    auto tmpl = w.CreateTemplate("root");
    // b and d share the lowest order, -2, so creation order decides between them; c at -1 and a at
    // 0 follow. The four go on a template so that they wake together in Instantiate; on a live
    // object each would wake as it was added.
    for (auto [id, order] :
         std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", -2}, {"c", -1}, {"d", -2}}) {
        auto c = std::make_shared<Recorder>();
        c->id = id;
        c->order = order;
        tmpl->AddComponent(c);
    }
    w.Instantiate(*tmpl);
    std::vector<std::string> wakes;
    for (auto& l : log)
        if (l.ends_with(":Awake")) wakes.push_back(l.substr(0, 1));
    EXPECT_EQ(wakes, (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST(Lifecycle, StartRunsOnceBeforeFirstUpdate) {
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    Object* o = w.CreateObject("o");
    Add(o, log, "x");
    // Awake and OnEnable have already run inside AddComponent, while Start waits for the first
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
    w.Frame(1 / 60.f);
    w.Frame(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable", "x:Start", "x:Update",
                                             "x:Update"}));
}

TEST(Lifecycle, InactiveObjectWakesWhenActivated) {
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    Object* o = w.CreateObject("o");
    o->SetActive(false);
    Add(o, log, "x");
    w.Frame(0.016f);
    // A whole frame has passed, yet an inactive object's component has not even had Awake.
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    // No frame runs in between: SetActive itself calls the hooks before it returns.
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
    o->SetActive(false);
    EXPECT_EQ(log.back(), "x:OnDisable");
}

TEST(Lifecycle, DisabledComponentWakesButDoesNotStartOrUpdate) {
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    auto tmpl = w.CreateTemplate("t");
    auto c = std::make_shared<Recorder>();
    c->id = "x";
    // The disabled state carries over to the copy. Being on an active object is enough for Awake,
    // but OnEnable, Start and Update wait until the component is enabled.
    c->setEnabled(false);
    tmpl->AddComponent(c);
    Object* o = w.Instantiate(*tmpl);
    w.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake"}));
    o->GetComponent<Recorder>()->setEnabled(true);
    w.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable", "x:Start", "x:Update"}));
}

TEST(Lifecycle, DestroyTakesEffectAtEndOfFrameWithChildren) {
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    Object* parent = w.CreateObject("parent");
    Object* child = w.CreateObject("child", parent);
    Add(child, log, "c");
    w.Frame(0.016f);
    // Taken before the destroy because they can still be asked afterwards, whereas the plain
    // pointers must not be used once the frame has ended.
    Ref<Object> pref = RefOf(parent), cref = RefOf(child);
    // Drops the hooks from waking and the first frame, leaving only what follows the destroy
    // request.
    log.clear();
    w.Destroy(parent);
    EXPECT_TRUE(pref);  // still there until the frame ends
    EXPECT_TRUE(parent->destroying());
    // The mark reaches the children at once, although they are removed later together with the
    // parent.
    EXPECT_TRUE(child->destroying());
    w.Frame(0.016f);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(pref.get(), nullptr);
    // Still updated in the frame of the request, then disabled and destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"c:Update", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_TRUE(w.roots().empty());
}

TEST(Lifecycle, DestroyDuringUpdateSkipsLaterUpdatesOfNothing) {
    // A component destroying another during Update: the other still gets
    // its Update this frame (destroy is deferred) and none afterwards.
    struct Killer : Component {
        ENG_TYPE(Killer, Component)
      public:
        Object* victim = nullptr;
        void Update() override {
            if (victim) world().Destroy(victim);
            // Cleared so that the next frame doesn't pass on a pointer to an object that is gone
            // by then.
            victim = nullptr;
        }
    };
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    Object* a = w.CreateObject("a");
    Object* b = w.CreateObject("b");
    // Both components have order 0 and a was created first, so the Killer updates before b. The
    // request is therefore already made when b's turn comes.
    a->AddComponent<Killer>()->victim = b;
    Add(b, log, "b");
    w.Frame(0.016f);
    w.Frame(0.016f);
    int updates = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (auto& l : log) updates += l == "b:Update";
    EXPECT_EQ(updates, 1);
}

TEST(Lifecycle, QuitCallsQuitHooksThenDestroys) {
    struct Q : Component {
        ENG_TYPE(Q, Component)
      public:
        // Set only after AddComponent returns, which is soon enough because the two hooks that use
        // it run during Quit.
        std::vector<std::string>* log;
        void OnApplicationQuit() override { log->push_back("quit"); }
        void OnDestroy() override {
            // Tells the two situations apart: quitting() must already be true when objects are
            // destroyed as part of Quit.
            log->push_back(world().quitting() ? "destroy-quitting" : "destroy");
        }
    };
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    w.CreateObject("o")->AddComponent<Q>()->log = &log;
    // Quit does all its work inside the call, so the log is complete without another frame.
    w.Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "destroy-quitting"}));
}

TEST(Lifecycle, UpdateRunsInExecutionOrder) {
    World w;
    auto& log = w.Add(std::make_shared<HookLog>());
    // The two sit on different objects, and the one created later has the lower order. It still
    // updates first, so the order holds across the world and not just within an object.
    Add(w.CreateObject("a"), log, "late", 5);
    Add(w.CreateObject("b"), log, "early", -3);
    w.Frame(0.016f);
    std::vector<std::string> updates;
    for (auto& l : log)
        if (l.ends_with(":Update")) updates.push_back(l);
    EXPECT_EQ(updates, (std::vector<std::string>{"early:Update", "late:Update"}));
}
