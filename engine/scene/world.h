// World: one running game: its objects, clock, routines, types, resources,
// log and engine services, and the frame loop that drives them all.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "log/log.h"
#include "scene/frame_order.h"
#include "scene/object.h"
#include "scene/singletons.h"
#include "time/routines.h"
#include "time/time.h"

namespace eng {

class Resources;

// An engine service that takes part in the frame (physics, tweens, audio ...).
// One the world owns has `static S& Install(World&)`: the world's S, created,
// added as a service and given its kind's places in the frame (AddSystem) when
// the world has none yet, returned as it is otherwise. The front end's own
// systems (window pump, renderer, rumble) are added by the front end.
class System {
  public:
    virtual ~System() = default;
    virtual void Run(Stage stage, World& world) = 0;
};

struct WorldOptions {
    std::filesystem::path contentDir;
    std::uint64_t seed = 1;
    bool devBuild = false;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const WorldOptions& options() const { return options_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Routines& routines() { return routines_; }
    Log& log() { return log_; }
    TypeRegistry& types() { return types_; }
    // The scene singletons (one of each kind, first come first served).
    Singletons& singletons() { return singletons_; }
    const Singletons& singletons() const { return singletons_; }
    Resources& resources() { return *resources_; }
    std::mt19937& rng() { return rng_; }
    // Uniform in [min, max) (floats) like the engine's random range.
    float RandomRange(float min, float max);
    // Uniform in [min, max) (integers).
    int RandomRange(int min, int max);

    // Engine services by type: physics, input, audio ... (owned by the World).
    // Components ask for them every frame: a lookup is an index, not a hash.
    template <class S>
    S* Get() const {
        const std::size_t slot = ServiceSlot<std::remove_cv_t<S>>();
        return slot < serviceSlots_.size() ? static_cast<S*>(serviceSlots_[slot]) : nullptr;
    }
    template <class S>
    std::shared_ptr<S> GetShared() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : std::static_pointer_cast<S>(it->second);
    }
    template <class S>
    S& Add(std::shared_ptr<S> s) {
        S& ref = *s;
        services_[std::type_index(typeid(S))] = s;
        serviceOrder_.push_back(s);
        const std::size_t slot = ServiceSlot<std::remove_cv_t<S>>();
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = &ref;
        return ref;
    }
    // Drops the service of type S if `owner` is the registered one (or any, when null).
    template <class S>
    void Remove(const S* owner = nullptr) {
        auto it = services_.find(std::type_index(typeid(S)));
        if (it == services_.end() || (owner && it->second.get() != owner)) return;
        std::erase(serviceOrder_, it->second);
        services_.erase(it);
        if (const std::size_t slot = ServiceSlot<std::remove_cv_t<S>>();
            slot < serviceSlots_.size())
            serviceSlots_[slot] = nullptr;
    }
    // A system of `kind` runs at the stages kFrameOrder (scene/frame_order.h)
    // gives that kind, in the table's order whenever it was added.
    void AddSystem(SystemKind kind, System* system);
    void RemoveSystem(System* system);
    // A system of `kind` takes part in the frame (a renderer: someone draws).
    bool HasSystem(SystemKind kind) const;

    // A new active root object (or child of `parent`). Components added to an
    // object in the scene wake at once; a child of a template is template too.
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Deep copy of `original` and its subtree into the scene (under `parent`).
    // Fields are copied through the reflection table; references that point
    // inside the copied tree point at the copy. The new components wake
    // before this returns, in execution order.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    Object* Instantiate(const Object& original, const glm::vec3& position,
                        const glm::quat& rotation, Object* parent = nullptr);
    template <class T>
    T* Instantiate(const T& original, Object* parent = nullptr);
    // A template (resource) object: built off-scene, never wakes.
    std::shared_ptr<Object> CreateTemplate(std::string name);
    // Deep copy without waking (for templates that contain templates).
    std::shared_ptr<Object> CloneDetached(const Object& original);

    // Destroy takes effect at the end of the frame, with the children.
    void Destroy(Object* object);
    void Destroy(Component* component);
    void Destroy(Object* object, float delay);
    // At once (tests, teardown).
    void DestroyImmediate(Object* object);

    // Keeps a root object across scene loads.
    void DontDestroyOnLoad(Object* object);
    // Destroys every non-persistent root and instantiates the template at `path`.
    Object* LoadScene(std::string_view path);
    // Runs `hook` once, before the first scene is loaded (at the first LoadScene).
    void AddBootHook(std::function<void(World&)> hook) { bootHooks_.push_back(std::move(hook)); }

    const std::vector<std::shared_ptr<Object>>& roots() const { return roots_; }
    // The first active object of that name anywhere in the scene.
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    // The first active object, depth first, for which `match` holds.
    Object* FindFirst(const std::function<bool(const Object&)>& match) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }

    // One frame of `unscaledDt` seconds (see the stages above).
    void Frame(float unscaledDt);
    void ApplicationPause(bool paused);
    // Application quit: OnApplicationQuit everywhere, then everything destroyed.
    void Quit();
    bool quitting() const { return quitting_; }

    // Number of components whose Update runs (for benchmarks and tests).
    size_t updateCount() const { return updaters_.size(); }

    // The latest stamp a transform change took (see Transform::LastChange).
    std::uint64_t transformStamp() const { return transformStamp_; }
    // Moves on whenever a component may have become usable: one added or
    // enabled, an object activated or moved in the tree. What is worked out
    // from the usable components of some objects holds while it stands still.
    std::uint64_t usableStamp() const { return usableStamp_; }
    // Moves on whenever an object changes layer or parent, or something is
    // marked for destruction.
    std::uint64_t structureStamp() const { return structureStamp_; }

  private:
    friend class Object;
    friend class Component;
    friend class Transform;
    void Register(Component* c);  // called when a component joins the scene
    void WakeBatch(std::vector<Component*>& batch);
    void Wake(Component* c);
    void EnableHook(Component* c);
    void DisableHook(Component* c, bool stopRoutines);
    void OnObjectActivated(Object* o);
    void OnObjectDeactivated(Object* o);
    void CollectTree(Object* o, std::vector<Component*>& out);
    void RunStarts();
    void RunStage(Stage s);
    void FlushDestroys();
    void DestroyNow(Object* o);
    void DestroyComponentNow(Component* c);
    void SortIfNeeded(std::vector<Component*>& v, bool& dirty);
    void Purge();  // drops destroyed components from the hook lists

    WorldOptions options_;
    Time time_;
    Routines routines_;
    Log log_;
    Singletons singletons_{log_};
    TypeRegistry types_;
    std::unique_ptr<Resources> resources_;
    std::mt19937 rng_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    // A small number for each service type, the same in every World.
    static std::size_t NextServiceSlot();
    template <class S>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<void*> serviceSlots_;  // by ServiceSlot: what services_ holds
    std::vector<std::shared_ptr<void>> serviceOrder_;
    struct SystemSlot {
        std::size_t rank;  // its place in kFrameOrder
        System* system;
    };
    std::array<std::vector<SystemSlot>, kStageCount> systems_;
    std::vector<std::shared_ptr<Object>> roots_;
    std::vector<std::function<void(World&)>> bootHooks_;
    bool booted_ = false;
    bool quitting_ = false;

    std::vector<Component*> pendingStart_;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    bool updDirty_ = false, lateDirty_ = false, fixedDirty_ = false;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    struct DelayedDestroy {
        Ref<Object> object;
        float at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::shared_ptr<Component>> graveyard_;
    std::vector<std::shared_ptr<Object>> graveObjects_;
    bool inFlush_ = false;
    int dispatching_ = 0;
    std::uint64_t nextSeq_ = 0;
    int wakeDepth_ = 0;
    std::vector<Component*> wakeBatch_;
    float accumulator_ = 0;
    std::uint64_t transformStamp_ = 0;
    std::uint64_t usableStamp_ = 1;
    std::uint64_t structureStamp_ = 1;
};

template <class T>
T* World::Instantiate(const T& original, Object* parent) {
    const Object& src = original.gameObject();
    Object* copy = Instantiate(src, parent);
    // The component at the same index of the copy.
    const auto& comps = src.components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &original) return static_cast<T*>(copy->components()[i].get());
    return nullptr;
}

}  // namespace eng
