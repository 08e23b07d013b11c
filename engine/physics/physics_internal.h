// What the physics service keeps on the Bullet side for each collider and
// rigidbody, and the class that keeps it. Only engine/physics/ includes this.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics/collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "scene/object.h"
#include "scene/ref.h"

namespace eng::detail {

inline btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const glm::vec3& p, const glm::quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// A built shape and the data it points into (declared so the shape goes first).
struct ShapeHolder {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    std::unique_ptr<btCollisionShape> shape;
    float innerRadius = 0;  // what a fast body may move per step before it needs a sweep
};

struct ColliderRec;
struct RigidbodyRec;
class PhysicsImpl;

// One btCollisionObject in the Bullet world (its user pointer points here).
struct BodyRec {
    enum class Kind { Static, Trigger, Rigid };
    Kind kind = Kind::Static;
    RigidbodyRec* rb = nullptr;  // the rigidbody it belongs to or follows
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;  // several parts, or none
    std::vector<ColliderRec*> parts;            // compound child i is parts[i]
    std::uint32_t layerBits = 0;
    bool dynamic = false;
    bool inWorld = false;
    // The contact walk that Bullet may have met it awake for (else it slept
    // through the step, and so did its contacts with other sleepers).
    std::uint64_t awakeWalk = 0;
    // Without a compound every contact is on parts[0]: kept here with its id,
    // so that the contact walk reads one record per body.
    ColliderRec* solo = nullptr;
    std::uint64_t soloId = 0;

    // The collider a contact or hit on child `index` belongs to.
    ColliderRec* PartAt(int index) const {
        if (parts.empty()) return nullptr;
        if (!compound) return parts[0];
        return index >= 0 && index < static_cast<int>(parts.size()) ? parts[index] : nullptr;
    }
    // Call after parts or compound change.
    void PartsChanged();
};

inline BodyRec* BodyOf(const btCollisionObject* o) {
    return o ? static_cast<BodyRec*>(o->getUserPointer()) : nullptr;
}

struct ColliderRec {
    std::uint64_t id = 0;
    const PhysicsImpl* impl = nullptr;
    Collider* collider = nullptr;
    Ref<Collider> ref;
    ShapeHolder shape;
    glm::vec3 builtScale{0};
    bool shapeDirty = true;
    bool placeDirty = true;
    RigidbodyRec* rb = nullptr;    // attached rigidbody
    BodyRec* body = nullptr;       // where the shape sits
    std::unique_ptr<BodyRec> own;  // static and trigger colliders have their own body
    int layer = 0;
    const Object* parentSeen = nullptr;
    btTransform local = btTransform::getIdentity();  // pose in the rigidbody's frame
    glm::vec3 lastPos{0};
    glm::quat lastRot{1, 0, 0, 0};
    bool poseKnown = false;
    // The world's transform stamp when lastPos/lastRot and builtScale were read.
    std::uint64_t poseStamp = 0, scaleStamp = 0;
    // Whether a component on its side still listens for stays (bit 0
    // triggers, bit 1 collisions), as found at the world's usable stamp
    // `stayStamp` (0: to be found again).
    std::uint64_t stayStamp = 0;
    std::uint8_t stayBits = 0;
};

inline void BodyRec::PartsChanged() {
    solo = compound ? nullptr : PartAt(0);
    soloId = solo ? solo->id : 0;
}

struct RigidbodyRec {
    std::uint64_t id = 0;
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> ref;
    BodyRec body;
    std::vector<ColliderRec*> attached;  // solid colliders, built or not
    bool rebuild = true;
    glm::vec3 lastPos{0};
    glm::quat lastRot{1, 0, 0, 0};
    bool poseKnown = false;
    std::uint64_t poseStamp = 0;  // the world's transform stamp when lastPos/lastRot were read
    bool movePos = false, moveRot = false;
    glm::vec3 targetPos{0};
    glm::quat targetRot{1, 0, 0, 0};
    glm::vec3 preVelocity{0};  // before the last step, for relative velocities
    btRigidBody* bt() const { return static_cast<btRigidBody*>(body.object.get()); }
};

// Records in id order. Ids only grow, so appending keeps the order: walks
// are plain vector walks (the step walks every record several times) and a
// lookup is a binary search.
template <class Rec>
class RecList {
  public:
    using Items = std::vector<std::unique_ptr<Rec>>;

    Rec* Find(std::uint64_t id) const {
        auto it = Locate(id);
        return it != items_.end() && (*it)->id == id ? it->get() : nullptr;
    }
    void Add(std::unique_ptr<Rec> rec) { items_.push_back(std::move(rec)); }
    // Takes the record out of the list (null when it is not there).
    std::unique_ptr<Rec> Take(std::uint64_t id) {
        auto it = Locate(id);
        if (it == items_.end() || (*it)->id != id) return nullptr;
        std::unique_ptr<Rec> rec = std::move(*it);
        items_.erase(it);
        return rec;
    }
    void clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    typename Items::iterator begin() { return items_.begin(); }
    typename Items::iterator end() { return items_.end(); }
    typename Items::const_iterator begin() const { return items_.begin(); }
    typename Items::const_iterator end() const { return items_.end(); }

  private:
    typename Items::const_iterator Locate(std::uint64_t id) const {
        return std::lower_bound(
            items_.begin(), items_.end(), id,
            [](const std::unique_ptr<Rec>& r, std::uint64_t v) { return r->id < v; });
    }
    typename Items::iterator Locate(std::uint64_t id) {
        return std::lower_bound(
            items_.begin(), items_.end(), id,
            [](const std::unique_ptr<Rec>& r, std::uint64_t v) { return r->id < v; });
    }
    Items items_;
};

struct PairKey {
    std::uint64_t a = 0, b = 0;  // collider ids, a < b
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    PairKey key;
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    bool trigger = false;
    bool entered = false;    // its enter has been delivered
    std::uint64_t seen = 0;  // the contact walk that last found it touching
};

struct ContactRec {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // towards collider a
    float separation = 0;
    float impulse = 0;
};

// Pair key -> slot in the sorted pair list, open addressing: the contact walk
// looks up every touching pair every step.
class PairIndex {
  public:
    void Build(const std::vector<PairState>& pairs) {
        size_t size = 16;
        while (size < pairs.size() * 2) size *= 2;
        entries_.assign(size, Entry{});
        mask_ = size - 1;
        for (std::uint32_t i = 0; i < pairs.size(); ++i) {
            size_t h = Hash(pairs[i].key) & mask_;
            while (entries_[h].key.a != 0) h = (h + 1) & mask_;
            entries_[h] = {pairs[i].key, i};
        }
    }
    // The slot of `key`, or -1.
    std::int64_t Find(const PairKey& key) const {
        if (entries_.empty()) return -1;
        for (size_t h = Hash(key) & mask_;; h = (h + 1) & mask_) {
            const Entry& e = entries_[h];
            if (e.key.a == 0) return -1;  // ids start at 1: a free entry
            if (e.key == key) return e.slot;
        }
    }

  private:
    struct Entry {
        PairKey key;
        std::uint32_t slot = 0;
    };
    static size_t Hash(const PairKey& k) {
        return size_t((k.a * 0x9E3779B97F4A7C15ull) ^ (k.b * 0xC2B2AE3D27D4EB4Full)) >> 7;
    }
    std::vector<Entry> entries_;
    size_t mask_ = 0;
};

enum class Phase { Enter, Stay, Exit };

struct PairEvent {
    Phase phase = Phase::Enter;
    PairKey key;
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    bool trigger = false;
    std::uint32_t first = 0, count = 0;  // range in PhysicsImpl::contacts
    bool done = false;
    std::uint32_t slot = 0;  // where its pair sat in `pairs` when made (a hint)
};

class LayerFilter : public btOverlapFilterCallback {
  public:
    explicit LayerFilter(const PhysicsImpl& impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  private:
    const PhysicsImpl& impl_;
};

class PhysicsImpl {
  public:
    PhysicsImpl(World& world, PhysicsWorld& owner);
    ~PhysicsImpl();
    PhysicsImpl(const PhysicsImpl&) = delete;
    PhysicsImpl& operator=(const PhysicsImpl&) = delete;

    // Registration, from the components' hooks (physics_world.cpp).
    void AddCollider(Collider& c);
    void RemoveCollider(ColliderRec* rec, bool fireExits);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(RigidbodyRec* rec);
    void GeometryChanged(ColliderRec* rec);
    void PlacementChanged(ColliderRec* rec);
    void PropsChanged(RigidbodyRec* rec);

    // Keeping Bullet in step with the scene (body_sync.cpp).
    void Step(float dt);
    void Flush();
    void SyncPoses(float dt);
    void WriteBack();
    void RebuildRigidbody(RigidbodyRec* rb);
    void RefreshAllProxies();
    // Refreshes the broadphase proxies of bodies on `layers` (their pairs are found again).
    void RefreshProxiesOn(std::uint32_t layers);

    // Contacts and callbacks (contacts.cpp).
    void GatherContacts();
    void Dispatch();
    void Deliver(const PairEvent& ev);

    bool PairAllowed(const BodyRec& a, const BodyRec& b) const;
    bool LayersCollide(std::uint32_t bitsA, std::uint32_t bitsB) const;
    bool LayerPairCollides(int a, int b) const { return (collideBits[a] >> b) & 1u; }
    void FreeDead();

    World& world;
    PhysicsWorld& owner;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> bt;
    std::unique_ptr<LayerFilter> filter;
    std::array<std::uint32_t, LayerMask::kLayerCount> collideBits;

    RecList<ColliderRec> colliders;
    RecList<RigidbodyRec> bodies;
    std::uint64_t nextId = 1;
    bool structureDirty = false;
    bool matrixDirty = false;
    std::uint32_t matrixLayers = 0;  // layers whose row of the matrix changed
    // What the next flush looks at (ids: a record may leave meanwhile), so
    // that a query after a change touches only what changed.
    std::vector<std::uint64_t> dirtyColliders, dirtyBodies;
    void MarkDirty(ColliderRec* rec) {
        dirtyColliders.push_back(rec->id);
        structureDirty = true;
    }
    void MarkDirty(RigidbodyRec* rec) {
        dirtyBodies.push_back(rec->id);
        structureDirty = true;
    }
    bool stepping = false;
    // The world's stamps at the step's last look for destroys, and for layer,
    // parent and scale changes (0: never looked).
    std::uint64_t doomSeen = 0, layersSeen = 0, scalesSeen = 0;

    std::vector<PairState> pairs;  // touching now, sorted by key
    std::vector<PairEvent> events;
    std::vector<ContactRec> contacts;
    // Buffers reused from step to step.
    struct Touch {
        PairKey key;
        ColliderRec* a;
        ColliderRec* b;
        bool trigger;
        std::uint32_t first, count;  // in rawContacts
    };
    // Touches are sorted through these (small, so the sort moves little).
    struct TouchOrder {
        PairKey key;
        std::uint32_t touch;  // index in touches, which also breaks ties
    };
    std::vector<Touch> touches;  // those that need their points: enters and heard stays
    std::vector<TouchOrder> touchOrder;
    std::vector<ContactRec> rawContacts;
    std::uint64_t walkStamp = 0;  // contact walks so far
    // Bodies or pairs were added, removed or refiltered in Bullet since the
    // last walk: the next walk looks at every contact (otherwise contacts
    // between two bodies Bullet left asleep are known to stand as they were).
    bool bulletChanged = true;
    // Notes, for the next walk, the bodies Bullet will step awake.
    void NoteAwake(BodyRec& body) {
        if (!body.object->isActive()) return;
        body.awakeWalk = walkStamp + 1;
        ++awakeNoted;
    }
    std::uint32_t awakeNoted = 0;  // bodies noted awake for the next walk
    // The last walk found no touch and no change, at this usable stamp (0: it did not).
    std::uint64_t quietAt = 0;
    std::uint64_t posesSeen = 0;  // the world's transform stamp at the last pose pass
    bool Dormant(const BodyRec& body) const { return body.awakeWalk != walkStamp; }
    // Two sleepers Bullet skipped, each its own single shape: their one
    // manifold is as the last walk found it.
    static bool OneManifold(const BodyRec& a, const BodyRec& b) {
        return !a.compound && !b.compound;
    }
    PairIndex pairIndex;  // of `pairs`, when not stale
    bool pairIndexStale = true;
    bool walkFoundNew = false;  // this walk met a pair that is not in `pairs` as it is
    void AddContact(const btManifoldPoint& pt, bool swap, float distance);
    // Whether this walk's touch of `key` needs its points (and marks a known pair seen).
    bool TouchNeeded(const PairKey& key, ColliderRec* a, ColliderRec* b, bool trigger);
    bool HearsStays(ColliderRec& rec, bool trigger) {
        if (rec.stayStamp != world.usableStamp()) FindStays(rec);
        return rec.stayBits & (trigger ? 1 : 2);
    }
    void FindStays(ColliderRec& rec);
    std::vector<PairState> nextPairs;
    std::vector<std::uint64_t> doomed;  // ids leaving at the start of a step
    PairState* FindPair(const PairKey& key);
    // FindPair, trying `slot` first (pairs only move when a collider leaves).
    PairState* FindPair(const PairKey& key, std::uint32_t slot);
    int dispatchDepth = 0;
    std::uint64_t removals = 0;  // colliders removed so far (callbacks check it)
    std::vector<std::unique_ptr<Collision>> scratch;  // one per nesting level
    std::vector<std::unique_ptr<ColliderRec>> deadColliders;
    std::vector<std::unique_ptr<RigidbodyRec>> deadBodies;

  private:
    void Place(ColliderRec* rec);
    void Detach(ColliderRec* rec);
    void BuildShape(ColliderRec* rec);
    void AddOwnBody(ColliderRec* rec);
    RigidbodyRec* FindRigidbody(const Object& o) const;
};

// Pose of a collider's shape in world space (its object's, moved by the centre).
inline btTransform ColliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    return ToBt(t.TransformPoint(c.center()), t.rotation());
}

}  // namespace eng::detail
