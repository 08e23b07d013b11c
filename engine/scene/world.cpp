/*
 * Runs one game scene: keeps the object tree, carries components through their hooks and steps the
 * frame. New or cloned objects are linked into the tree first and woken after; waking puts a
 * component on the per-hook lists and the start queue that Frame walks. Those lists hold raw
 * pointers, while the tree holds the owning ones. Destruction therefore goes in two steps: hooks
 * run and the object leaves the tree, then Purge clears the lists before releasing the memory.
 * Queued destroys wait for the flush near the end of Frame.
 */
#include "scene/world.h"

#include <atomic>

#include <algorithm>
#include <unordered_map>

#include "platform/input.h"
#include "resources/resources.h"

namespace eng {

namespace {
// Sorts by execution order, then by creation index. Orders 0, -5, 0 with indices 3, 9, 7 come out
// as -5 (9), 0 (3), 0 (7).
bool ByOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder())
        return a->executionOrder() < b->executionOrder();
    return a->creationIndex() < b->creationIndex();
}

// Translates pointers while fields are copied. An original found in the map yields its copy;
// anything else comes back unchanged, so a reference leading out of the cloned tree still points
// at the same outside object.
struct TreeCloner final : CloneContext {
    std::unordered_map<Shared*, Shared*> map;
    Shared* Map(Shared* original) override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};
}  // namespace

World::World(WorldOptions options)
    : options_(std::move(options)),
      routines_(time_),
      rng_(static_cast<std::mt19937::result_type>(options_.seed)) {
    log_.setDevBuild(options_.devBuild);
    // Made in the body because Resources is handed the world itself: by now the other members are
    // constructed.
    resources_ = std::make_unique<Resources>(*this, options_.contentDir);
}

World::~World() {
    quitting_ = true;
    // Components first (their OnDestroy may still use services), then services.
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    FlushDestroys();
    resources_.reset();
    // The stage lists hold plain pointers to systems, so they are emptied before the services are
    // released.
    for (auto& list : systems_) list.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    services_.clear();
    serviceSlots_.clear();
}

// The counter is shared by the whole process and each value is given out once. ServiceSlot<S>
// calls this the first time a type is used, even if only by a Get, so a world's slot table can
// have null gaps for types it never added.
std::size_t World::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

float World::RandomRange(float min, float max) {
    std::uniform_real_distribution<float> d(min, max);
    float v = d(rng_);
    // Rounding in float can make the distribution return max itself. That value is folded back to
    // min to keep the upper bound exclusive.
    return v >= max ? min : v;
}

int World::RandomRange(int min, int max) {
    // An empty or reversed range gives min and draws nothing from the generator. Otherwise the
    // distribution includes both ends, hence max - 1: (0, 3) yields 0, 1 or 2.
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(rng_);
}

// A kind may have several rows in kFrameOrder, so the loop goes on after a match and adds one slot
// per row. Within a stage the slots stay sorted by rank: with ranks 2, 5, 5 present, a new 3 goes
// in at index 1 and a new 5 at index 3.
void World::AddSystem(SystemKind kind, System* system) {
    for (std::size_t rank = 0; rank < std::size(kFrameOrder); ++rank) {
        if (kFrameOrder[rank].kind != kind) continue;
        auto& list = systems_[std::size_t(kFrameOrder[rank].stage)];
        // After the ones of the same rank: two of a kind keep the order they came in.
        auto at = std::upper_bound(list.begin(), list.end(), rank,
                                   [](std::size_t r, const SystemSlot& e) { return r < e.rank; });
        list.insert(at, SystemSlot{rank, system});
    }
}

void World::RemoveSystem(System* system) {
    for (auto& list : systems_)
        std::erase_if(list, [system](const SystemSlot& e) { return e.system == system; });
}

bool World::HasSystem(SystemKind kind) const {
    for (const auto& list : systems_)
        for (const SystemSlot& e : list)
            if (kFrameOrder[e.rank].kind == kind) return true;
    return false;
}

void World::RunStage(Stage s) {
    // Copy: a system may register another.
    auto list = systems_[std::size_t(s)];
    // Since this walks the copy, a system added or removed by a running one changes the stage only
    // from its next run. A system removed in the middle must stay alive until the walk ends.
    for (const SystemSlot& e : list) e.system->Run(s, *this);
}

// ---- objects ---------------------------------------------------------------

Object* World::CreateObject(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, std::move(name));
    // A child made under a template is part of the template: it must not wake.
    o->inScene_ = !parent || parent->inScene_;
    // Taken before the pointer is moved into the tree. The tree owns the object; the caller gets a
    // borrowed pointer.
    Object* raw = o.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(o));
        raw->UpdateActiveInHierarchy(parent->activeInHierarchy_);
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

// The object is not put in roots_, so the returned pointer is its owner and scene searches do not
// reach it.
std::shared_ptr<Object> World::CreateTemplate(std::string name) {
    return std::make_shared<Object>(*this, std::move(name));
}

namespace {
// Builds the nodes and blank components of the copy, recording each pair in the map and in comps.
// Field values are left alone here, because a field may refer to a node that the recursion has not
// reached yet.
std::shared_ptr<Object> CloneNodes(World& w, const Object& src, TreeCloner& ctx,
                                   std::vector<std::pair<const Component*, Component*>>& comps) {
    auto copy = w.CreateTemplate(src.name());
    ctx.map[const_cast<Object*>(&src)] = copy.get();
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->transform().setLocalPosition(src.transform().localPosition());
    copy->transform().setLocalRotation(src.transform().localRotation());
    copy->transform().setLocalScale(src.transform().localScale());
    for (auto& c : src.components()) {
        const TypeInfo& t = c->type();
        // A type without a factory is logged and left out while the rest of the object is still
        // copied. Having no entry in the map, it is also not redirected: references to it keep
        // pointing at the original.
        if (!t.create) {
            w.log().Error("Instantiate: component type " + t.name + " cannot be copied");
            continue;
        }
        auto nc = std::static_pointer_cast<Component>(t.create());
        ctx.map[c.get()] = nc.get();
        comps.emplace_back(c.get(), nc.get());
        copy->AddComponent(std::move(nc));  // off-scene: no wake
    }
    for (auto& ch : src.children()) {
        auto cc = CloneNodes(w, *ch, ctx, comps);
        cc->SetParent(copy.get(), false);
        // Each level sets the active flag of its children. The flag of the topmost node is left to
        // CloneDetached.
        if (!ch->activeSelf()) cc->SetActive(false);
    }
    return copy;
}
}  // namespace

std::shared_ptr<Object> World::CloneDetached(const Object& original) {
    TreeCloner ctx;
    std::vector<std::pair<const Component*, Component*>> comps;
    auto copy = CloneNodes(*this, original, ctx, comps);
    if (!original.activeSelf()) copy->SetActive(false);
    // Second pass, run once the map is complete. If a component on the first child refers to one
    // on the second child, its copy can now be pointed at the second child's copy.
    for (auto& [src, dst] : comps)
        for (auto& f : src->type().fields) f->Copy(*src, *dst, ctx);
    return copy;
}

// Gathers the components that have not woken yet, parents before children. An inactive object cuts
// off its whole branch; those components wake through OnObjectActivated later.
void World::CollectTree(Object* o, std::vector<Component*>& out) {
    if (!o->activeInHierarchy_) return;
    for (auto& c : o->components_)
        if (!c->awoken_) out.push_back(c.get());
    for (auto& ch : o->children_) CollectTree(ch.get(), out);
}

Object* World::Instantiate(const Object& original, Object* parent) {
    auto copy = CloneDetached(original);
    if (parent == nullptr) copy->setName(original.name() + "(Clone)");
    // Into the scene.
    std::vector<Object*> stack{copy.get()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // The whole subtree is marked, not just its root, since the clone was built off-scene node
        // by node.
        o->inScene_ = true;
        for (auto& ch : o->children_) stack.push_back(ch.get());
    }
    // The local shared pointer is copied into the tree, not moved, so the new root stays alive to
    // the end of this function even if an Awake destroys it.
    Object* raw = copy.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(copy);
    } else {
        roots_.push_back(copy);
    }
    raw->UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    raw->transform().MarkDirty();
    std::vector<Component*> batch;
    CollectTree(raw, batch);
    // Waking comes last, when the clone is linked, marked and has its active state. Awake hooks
    // can then find it in the tree, and the batch is ordered across the whole subtree.
    WakeBatch(batch);
    return raw;
}

Object* World::Instantiate(const Object& original, const glm::vec3& position,
                           const glm::quat& rotation, Object* parent) {
    // Place before waking so that Awake sees the final pose.
    auto copy = CloneDetached(original);
    copy->transform().setLocalPosition(position);
    copy->transform().setLocalRotation(rotation);
    if (parent) {
        // The pose is given in world space.
        glm::vec3 lp = parent->transform().InverseTransformPoint(position);
        copy->transform().setLocalPosition(lp);
        // World rotation is parent rotation times local rotation, so the parent's part is taken
        // off on the left. With the parent turned 90 degrees and the same 90 asked for, the local
        // rotation is the identity.
        copy->transform().setLocalRotation(glm::inverse(parent->transform().rotation()) * rotation);
    }
    // The posed copy only serves as the original for the other overload, which clones it again,
    // pose included, and wakes that second copy.
    Object* raw = Instantiate(*copy, parent);
    if (!parent) raw->setName(original.name() + "(Clone)");
    return raw;
}

// ---- lifecycle -------------------------------------------------------------

void World::Register(Component* c) {
    if (!c->object_->activeInHierarchy_) return;  // wakes when activated
    std::vector<Component*> one{c};
    WakeBatch(one);
}

void World::WakeBatch(std::vector<Component*>& batch) {
    std::stable_sort(batch.begin(), batch.end(), ByOrder);
    // Keep components alive across the calls: an Awake may destroy another object.
    std::vector<Ref<Component>> refs;
    refs.reserve(batch.size());
    for (auto* c : batch) refs.push_back(RefOf(c));
    for (auto& r : refs) {
        Component* c = r.get();
        // Checked again just before each wake, because an earlier Awake in the batch may have
        // woken, destroyed or deactivated this one. A component skipped for being inactive stays
        // unwoken and gets its turn on activation.
        if (!c || c->awoken_ || c->destroying_ || !c->object_->activeInHierarchy_) continue;
        Wake(c);
    }
}

void World::Wake(Component* c) {
    // Set before Awake runs, so that a nested batch started from inside the hook cannot wake the
    // component twice.
    c->awoken_ = true;
    if (c->hooks_ & Component::kUpdate) {
        updaters_.push_back(c);
        updDirty_ = true;
    }
    if (c->hooks_ & Component::kLateUpdate) {
        lateUpdaters_.push_back(c);
        lateDirty_ = true;
    }
    if (c->hooks_ & Component::kFixedUpdate) {
        fixedUpdaters_.push_back(c);
        fixedDirty_ = true;
    }
    auto keep = RefOf(c);
    c->Awake();
    // Awake may have destroyed its own component; then it must not be enabled or queued for Start.
    if (!keep || c->destroying_) return;
    if (c->enabled_ && c->object_->activeInHierarchy_) EnableHook(c);
}

// enabledCalled_ pairs the hooks: OnEnable runs only if the last call was not already OnEnable,
// and DisableHook mirrors this. The flag changes before the hook is called, so a nested call
// returns early.
void World::EnableHook(Component* c) {
    if (c->enabledCalled_) return;
    c->enabledCalled_ = true;
    // Being disabled and enabled again before Start queues the component twice. RunStarts drops
    // the second entry by its started_ check.
    if (!c->started_) pendingStart_.push_back(c);
    c->OnEnable();
}

void World::DisableHook(Component* c, bool stopRoutines) {
    // Comes before the early return, so routines stop even on a component whose OnEnable never
    // ran.
    if (stopRoutines) routines_.StopAll(c);
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->OnDisable();
}

void World::OnObjectActivated(Object* o) {
    std::vector<Component*> batch;
    std::vector<Component*> awake;
    std::vector<Object*> stack{o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        if (!x->activeInHierarchy_) continue;
        // Components seen for the first time need Awake and go through WakeBatch, which also
        // enables them. Those already awake only need OnEnable, and get it after the new ones.
        for (auto& c : x->components_) (c->awoken_ ? awake : batch).push_back(c.get());
        // Pushed in reverse so the stack pops them in child order: children 1, 2, 3 go on as 3, 2,
        // 1.
        for (auto it = x->children_.rbegin(); it != x->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    WakeBatch(batch);
    for (auto* c : awake)
        if (c->enabled_ && c->object_->activeInHierarchy_ && !c->destroying_) EnableHook(c);
}

void World::OnObjectDeactivated(Object* o) {
    std::vector<Object*> stack{o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        for (auto& c : x->components_) DisableHook(c.get(), true);
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
}

void World::SortIfNeeded(std::vector<Component*>& v, bool& dirty) {
    if (!dirty) return;
    // Nulls are swept first because ByOrder reads through the pointers.
    std::erase(v, nullptr);
    std::stable_sort(v.begin(), v.end(), ByOrder);
    dirty = false;
}

void World::RunStarts() {
    // Start may enable further components, which land in the emptied pendingStart_. Looping until
    // it stays empty starts them in the same frame.
    while (!pendingStart_.empty()) {
        std::vector<Component*> list;
        list.swap(pendingStart_);
        std::stable_sort(list.begin(), list.end(), ByOrder);
        std::vector<Ref<Component>> refs;
        for (auto* c : list) refs.push_back(RefOf(c));
        for (auto& r : refs) {
            Component* c = r.get();
            // A component that is disabled by now simply leaves the queue. EnableHook queues it
            // again later, as started_ is still false.
            if (!c || c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// ---- destruction -----------------------------------------------------------

void World::Destroy(Object* o) {
    if (!o || o->destroying_) return;
    ++structureStamp_;
    std::vector<Object*> stack{o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        x->destroying_ = true;
        for (auto& c : x->components_) c->destroying_ = true;
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
    destroyQueue_.push_back(RefOf(o));
}

void World::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    ++structureStamp_;
    c->destroying_ = true;
    destroyComponentQueue_.push_back(RefOf(c));
}

void World::Destroy(Object* o, float delay) {
    if (!o) return;
    if (delay <= 0) return Destroy(o);
    // The deadline is in game time, so it stretches with the time scale. At time 10 a delay of 2.5
    // gives 12.5, and the first flush at or after that destroys the object.
    delayedDestroys_.push_back({RefOf(o), time_.time + delay});
}

void World::DestroyImmediate(Object* o) {
    if (o) DestroyNow(o);
    Purge();
}

void World::DestroyComponentNow(Component* c) {
    Object* o = c->object_;
    auto keep = RefOf(c);
    ++structureStamp_;
    c->destroying_ = true;
    DisableHook(c, true);
    if (c->awoken_) c->OnDestroy();
    // Looked up only after the hooks, which may have changed the component list.
    auto it = std::find_if(o->components_.begin(), o->components_.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it != o->components_.end()) {
        c->dead_ = true;
        graveyard_.push_back(std::move(*it));
        o->components_.erase(it);
    }
}

void World::DestroyNow(Object* o) {
    // The tree's owning pointer is erased below, so this one keeps the object valid until it goes
    // to the graveyard.
    auto keep = std::static_pointer_cast<Object>(o->shared_from_this());
    ++structureStamp_;
    // Collect the subtree; disable everything, then destroy everything.
    std::vector<Object*> all;
    std::vector<Object*> stack{o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        all.push_back(x);
        x->destroying_ = true;
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
    // Hold every component while their hooks run.
    std::vector<std::shared_ptr<Component>> comps;
    for (Object* x : all)
        for (auto& c : x->components_) {
            c->destroying_ = true;
            comps.push_back(c);
        }
    // Two loops, so every OnDisable in the subtree has run before the first OnDestroy. OnDestroy
    // is kept for components that had their Awake.
    for (auto& c : comps) DisableHook(c.get(), true);
    for (auto& c : comps)
        if (c->awoken_) c->OnDestroy();
    // Detach from the tree.
    auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
    std::erase_if(siblings, [o](auto& p) { return p.get() == o; });
    o->parent_ = nullptr;
    for (Object* x : all) x->inScene_ = false;
    for (Object* x : all) x->components_.clear();
    for (auto& c : comps) {
        c->dead_ = true;
        graveyard_.push_back(std::move(c));
    }
    // Objects and components are released together at the purge, so that a
    // hook still running in this flush never meets a half-freed tree.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        for (auto& ch : (*it)->children_) graveObjects_.push_back(std::move(ch));
        (*it)->children_.clear();
    }
    graveObjects_.push_back(std::move(keep));
    // Inside a flush the release is left to FlushDestroys, which purges once after its loop.
    if (!inFlush_) Purge();
}

void World::Purge() {
    if (graveyard_.empty() && graveObjects_.empty()) return;
    for (auto* v : {&updaters_, &lateUpdaters_, &fixedUpdaters_, &pendingStart_}) {
        for (auto& p : *v)
            if (p && p->dead_) p = nullptr;
        // A dispatch walks the lists by index: compact only outside one.
        if (dispatching_ == 0) std::erase(*v, nullptr);
    }
    // Forces the next SortIfNeeded to sweep out nulls left in place during a dispatch.
    updDirty_ = lateDirty_ = fixedDirty_ = true;
    // Must follow the loop above, which reads dead_ through raw pointers: the graveyard is what
    // still keeps those components alive.
    graveyard_.clear();
    graveObjects_.clear();
}

void World::FlushDestroys() {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        auto& d = delayedDestroys_[i];
        if (!d.object) {
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
        } else if (time_.time >= d.at) {
            // Only marks and queues the object; the loop below then destroys it in this same
            // flush.
            Destroy(d.object.get());
            delayedDestroys_.erase(delayedDestroys_.begin() + long(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more: loop until nothing is left.
    inFlush_ = true;
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // The queue is moved out before it is walked, because hooks may add to the member queue.
        // Such additions are taken by the next round.
        auto comps = std::move(destroyComponentQueue_);
        destroyComponentQueue_.clear();
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyComponentNow(c);
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) DestroyNow(o);
    }
    inFlush_ = false;
    Purge();
}

// ---- scenes ----------------------------------------------------------------

void World::DontDestroyOnLoad(Object* o) {
    if (!o) return;
    while (o->parent_) o = o->parent_;
    // The flag goes on the root, since LoadScene looks at nothing deeper when it picks what to
    // destroy.
    o->persistent_ = true;
}

Object* World::LoadScene(std::string_view path) {
    if (!booted_) {
        // Set before the hooks run, so a hook that loads a scene itself does not start them again.
        booted_ = true;
        auto hooks = std::move(bootHooks_);
        for (auto& h : hooks) h(*this);
    }
    // Collected first because DestroyNow erases from roots_, which would upset a loop over it.
    std::vector<Object*> old;
    for (auto& r : roots_)
        if (!r->persistent_) old.push_back(r.get());
    for (Object* o : old) DestroyNow(o);
    // The old scene is already gone here, so a path that cannot be loaded leaves just the
    // persistent roots and returns null.
    auto tmpl = resources_->LoadTemplate(path);
    if (!tmpl) {
        log_.Error("scene not found: " + std::string(path));
        return nullptr;
    }
    Object* root = Instantiate(*tmpl, nullptr);
    // Removes the "(Clone)" suffix that Instantiate gives to root objects.
    root->setName(tmpl->name());
    return root;
}

Object* World::FindFirst(const std::function<bool(const Object&)>& match) const {
    std::vector<Object*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Skips the children too: nothing below an inactive object is offered to match.
        if (!o->activeInHierarchy_) continue;
        if (match(*o)) return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

Object* World::Find(std::string_view name) const {
    return FindFirst([name](const Object& o) { return o.name() == name; });
}

Object* World::FindWithTag(std::string_view tag) const {
    return FindFirst([tag](const Object& o) { return o.tag() == tag; });
}

// ---- the frame -------------------------------------------------------------

namespace {
template <class F>
void Dispatch(std::vector<Component*>& list, std::uint8_t bit, int& depth, F&& call) {
    ++depth;
    // Index loop: components created during the dispatch are appended and
    // wait for the next frame (they have not started yet).
    const size_t n = list.size();
    // The list may grow and move its storage during a call, so it is indexed afresh each time. It
    // does not shrink meanwhile, because Purge compacts only while depth is zero; that keeps n a
    // valid bound.
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!(c->hooks() & bit)) {
            list[i] = nullptr;
            continue;
        }
        // Disabled or unstarted components keep their place in the list and are only passed over.
        if (!c->started() || !c->isActiveAndEnabled()) continue;
        call(c);
    }
    --depth;
}
}  // namespace

void World::Frame(float unscaledDt) {
    time_.frameCount += 1;
    time_.unscaledDeltaTime = unscaledDt;
    time_.unscaledTime += unscaledDt;
    // The cap applies after scaling: 0.5 s at scale 1 with a maximum of 0.1 advances game time by
    // 0.1, while unscaledTime still gains 0.5.
    float dt = std::min(unscaledDt * time_.timeScale, time_.maximumDeltaTime);
    float frameEnd = time_.time + dt;

    RunStage(Stage::Input);

    // Physics steps while game time allows.
    if (time_.fixedDeltaTime > 0) {
        // With a step of 0.02, fixedTime 1.00 and frameEnd 1.05, steps run at 1.02 and 1.04; 1.06
        // is too far, and the rest carries over to the next frame. The small tolerance keeps float
        // rounding from delaying a step that is just due.
        while (time_.fixedTime + time_.fixedDeltaTime <= frameEnd + 1e-6f) {
            time_.fixedTime += time_.fixedDeltaTime;
            time_.inFixedStep = true;
            time_.time = time_.fixedTime;
            time_.deltaTime = time_.fixedDeltaTime;
            SortIfNeeded(fixedUpdaters_, fixedDirty_);
            Dispatch(fixedUpdaters_, Component::kFixedUpdate, dispatching_,
                     [](Component* c) { c->FixedUpdate(); });
            RunStage(Stage::FixedStep);
            time_.inFixedStep = false;
        }
    }
    // Puts back the frame's own clock, which each fixed step replaced with its step time.
    time_.time = frameEnd;
    time_.deltaTime = dt;

    // Runs ahead of Update, so a component enabled earlier gets Start first. The fixed steps above
    // have already passed by, so its FixedUpdate begins next frame at the earliest.
    RunStarts();
    SortIfNeeded(updaters_, updDirty_);
    Dispatch(updaters_, Component::kUpdate, dispatching_, [](Component* c) { c->Update(); });
    routines_.Run();
    RunStage(Stage::Tweens);
    SortIfNeeded(lateUpdaters_, lateDirty_);
    Dispatch(lateUpdaters_, Component::kLateUpdate, dispatching_,
             [](Component* c) { c->LateUpdate(); });
    RunStage(Stage::Animation);
    RunStage(Stage::Cameras);
    RunStage(Stage::Render);
    FlushDestroys();
    // Purge returns early when nothing was destroyed, so nulls that Dispatch left for dropped
    // hooks are swept here.
    for (auto* v : {&updaters_, &lateUpdaters_, &fixedUpdaters_})
        if (std::find(v->begin(), v->end(), nullptr) != v->end()) std::erase(*v, nullptr);
    RunStage(Stage::EndOfFrame);
    // Comes after the last stage, so that stage still sees this frame's input. A world without an
    // Input service skips it.
    if (auto* in = Get<Input>()) in->EndFrame();
}

void World::ApplicationPause(bool paused) {
    // References are gathered before any hook is called, since a hook may change the tree being
    // walked.
    std::vector<Ref<Component>> all;
    for (auto& r : roots_)
        for (auto* c : r->GetComponentsInChildren<Component>()) all.push_back(RefOf(c));
    for (auto& r : all)
        if (Component* c = r.get(); c && c->isActiveAndEnabled() && c->awoken())
            c->OnApplicationPause(paused);
}

// OnApplicationQuit runs with the scene whole and quitting() still false; the OnDisable and
// OnDestroy calls that follow see it true. Persistent roots are destroyed as well.
void World::Quit() {
    if (quitting_) return;
    std::vector<Ref<Component>> all;
    for (auto& r : roots_)
        for (auto* c : r->GetComponentsInChildren<Component>()) all.push_back(RefOf(c));
    for (auto& r : all)
        if (Component* c = r.get(); c && c->awoken()) c->OnApplicationQuit();
    quitting_ = true;
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    FlushDestroys();
}

}  // namespace eng
