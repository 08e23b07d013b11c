// What the physics service keeps on the Bullet side for each collider and
// rigidbody, and the class that keeps it. Only engine/physics/ includes this.
#pragma once

#include <array>
#include <cstdint>
#include <map>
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

    // The collider a contact or hit on child `index` belongs to.
    ColliderRec* PartAt(int index) const {
        if (parts.empty()) return nullptr;
        if (!compound) return parts[0];
        return index >= 0 && index < static_cast<int>(parts.size()) ? parts[index] : nullptr;
    }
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
};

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
    bool movePos = false, moveRot = false;
    glm::vec3 targetPos{0};
    glm::quat targetRot{1, 0, 0, 0};
    glm::vec3 preVelocity{0};  // before the last step, for relative velocities
    btRigidBody* bt() const { return static_cast<btRigidBody*>(body.object.get()); }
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
    bool entered = false;  // its enter has been delivered
};

struct ContactRec {
    glm::vec3 point{0};
    glm::vec3 normal{0};  // towards collider a
    float separation = 0;
    float impulse = 0;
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

    std::map<std::uint64_t, std::unique_ptr<ColliderRec>> colliders;
    std::map<std::uint64_t, std::unique_ptr<RigidbodyRec>> bodies;
    std::uint64_t nextId = 1;
    bool structureDirty = false;
    bool matrixDirty = false;
    bool stepping = false;

    std::vector<PairState> pairs;  // touching now, sorted by key
    std::vector<PairEvent> events;
    std::vector<ContactRec> contacts;
    // Buffers reused from step to step.
    struct Touch {
        PairKey key;
        std::uint32_t order;
        ColliderRec* a;
        ColliderRec* b;
        bool trigger;
        std::uint32_t first, count;  // in rawContacts
    };
    std::vector<Touch> touches;
    std::vector<ContactRec> rawContacts;
    std::vector<PairState> nextPairs;
    PairState* FindPair(const PairKey& key);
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
