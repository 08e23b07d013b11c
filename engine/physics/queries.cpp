// Ray, sweep and overlap queries against the Bullet world, filtered by layer
// mask, trigger option and an ignored object.
#include <algorithm>
#include <cmath>

#include "physics/physics_internal.h"

namespace eng {
namespace detail {
namespace {

// Bullet's rays lose precision when they are very long.
constexpr float kMaxQueryDistance = 1e5f;

// Queries read each collider's layer from its object as it is now (the
// collision matrix, by contrast, sees layer changes at the next step).
struct QueryFilter {
    std::uint32_t mask = ~0u;
    bool triggers = true;
    // Null ignores nothing; otherwise the object and everything below it is left out.
    const Object* ignore = nullptr;

    // Before the narrow phase: a body none of whose parts Part would take is
    // skipped here, so that Bullet never runs its shape test against it (a
    // character's sweep starts inside its own body, the costliest case).
    bool Body(const btCollisionObject* o) const {
        const BodyRec* b = BodyOf(o);
        // Objects without a BodyRec cannot be traced to a collider, so queries never report them.
        if (!b) return false;
        if (!triggers && b->kind == BodyRec::Kind::Trigger) return false;
        if (b->solo) return Part(b->solo);
        // One acceptable part is enough to let the whole compound through. The callbacks therefore
        // call Part again on the child that was actually hit.
        for (const ColliderRec* c : b->parts)
            if (Part(c)) return true;
        return false;
    }
    bool Part(const ColliderRec* c) const {
        // A collider has no body between the removal of its rigidbody and the next flush. A null
        // collider means that the hit could not be matched to a part.
        if (!c || !c->body) return false;
        // Bit n of the mask stands for layer n: with mask 0b100 only layer 2 passes. The & 31
        // matches AddCollider and keeps the shift in range.
        if (!((mask >> (c->collider->gameObject().layer() & 31)) & 1u)) return false;
        if (c->body->kind == BodyRec::Kind::Trigger && !triggers) return false;
        // FindRigidbody looks upwards, so the colliders of a body lie on its object or below it.
        // This walk up the parents therefore also covers those attached to a body on the ignored
        // object.
        if (ignore)
            for (const Object* o = &c->collider->gameObject(); o; o = o->parent())
                if (o == ignore) return false;
        return true;
    }
};

QueryFilter MakeFilter(int mask, QueryTriggers triggers, const Object* ignore = nullptr) {
    return {static_cast<std::uint32_t>(mask), triggers == QueryTriggers::Collide, ignore};
}

// Turns a Bullet result into the public hit. It expects a world-space normal that is not zero, as
// the normal is rescaled to unit length. The distance is already in world units, not a fraction.
RaycastHit MakeHit(ColliderRec* c, const btVector3& point, const btVector3& normal,
                   float distance) {
    RaycastHit h;
    h.point = ToGlm(point);
    h.normal = glm::normalize(ToGlm(normal));
    h.distance = distance;
    h.collider = c->collider;
    h.rigidbody = c->rb ? c->rb->rb : nullptr;
    h.object = &c->collider->gameObject();
    return h;
}

// For a child of a compound Bullet puts the child's index in m_triangleIndex, and PartAt uses it
// to find the collider. A hit without shape info gives -1.
int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// Serves both Raycast and RaycastAll. The value returned from addSingleResult tells Bullet how
// much of the ray is still of interest, and the two modes differ mainly in that value. The id
// stored beside each hit is used for ordering and for dropping repeats.
struct RayCallback : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    btVector3 from, to;
    float length = 0;
    bool all = false;
    std::vector<std::pair<RaycastHit, std::uint64_t>> hits;

    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Body(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const BodyRec* b = BodyOf(r.m_collisionObject);
        ColliderRec* c = b ? b->PartAt(ChildIndex(r.m_localShapeInfo)) : nullptr;
        // A rejected collider must not shorten the ray, or it would hide acceptable ones behind
        // it. Returning the fraction unchanged lets Bullet go on as if nothing had been hit.
        if (!filter.Part(c)) return m_closestHitFraction;
        // Bullet gives some normals in the body's own frame; those are rotated into world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        // The fraction runs from 0 at the start to 1 at the end, so a hit at 0.2 on a ray of
        // length 50 lies at distance 10.
        RaycastHit h = MakeHit(c, from.lerp(to, r.m_hitFraction), n, r.m_hitFraction * length);
        m_collisionObject = r.m_collisionObject;
        // The fraction stays at 1 here, so farther colliders are still reported. Results arrive in
        // no useful order and may repeat a collider; RaycastAll sorts that out.
        if (all) {
            hits.emplace_back(h, c->id);
            return m_closestHitFraction;
        }
        // Shortening the ray makes Bullet skip anything farther away. Each accepted hit replaces
        // the one before, so the list never holds more than one entry, the nearest.
        m_closestHitFraction = r.m_hitFraction;
        hits.assign(1, {h, c->id});
        return r.m_hitFraction;
    }
};

// Keeps only the closest hit of a moving convex shape. It filters as RayCallback does: rejected
// parts leave the fraction unchanged and so cannot hide what lies behind them.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    float length = 0;
    bool found = false;
    RaycastHit hit;

    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Body(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const BodyRec* b = BodyOf(r.m_hitCollisionObject);
        ColliderRec* c = b ? b->PartAt(ChildIndex(r.m_localShapeInfo)) : nullptr;
        // The fraction is compared here as well, so a result farther away than the stored one
        // cannot replace it. An equal one does.
        if (!filter.Part(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                               r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        // Despite its name, m_hitPointLocal holds a world-space point for convex sweeps, so it is
        // not transformed. The distance is how far the shape travelled, not how far the contact
        // point is from the start.
        hit = MakeHit(c, r.m_hitPointLocal, n, r.m_hitFraction * length);
        found = true;
        return r.m_hitFraction;
    }
};

// Gathers one entry per collider from the many contact points a shape test can produce, keeping
// the deepest. The map is keyed by collider id, which gives callers creation order without a sort.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* query = nullptr;
    std::map<std::uint64_t, std::pair<ColliderRec*, Penetration>> found;

    bool needsCollision(btBroadphaseProxy* p) const override {
        return filter.Body(static_cast<const btCollisionObject*>(p->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet may pass the probe as either object, so the other side, its child index and the
        // sign of the normal all depend on this test.
        const bool queryFirst = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
        const BodyRec* b = BodyOf(other->getCollisionObject());
        ColliderRec* c = b ? b->PartAt(queryFirst ? index1 : index0) : nullptr;
        if (!filter.Part(c)) return 0;
        // Bullet's normal points from the second object to the first.
        glm::vec3 out = ToGlm(cp.m_normalWorldOnB) * (queryFirst ? 1.f : -1.f);
        // Bullet's distance is negative when shapes overlap: -0.05 becomes a depth of 0.05.
        float depth = -cp.getDistance();
        // The first contact creates the entry and later ones replace it only if deeper. With
        // depths 0.02, 0.05 and 0.03 the entry ends at 0.05, with that contact's direction.
        auto [it, added] = found.try_emplace(c->id, c, Penetration{c->collider, out, depth});
        if (!added && depth > it->second.second.depth)
            it->second.second = {c->collider, out, depth};
        return 0;
    }
};

// A capsule shape and pose for end-sphere centres p0, p1.
struct CapsuleQuery {
    btCapsuleShape shape;
    btTransform pose;
    // Bullet's capsule stands along Y, and its height is the distance between the end-sphere
    // centres, without the caps. Centres (0, 0.5, 0) and (0, 1.5, 0) give height 1 and a pose
    // centred at (0, 1, 0). When the centres coincide there is no axis to normalize, so the
    // rotation stays identity and the shape acts as a sphere. The radius is kept at 1e-4 or more.
    CapsuleQuery(const glm::vec3& p0, const glm::vec3& p1, float radius)
        : shape(std::max(radius, 1e-4f), glm::length(p1 - p0)) {
        glm::vec3 axis = p1 - p0;
        glm::quat q(1, 0, 0, 0);
        if (glm::length(axis) > 1e-6f) q = glm::quat(glm::vec3(0, 1, 0), glm::normalize(axis));
        pose = ToBt((p0 + p1) * 0.5f, q);
    }
};

}  // namespace
}  // namespace detail

using namespace detail;

namespace {

bool CastRay(PhysicsImpl& impl, const glm::vec3& origin, const glm::vec3& direction,
             float maxDistance, bool all, int mask, QueryTriggers triggers,
             std::vector<std::pair<RaycastHit, std::uint64_t>>& out) {
    const float len = glm::length(direction);
    // A zero direction cannot be normalized. Writing the distance test as a negation also turns
    // away NaN, which a plain maxDistance <= 0 would let through.
    if (len <= 0 || !(maxDistance > 0)) return false;
    // Pending changes to colliders and bodies are applied first. Unlike SyncTransforms, queries do
    // not call SyncPoses, which is why a collider moved by code is still seen where the last step
    // left it.
    impl.Flush();
    // The default of 1e30 ends up as 1e5 here. The same clamped value sets the end point and
    // cb.length; if they differed, every reported distance would be scaled wrongly.
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    RayCallback cb;
    cb.filter = MakeFilter(mask, triggers);
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + direction / len * dist);
    cb.length = dist;
    cb.all = all;
    impl.bt->rayTest(cb.from, cb.to, cb);
    out = std::move(cb.hits);
    return !out.empty();
}

// Shared by the sphere and capsule casts. The caller's hit is written only when something was
// found, so on false it keeps its old contents.
bool Sweep(PhysicsImpl& impl, const btConvexShape& shape, const btTransform& start,
           const glm::vec3& direction, float maxDistance, const QueryFilter& filter,
           RaycastHit* hit) {
    const float len = glm::length(direction);
    if (len <= 0 || !(maxDistance > 0)) return false;
    impl.Flush();
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    // The end pose copies the start and changes only the origin, so the shape slides without
    // turning.
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBt(direction / len * dist));
    SweepCallback cb;
    cb.filter = filter;
    cb.length = dist;
    impl.bt->convexSweepTest(&shape, start, end, cb);
    if (cb.found && hit) *hit = cb.hit;
    return cb.found;
}

std::vector<std::pair<ColliderRec*, Penetration>> Overlap(PhysicsImpl& impl,
                                                          btCollisionShape& shape,
                                                          const btTransform& pose,
                                                          const QueryFilter& filter) {
    impl.Flush();
    // The probe is a temporary object that never joins the world. It and the shape only have to
    // live until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    OverlapCallback cb;
    cb.filter = filter;
    cb.query = &probe;
    impl.bt->contactTest(&probe, cb);
    std::vector<std::pair<ColliderRec*, Penetration>> out;
    for (auto& [id, v] : cb.found) out.push_back(v);
    return out;
}

}  // namespace

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, int layerMask, QueryTriggers triggers) {
    std::vector<std::pair<RaycastHit, std::uint64_t>> hits;
    if (!CastRay(*impl_, origin, direction, maxDistance, false, layerMask, triggers, hits))
        return false;
    if (hit) *hit = hits.front().first;
    return true;
}

bool PhysicsWorld::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit* hit,
                            int layerMask, QueryTriggers triggers) {
    // CastRay normalizes the direction, so the length is passed separately as the limit. Equal end
    // points give a zero direction and therefore no hit.
    return Raycast(from, to - from, glm::length(to - from), hit, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
    std::vector<std::pair<RaycastHit, std::uint64_t>> hits;
    CastRay(*impl_, origin, direction, maxDistance, true, layerMask, triggers, hits);
    // Equal distances are ordered by collider id, so the result does not depend on the order in
    // which Bullet visited the colliders.
    std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
        return x.first.distance != y.first.distance ? x.first.distance < y.first.distance
                                                    : x.second < y.second;
    });
    // One hit per collider, its nearest (a mesh reports every face it crosses).
    std::vector<RaycastHit> out;
    // After the sort, the first hit of each id is its nearest. Collider 7 hit at 2 and 5 and
    // collider 9 hit at 3 give 7 at 2, then 9 at 3.
    std::vector<std::uint64_t> seen;
    for (auto& [h, id] : hits) {
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        out.push_back(h);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   int layerMask, QueryTriggers triggers) {
    // A zero or negative radius becomes a tiny sphere, so the call acts almost as a point test.
    btSphereShape shape(std::max(radius, 1e-4f));
    std::vector<Collider*> out;
    for (auto& [rec, pen] : Overlap(*impl_, shape, ToBt(center, glm::quat(1, 0, 0, 0)),
                                    MakeFilter(layerMask, triggers)))
        out.push_back(rec->collider);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1,
                                                    float radius, int layerMask,
                                                    QueryTriggers triggers) {
    CapsuleQuery q(p0, p1, radius);
    std::vector<Collider*> out;
    for (auto& [rec, pen] : Overlap(*impl_, q.shape, q.pose, MakeFilter(layerMask, triggers)))
        out.push_back(rec->collider);
    return out;
}

bool PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit* hit, int layerMask,
                              QueryTriggers triggers) {
    btSphereShape shape(std::max(radius, 1e-4f));
    return Sweep(*impl_, shape, ToBt(origin, glm::quat(1, 0, 0, 0)), direction, maxDistance,
                 MakeFilter(layerMask, triggers), hit);
}

bool PhysicsWorld::CapsuleCast(const glm::vec3& p0, const glm::vec3& p1, float radius,
                               const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                               int layerMask, QueryTriggers triggers) {
    CapsuleQuery q(p0, p1, radius);
    return Sweep(*impl_, q.shape, q.pose, direction, maxDistance, MakeFilter(layerMask, triggers),
                 hit);
}

bool PhysicsWorld::SweepCapsule(const glm::vec3& bottom, const glm::vec3& top, float radius,
                                const glm::vec3& direction, float distance, RaycastHit* hit,
                                int layerMask, const Object* ignore) {
    CapsuleQuery q(bottom, top, radius);
    return Sweep(*impl_, q.shape, q.pose, direction, distance,
                 MakeFilter(layerMask, QueryTriggers::Ignore, ignore), hit);
}

std::vector<Penetration> PhysicsWorld::ComputePenetration(const glm::vec3& bottom,
                                                          const glm::vec3& top, float radius,
                                                          int layerMask, const Object* ignore) {
    CapsuleQuery q(bottom, top, radius);
    std::vector<Penetration> out;
    for (auto& [rec, pen] :
         Overlap(*impl_, q.shape, q.pose, MakeFilter(layerMask, QueryTriggers::Ignore, ignore))) {
        // Normalizing a zero vector would give NaN, so a zero direction is passed on as it is.
        if (glm::length(pen.direction) > 0) pen.direction = glm::normalize(pen.direction);
        out.push_back(pen);
    }
    return out;
}

}  // namespace eng
