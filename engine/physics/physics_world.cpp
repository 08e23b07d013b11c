// The physics service: Bullet world set-up, the layer matrix and filters, and
// the registration of colliders and rigidbodies.
#include "physics/physics_world.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "physics/box_collider.h"
#include "physics/capsule_collider.h"
#include "physics/collision_mesh.h"
#include "physics/mesh_collider.h"
#include "physics/physics_internal.h"
#include "physics/sphere_collider.h"

namespace eng {
namespace detail {
namespace {

// Per-collider layer test for the children of compound bodies (Bullet only
// has a process-wide hook here; it holds no state of its own).
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
    // The hook is shared by every Bullet world in the process, so each record carries the impl
    // whose matrix applies. Shapes without a record, and shapes that belong to two different
    // impls, are let through instead of being judged by the wrong matrix.
    if (!a || !b || a->impl != b->impl) return true;
    return a->impl->LayerPairCollides(a->layer, b->layer);
}

}  // namespace

// The constructor installs this as the pair cache's overlap filter, so Bullet asks it instead of
// comparing its own group and mask bits. It judges whole bodies: a compound passes as soon as one
// of its layers may touch the other body, and ChildShapesCollide then sorts out the individual
// children. Objects without a BodyRec are let through.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    BodyRec* a = BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    BodyRec* b = BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    return impl_.PairAllowed(*a, *b);
}

PhysicsImpl::PhysicsImpl(World& w, PhysicsWorld& o) : world(w), owner(o) {
    // Bullet's world keeps raw pointers to these four objects and to the filter, so they are
    // created first and must outlive bt.
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    bt = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                   config.get());
    filter = std::make_unique<LayerFilter>(*this);
    bt->getPairCache()->setOverlapFilterCallback(filter.get());
    bt->setGravity(btVector3(0, -9.81f, 0));
    // Only moving things need their boxes refreshed (static ones are refreshed when moved).
    bt->setForceUpdateAllAabbs(false);
    // Six passes hold the stacks a game builds and cost a third less than Bullet's ten.
    bt->getSolverInfo().m_numIterations = 6;
    // One row per layer, one bit per other layer. All ones means that every pair collides until
    // IgnoreLayerCollision clears a bit.
    collideBits.fill(~0u);
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}

PhysicsImpl::~PhysicsImpl() {
    // Components may outlive the service: they forget it.
    for (auto& rec : colliders) {
        // The record's component pointer is raw, so ref is tested before the component is touched;
        // a component that is already gone is skipped.
        if (rec->ref) {
            rec->collider->rec_ = nullptr;
            rec->collider->physics_ = nullptr;
        }
    }
    for (auto& rec : bodies) {
        if (rec->ref) {
            rec->rb->rec_ = nullptr;
            rec->rb->physics_ = nullptr;
        }
    }
    // Bullet's world must let go of every object before they are freed.
    for (int i = bt->getNumCollisionObjects() - 1; i >= 0; --i)
        bt->removeCollisionObject(bt->getCollisionObjectArray()[i]);
    pairs.clear();
    colliders.clear();
    bodies.clear();
    deadColliders.clear();
    deadBodies.clear();
    // Reset by hand so that the world goes before the solver, broadphase, dispatcher,
    // configuration and filter it points to, whatever order the members are declared in.
    bt.reset();
}

// True if at least one layer in bitsA collides with at least one in bitsB. Each pass takes the
// lowest set bit and then clears it: bitsA = 0b101 tests row 0, then row 2. An empty set on either
// side gives false, and the loop condition keeps __builtin_ctz from ever seeing zero.
bool PhysicsImpl::LayersCollide(std::uint32_t bitsA, std::uint32_t bitsB) const {
    for (std::uint32_t bits = bitsA; bits; bits &= bits - 1) {
        int layer = __builtin_ctz(bits);
        if (collideBits[layer] & bitsB) return true;
    }
    return false;
}

// Solid pairs need at least one dynamic side, so two kinematic bodies, or a kinematic and a static
// one, never form a pair. Pairs with a trigger are looser: one side with a rigidbody is enough,
// dynamic or not. The layer matrix is asked last.
bool PhysicsImpl::PairAllowed(const BodyRec& a, const BodyRec& b) const {
    if (a.rb && a.rb == b.rb) return false;  // parts of one body
    if (a.kind == BodyRec::Kind::Trigger || b.kind == BodyRec::Kind::Trigger) {
        if (!a.rb && !b.rb) return false;  // two static colliders never report
    } else if (!a.dynamic && !b.dynamic) {
        return false;
    }
    return LayersCollide(a.layerBits, b.layerBits);
}

// Removed records are parked, not freed, while callbacks run, because queued events and the owed
// list in RemoveCollider hold raw pointers to them. A nested removal returns here early; the first
// call made at depth zero frees everything parked so far.
void PhysicsImpl::FreeDead() {
    if (dispatchDepth > 0) return;
    deadColliders.clear();
    deadBodies.clear();
}

// Walks from the object up through its parents, so the nearest rigidbody wins and one on the
// object itself comes first. Rigidbodies that have no record are passed over.
RigidbodyRec* PhysicsImpl::FindRigidbody(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->rec_) return rb->rec_;
    return nullptr;
}

// Calling it twice is harmless. Only the record is made here and marked dirty. Ids grow with each
// call, which is what lets the queries return colliders in creation order.
void PhysicsImpl::AddCollider(Collider& c) {
    if (c.rec_) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->id = nextId++;
    rec->impl = this;
    rec->collider = &c;
    rec->ref = RefOf(&c);
    // Masking keeps the layer a valid row index and shift count: layer 33 would be treated as
    // layer 1.
    rec->layer = c.gameObject().layer() & 31;
    c.rec_ = rec.get();
    c.physics_ = &owner;
    MarkDirty(rec.get());
    colliders.Add(std::move(rec));
}

void PhysicsImpl::GeometryChanged(ColliderRec* rec) {
    rec->shapeDirty = true;
    MarkDirty(rec);
}

void PhysicsImpl::PlacementChanged(ColliderRec* rec) {
    rec->placeDirty = true;
    MarkDirty(rec);
}

// Takes a collider out and delivers the exits it still owes. A second call, for instance from one
// of those exit callbacks, finds no entry and returns.
void PhysicsImpl::RemoveCollider(ColliderRec* rec, bool fireExits) {
    if (!colliders.Find(rec->id)) return;
    const bool alive = static_cast<bool>(rec->ref);
    if (alive) {
        rec->collider->rec_ = nullptr;
        rec->collider->physics_ = nullptr;
    }
    // Read before Detach, so that the rebuild below does not depend on what Detach leaves in
    // rec->rb.
    RigidbodyRec* rb = rec->rb;
    bulletChanged = true;
    Detach(rec);
    if (rb && rb->rebuild) RebuildRigidbody(rb);

    // The exits this collider owes: its live pairs and exits not yet delivered.
    std::vector<PairEvent> owed;
    std::erase_if(pairs, [&](const PairState& p) {
        if (p.a != rec && p.b != rec) return false;
        if (p.entered) owed.push_back({Phase::Exit, p.key, p.a, p.b, p.trigger});
        return true;
    });
    // Erasing shifts the entries behind it, so positions remembered for pairs no longer hold.
    pairIndexStale = true;
    // An exit still waiting in the queue is marked done there and moved to the owed list, so that
    // a dispatch in progress does not deliver it a second time.
    for (auto& ev : events) {
        if (!ev.done && ev.phase == Phase::Exit && (ev.a == rec || ev.b == rec)) {
            ev.done = true;
            owed.push_back(ev);
        }
    }
    // The list was gathered from two sources; sorting by key restores pair order.
    std::sort(owed.begin(), owed.end(),
              [](const PairEvent& x, const PairEvent& y) { return x.key < y.key; });
    // An exit carries no contacts, even when its event was copied from the queue.
    for (auto& ev : owed) ev.count = 0;

    // The record leaves the table before the callbacks run, so nested calls see it as removed, yet
    // it stays allocated because the owed events point to it.
    deadColliders.push_back(colliders.Take(rec->id));
    ++removals;
    if (fireExits && alive && !world.quitting()) {
        // Raising the depth stops a removal made inside a callback from freeing records that later
        // owed events still use.
        ++dispatchDepth;
        for (auto& ev : owed) Deliver(ev);
        --dispatchDepth;
    }
    FreeDead();
}

void PhysicsImpl::AddRigidbody(Rigidbody& c) {
    if (c.rec_) return;
    auto rec = std::make_unique<RigidbodyRec>();
    rec->id = nextId++;
    rec->rb = &c;
    rec->ref = RefOf(&c);
    rec->body.kind = BodyRec::Kind::Rigid;
    rec->body.rb = rec.get();
    rec->body.compound = std::make_unique<btCompoundShape>();
    // There is no motion state: poses are copied explicitly between the object and the body.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, rec->body.compound.get(),
                                                  btVector3(1, 1, 1));
    auto body = std::make_unique<btRigidBody>(info);
    const Transform& t = c.transform();
    body->setWorldTransform(ToBt(t.position(), t.rotation()));
    // Bullet keeps a separate interpolation pose. Setting it too keeps the body from starting with
    // one at the origin.
    body->setInterpolationWorldTransform(body->getWorldTransform());
    body->setLinearVelocity(ToBt(c.velocity_));
    body->setAngularVelocity(ToBt(c.angularVelocity_));
    // The address stays valid after the record is moved into the table, since only the owning
    // pointer moves.
    body->setUserPointer(&rec->body);
    rec->body.object = std::move(body);
    c.rec_ = rec.get();
    c.physics_ = &owner;

    // Colliders below it now belong to it.
    const Object& o = c.gameObject();
    for (auto& col : colliders) {
        const Object& co = col->collider->gameObject();
        if (&co == &o || co.IsChildOf(o)) PlacementChanged(col.get());
    }
    MarkDirty(rec.get());
    bodies.Add(std::move(rec));
}

void PhysicsImpl::PropsChanged(RigidbodyRec* rec) {
    rec->rebuild = true;
    MarkDirty(rec);
}

void PhysicsImpl::RemoveRigidbody(RigidbodyRec* rec) {
    if (!bodies.Find(rec->id)) return;
    btRigidBody* body = rec->bt();
    if (rec->ref) {
        rec->rb->rec_ = nullptr;
        rec->rb->physics_ = nullptr;
        // The velocities are saved in the component, where AddRigidbody reads them, so a body that
        // is disabled and enabled again carries on at the same speed.
        rec->rb->velocity_ = ToGlm(body->getLinearVelocity());
        rec->rb->angularVelocity_ = ToGlm(body->getAngularVelocity());
    }
    if (rec->body.inWorld) bt->removeRigidBody(body);
    rec->body.inWorld = false;
    bulletChanged = true;
    // Its colliders become static (or follow another body) at the next flush.
    for (auto& col : colliders) {
        if (col->rb != rec) continue;
        col->rb = nullptr;
        // A collider with a body record of its own keeps it and loses only the link. Otherwise its
        // pointer is cleared before the rigidbody's record goes away; until the flush gives it a
        // new body, QueryFilter::Part rejects it.
        if (col->own) {
            col->own->rb = nullptr;
        } else {
            col->body = nullptr;
        }
        PlacementChanged(col.get());
    }
    rec->attached.clear();
    rec->body.parts.clear();
    rec->body.PartsChanged();
    deadBodies.push_back(bodies.Take(rec->id));
    FreeDead();
}

}  // namespace detail

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<Rigidbody>();
    types.Register<BoxCollider>();
    types.Register<SphereCollider>();
    types.Register<CapsuleCollider>();
    types.Register<MeshCollider>();
    types.Register<CollisionMesh>();
}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), impl_(std::make_unique<detail::PhysicsImpl>(world, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Install(World& world) {
    if (auto* s = world.Get<PhysicsWorld>()) return *s;
    auto& physics = world.Add<PhysicsWorld>(std::make_shared<PhysicsWorld>(world));
    world.AddSystem(SystemKind::Physics, &physics);
    RegisterPhysicsTypes(world.types());
    // Bodies go first, so AddRigidbody's walk finds no colliders to mark again.
    for (auto* rb : world.FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled()) physics.impl().AddRigidbody(*rb);
    for (auto* c : world.FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) physics.impl().AddCollider(*c);
    return physics;
}

void PhysicsWorld::Run(Stage stage, World& world) {
    if (stage == Stage::FixedStep) Step(world.time().fixedDeltaTime);
}

void PhysicsWorld::Step(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Flush();
    impl_->SyncPoses(0);
}

glm::vec3 PhysicsWorld::gravity() const {
    return detail::ToGlm(impl_->bt->getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->bt->setGravity(detail::ToBt(g));
    for (auto& rec : impl_->bodies) rec->bt()->activate(true);
}

int PhysicsWorld::solverIterations() const {
    return impl_->bt->getSolverInfo().m_numIterations;
}

void PhysicsWorld::setSolverIterations(int n) {
    impl_->bt->getSolverInfo().m_numIterations = std::max(1, n);
}

// The matrix is kept symmetric, so a lookup may start from either layer. Ignoring 3 and 5 clears
// bit 5 in row 3 and bit 3 in row 5; with a == b the same bit is written twice. Layers out of
// range are ignored without an error.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return;
    auto& bits = impl_->collideBits;
    if (ignore) {
        bits[a] &= ~(1u << b);
        bits[b] &= ~(1u << a);
    } else {
        bits[a] |= 1u << b;
        bits[b] |= 1u << a;
    }
    impl_->matrixDirty = true;
    // Collects the layers touched since the matrix was last applied: 3 and 5 add 0b101000.
    impl_->matrixLayers |= (1u << a) | (1u << b);
    impl_->structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers out of range count as not ignored.
    if (a < 0 || b < 0 || a >= LayerMask::kLayerCount || b >= LayerMask::kLayerCount) return false;
    return !impl_->LayerPairCollides(a, b);
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}
size_t PhysicsWorld::rigidbodyCount() const {
    return impl_->bodies.size();
}
size_t PhysicsWorld::contactPairCount() const {
    return impl_->pairs.size();
}

}  // namespace eng
