// Keeping the Bullet world in step with the scene: where each collider's shape
// sits (its own static or trigger body, or a part of its rigidbody), building
// shapes, poses in and out, and the step itself.
#include <algorithm>
#include <utility>

#include "physics/physics_internal.h"

namespace eng::detail {
namespace {

// Both transforms are set because Bullet derives motion from their difference; a jump must not
// look like speed. Waking the body lets it react to its new surroundings.
void Teleport(btRigidBody* b, const btTransform& t) {
    b->setWorldTransform(t);
    b->setInterpolationWorldTransform(t);
    b->activate(true);
}

// Pose of a collider's shape in the frame of its rigidbody's object.
btTransform RelativePose(const Object& bodyObject, const Collider& c) {
    // The result has no scale of its own, since BuildShape has already worked the scale into the
    // shape. A body at x = 10 without rotation and a collider at x = 11 give an offset of 1.
    const Transform& bt = bodyObject.transform();
    glm::quat inv = glm::inverse(bt.rotation());
    const Transform& ct = c.transform();
    return ToBt(inv * (ct.TransformPoint(c.center()) - bt.position()), inv * ct.rotation());
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Scales the velocity by 1 - drag * dt, so drag 2 at 0.02 s keeps 96 percent. The floor of 0 makes
// a very large drag stop the body where it would otherwise reverse it.
void ApplyDrag(const RigidbodyRec& rec, btRigidBody* b, float dt) {
    const Rigidbody& c = *rec.rb;
    if (c.drag() > 0)
        b->setLinearVelocity(b->getLinearVelocity() * std::max(0.f, 1 - c.drag() * dt));
    if (c.angularDrag() > 0)
        b->setAngularVelocity(b->getAngularVelocity() * std::max(0.f, 1 - c.angularDrag() * dt));
}

// World position of an object. A root object's local position is its world
// one: reading it spares rebuilding the world matrix each body writes back.
glm::vec3 WorldPosition(const Transform& t) {
    return t.parent() ? t.position() : t.localPosition();
}

}  // namespace

// Removals and scene changes come first, Flush applies them to Bullet, SyncPoses sends poses in,
// and WriteBack brings the simulated ones out. Contacts are gathered while stepping is still set;
// Dispatch runs after it is cleared.
void PhysicsImpl::Step(float dt) {
    if (dt <= 0 || stepping || dispatchDepth > 0) return;  // never from inside a callback
    stepping = true;

    // Whatever waits for its Destroy leaves now (its exits fire here). Destroy
    // marks every component of the subtree; nothing marked since the last
    // look, nothing to find.
    if (world.structureStamp() != doomSeen) {
        // Stored before the removals, so a structure change made by an exit they fire shows as a
        // new stamp at the next step.
        doomSeen = world.structureStamp();
        // Ids are collected first because removing a record changes the list being walked. An exit
        // may also remove another doomed record, in which case Find returns null.
        doomed.clear();
        for (auto& rec : colliders)
            if (!rec->ref || rec->collider->destroying()) doomed.push_back(rec->id);
        for (auto id : doomed)
            if (ColliderRec* rec = colliders.Find(id))
                RemoveCollider(rec, static_cast<bool>(rec->ref));
        doomed.clear();
        for (auto& rec : bodies)
            if (!rec->ref || rec->rb->destroying()) doomed.push_back(rec->id);
        for (auto id : doomed)
            if (RigidbodyRec* rec = bodies.Find(id)) RemoveRigidbody(rec);
    }

    // Layer, parent and scale changes (the scale only of what moved since it
    // was read); none while no layer, parent or transform changed.
    const std::uint64_t stamp = world.transformStamp();
    // Both stamps must match what the last pass saw; the loop over all colliders is skipped only
    // then.
    const bool sceneStill = world.structureStamp() == layersSeen && stamp == scalesSeen;
    layersSeen = world.structureStamp();
    scalesSeen = stamp;
    if (!sceneStill) {
        for (auto& rec : colliders) {
            const Object& o = rec->collider->gameObject();
            // A new parent may put the collider under a different rigidbody, so its placement has
            // to be decided again.
            if (o.parent() != rec->parentSeen) PlacementChanged(rec.get());
            // Kept within 0..31 so that 1u << layer is defined.
            int layer = o.layer() & 31;
            if (layer != rec->layer) {
                rec->layer = layer;
                structureDirty = true;
                // A rigidbody's layer bits combine those of all its parts, so it is rebuilt. A
                // collider with its own body just swaps the bit and has its proxy refreshed.
                if (rec->rb && !rec->own) {
                    rec->rb->rebuild = true;
                    MarkDirty(rec->rb);
                } else if (rec->own && rec->own->inWorld) {
                    rec->own->layerBits = 1u << layer;
                    bt->refreshBroadphaseProxy(rec->own->object.get());
                    bulletChanged = true;
                }
            }
            // A scaleStamp of 0 means never read. The shape is rebuilt only if the scale really
            // differs, so plain movement does not cost a new shape.
            if (rec->scaleStamp == 0 || o.transform().LastChange() > rec->scaleStamp) {
                if (o.transform().lossyScale() != rec->builtScale) GeometryChanged(rec.get());
                rec->scaleStamp = stamp;
            }
        }
    }

    Flush();
    SyncPoses(dt);
    // With 0 as the number of substeps Bullet advances by exactly dt in one go, neither saving up
    // leftover time nor interpolating poses.
    bt->stepSimulation(dt, 0, dt);
    WriteBack();
    GatherContacts();
    stepping = false;
    Dispatch();
}

// Leaves the record without any body. Bullet holds plain pointers, so the object must leave its
// world before it is destroyed.
void PhysicsImpl::Detach(ColliderRec* rec) {
    if (rec->own) {
        if (rec->own->inWorld) bt->removeCollisionObject(rec->own->object.get());
        rec->own.reset();
    } else if (RigidbodyRec* rb = rec->rb) {
        auto& att = rb->attached;
        att.erase(std::remove(att.begin(), att.end(), rec), att.end());
        // attached lists the colliders that belong to the body, parts those its present shape was
        // built from. A collider attached since the last rebuild is in the first list only, and
        // the body can then stay in the world.
        if (std::find(rb->body.parts.begin(), rb->body.parts.end(), rec) != rb->body.parts.end()) {
            // Bullet still points at this shape: take the body out until it is rebuilt.
            if (rb->body.inWorld) bt->removeRigidBody(rb->bt());
            rb->body.inWorld = false;
        }
        rb->rebuild = true;
        MarkDirty(rb);
    }
    rec->body = nullptr;
    rec->rb = nullptr;
}

// Chooses one of three homes: a trigger gets its own body even under a rigidbody, a plain collider
// without a rigidbody gets a static one, and a plain collider with a rigidbody becomes a part of
// it. Own bodies enter Bullet's world later, in AddOwnBody.
void PhysicsImpl::Place(ColliderRec* rec) {
    Collider& c = *rec->collider;
    RigidbodyRec* rb = FindRigidbody(c.gameObject());
    const bool trigger = c.isTrigger();
    rec->stayStamp = 0;  // who hears its stays may change with its rigidbody
    rec->parentSeen = c.gameObject().parent();
    rec->placeDirty = false;
    // Unchanged placement: nothing to do.
    if (rec->body && rec->rb == rb) {
        // One return for each of the three homes. Toggling isTrigger matches none of them and
        // falls through to a new placement.
        if (trigger && rec->own && rec->own->kind == BodyRec::Kind::Trigger) return;
        if (!trigger && rb && !rec->own) return;
        if (!trigger && !rb && rec->own && rec->own->kind == BodyRec::Kind::Static) return;
    }
    // Must run before rec->rb is overwritten, because it uses the old rigidbody to take the
    // collider off its lists.
    Detach(rec);
    rec->rb = rb;
    if (trigger || !rb) {
        auto own = std::make_unique<BodyRec>();
        own->kind = trigger ? BodyRec::Kind::Trigger : BodyRec::Kind::Static;
        own->rb = rb;
        own->parts.push_back(rec);
        own->PartsChanged();
        own->layerBits = 1u << rec->layer;
        own->object = std::make_unique<btCollisionObject>();
        own->object->setUserPointer(own.get());
        // Triggers report overlaps without pushing anything. Under a rigidbody they travel with it
        // and are marked kinematic; all other own bodies are static.
        int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
        flags |= (trigger && rb) ? btCollisionObject::CF_KINEMATIC_OBJECT
                                 : btCollisionObject::CF_STATIC_OBJECT;
        own->object->setCollisionFlags(flags);
        rec->own = std::move(own);
        rec->body = rec->own.get();
        // Makes SyncPoses treat any remembered pose as stale; AddOwnBody records a fresh one.
        rec->poseKnown = false;
    } else {
        rb->attached.push_back(rec);
        rb->rebuild = true;
        MarkDirty(rb);
        rec->body = &rb->body;
    }
}

// Makes the new shape first, takes the body that uses the old one out of the world, and only then
// swaps them. Flush puts the body back.
void PhysicsImpl::BuildShape(ColliderRec* rec) {
    Collider& c = *rec->collider;
    rec->shapeDirty = false;
    rec->builtScale = c.transform().lossyScale();
    ShapeHolder h;
    // A failed build leaves an empty holder. The collider then takes no part in the simulation:
    // AddOwnBody skips it and RebuildRigidbody leaves it out.
    if (!c.BuildShape(h, rec->builtScale)) h = ShapeHolder{};
    if (h.shape) h.shape->setUserPointer(rec);
    if (rec->own) {
        if (rec->own->inWorld) bt->removeCollisionObject(rec->own->object.get());
        rec->own->inWorld = false;
        rec->own->object->setCollisionShape(h.shape.get());
    } else if (RigidbodyRec* rb = rec->rb) {
        if (rb->body.inWorld) bt->removeRigidBody(rb->bt());
        rb->body.inWorld = false;
        rb->rebuild = true;
        MarkDirty(rb);
    }
    // Destroys the old shape while the rest of its holder is still in place. No body in Bullet's
    // world uses it by now.
    rec->shape.shape.reset();
    rec->shape = std::move(h);
}

// Does nothing for a body already in the world or a collider without a shape, so Flush can call it
// freely.
void PhysicsImpl::AddOwnBody(ColliderRec* rec) {
    BodyRec& own = *rec->own;
    if (own.inWorld || !rec->shape.shape) return;
    own.layerBits = 1u << rec->layer;
    own.object->setCollisionShape(rec->shape.shape.get());
    own.object->setWorldTransform(ColliderWorldPose(*rec->collider));
    own.object->setInterpolationWorldTransform(own.object->getWorldTransform());
    const Transform& t = rec->collider->transform();
    // Remembering the pose it was added with lets the next SyncPoses see that nothing moved and
    // leave it asleep.
    rec->lastPos = t.TransformPoint(rec->collider->center());
    rec->lastRot = t.rotation();
    rec->poseKnown = true;
    rec->poseStamp = world.transformStamp();
    // Static bodies are filtered against each other, so the many pairs of touching scenery never
    // reach the broadphase's pair list.
    if (own.kind == BodyRec::Kind::Static)
        bt->addCollisionObject(own.object.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    else
        bt->addCollisionObject(own.object.get());
    // Static and trigger bodies sleep while they stay put, so that Bullet
    // skips them against sleeping bodies (their contacts are kept as they were).
    own.object->forceActivationState(ISLAND_SLEEPING);
    own.inWorld = true;
}

namespace {
// A record may be marked several times between flushes; it is handled once.
void SortIds(std::vector<std::uint64_t>& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}
}  // namespace

// The passes depend on each other: placing decides which body a collider belongs to, shapes are
// then built for it, rigidbodies are assembled from finished shapes, and own bodies are added
// last.
void PhysicsImpl::Flush() {
    if (!structureDirty) return;
    structureDirty = false;
    bulletChanged = true;
    // The marked records only, in id order (the order a walk of all gives).
    std::vector<std::uint64_t> ids;
    // Taken by swap, so marks made during the passes go into a fresh list and do not disturb this
    // one.
    ids.swap(dirtyColliders);
    SortIds(ids);
    std::vector<ColliderRec*> marked;
    // Ids of records removed since they were marked find nothing and drop out.
    for (auto id : ids)
        if (ColliderRec* rec = colliders.Find(id)) marked.push_back(rec);
    for (ColliderRec* rec : marked)
        if (rec->placeDirty) Place(rec);
    for (ColliderRec* rec : marked)
        if (rec->shapeDirty) BuildShape(rec);
    ids.clear();
    // Read only now, so that it includes the rigidbodies marked by Place and BuildShape above.
    ids.swap(dirtyBodies);
    SortIds(ids);
    for (auto id : ids)
        if (RigidbodyRec* rec = bodies.Find(id); rec && (rec->rebuild || !rec->body.inWorld))
            RebuildRigidbody(rec);
    for (ColliderRec* rec : marked)
        if (rec->own && !rec->own->inWorld) AddOwnBody(rec);
    // What the passes marked again was done by them.
    dirtyColliders.clear();
    dirtyBodies.clear();
    structureDirty = false;
    if (matrixDirty) {
        matrixDirty = false;
        // The exchange empties the set of changed layers, so the next change starts from none.
        RefreshProxiesOn(std::exchange(matrixLayers, 0u));
    }
}

// Refreshing gives an object a new broadphase proxy and drops its old pairs, so the collision
// filter is asked again for each of them.
void PhysicsImpl::RefreshAllProxies() {
    bulletChanged = true;
    auto& objs = bt->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) bt->refreshBroadphaseProxy(objs[i]);
}

void PhysicsImpl::RefreshProxiesOn(std::uint32_t layers) {
    bulletChanged = true;
    // Pairs of two bodies on other layers do not depend on those rows.
    auto& objs = bt->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) {
        const BodyRec* b = BodyOf(objs[i]);
        // Objects without a record are refreshed as well, since their layers are not known here.
        if (!b || (b->layerBits & layers)) bt->refreshBroadphaseProxy(objs[i]);
    }
}

// Assembles shape, mass, flags and limits with the body out of the world. Bullet chooses the
// collision group and applies gravity when a body is added, so these must be settled before
// addRigidBody.
void PhysicsImpl::RebuildRigidbody(RigidbodyRec* rec) {
    btRigidBody* body = rec->bt();
    if (rec->body.inWorld) bt->removeRigidBody(body);
    rec->body.inWorld = false;
    rec->rebuild = false;
    const Rigidbody& c = *rec->rb;
    const Object& o = c.gameObject();

    std::vector<ColliderRec*> ready;
    for (auto* part : rec->attached)
        if (part->shape.shape && !part->shapeDirty) ready.push_back(part);
    // Sorted by id, so the order of the child shapes does not depend on when each collider was
    // attached.
    std::sort(ready.begin(), ready.end(), [](auto* x, auto* y) { return x->id < y->id; });

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    // A single collider centred on the body's own object needs no offset and is used as it is. One
    // with its centre at (0, 1, 0) needs a compound with one child, and so does a collider on a
    // child object.
    const bool direct = ready.size() == 1 && &ready[0]->collider->gameObject() == &o &&
                        ready[0]->collider->center() == glm::vec3(0);
    if (direct) {
        ready[0]->local.setIdentity();
        shape = ready[0]->shape.shape.get();
    } else {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(ready.size()));
        for (auto* part : ready) {
            part->local = RelativePose(o, *part->collider);
            compound->addChildShape(part->local, part->shape.shape.get());
        }
        shape = compound.get();
    }
    // The body is pointed at the new shape before the next line destroys the old compound. Without
    // any ready part it gets an empty compound.
    body->setCollisionShape(shape);
    rec->body.compound = std::move(compound);
    // Same order as the compound's children: SyncPoses uses an index into parts as the child
    // index.
    rec->body.parts = ready;
    rec->body.PartsChanged();
    rec->body.layerBits = 0;
    float inner = 0;
    for (auto* part : ready) {
        rec->body.layerBits |= 1u << part->layer;
        inner = inner == 0 ? part->shape.innerRadius : std::min(inner, part->shape.innerRadius);
    }

    // Clears only the two kinds of immobility, keeping all other flags.
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (c.isKinematic()) {
        // A mass of 0 makes Bullet mark the body static, so the kinematic flag has to be set after
        // it.
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rec->body.dynamic = false;
    } else {
        // Bullet reads a mass of 0 as immovable, so a dynamic body keeps a small one.
        const float mass = std::max(c.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to compute inertia from, so a value proportional to the
        // mass stands in and the body can still turn.
        if (ready.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            shape->calculateLocalInertia(mass, inertia);
        body->setMassProps(mass, inertia);
        body->setCollisionFlags(flags);
        rec->body.dynamic = true;
    }
    body->updateInertiaTensor();
    const int cons = c.constraints();
    // A factor of 0 cancels all motion along that axis, 1 leaves it alone; the angular factor
    // below works alike.
    body->setLinearFactor(btVector3((cons & kFreezePositionX) ? 0 : 1,
                                    (cons & kFreezePositionY) ? 0 : 1,
                                    (cons & kFreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3((cons & kFreezeRotationX) ? 0 : 1,
                                     (cons & kFreezeRotationY) ? 0 : 1,
                                     (cons & kFreezeRotationZ) ? 0 : 1));
    body->setDamping(0, 0);  // drag is applied each step (see SyncPoses)
    if (c.useGravity()) {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    } else {
        // Without the flag, addRigidBody would give the body the world's gravity again.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    // Fast small bodies sweep their motion instead of stepping through walls.
    if (rec->body.dynamic && inner > 0) {
        // Sweeping starts once a step moves the body further than its smallest inner radius. With
        // 0.2 that means over 0.2 per step, swept by a sphere of radius 0.1.
        body->setCcdMotionThreshold(inner);
        body->setCcdSweptSphereRadius(inner * 0.5f);
    } else {
        body->setCcdMotionThreshold(0);
    }
    bt->addRigidBody(body);
    // A kinematic body must not fall asleep, or Bullet would stop following the moves it is given.
    if (c.isKinematic())
        body->forceActivationState(DISABLE_DEACTIVATION);
    else
        body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
    rec->body.inWorld = true;
}

// Sends scene poses to Bullet, for rigidbodies first and then for colliders with their own body.
// Runs after Flush, whose parts and compounds it relies on.
void PhysicsImpl::SyncPoses(float dt) {
    // A transform is read again only when it (or a parent) changed since it was last read.
    const std::uint64_t stamp = world.transformStamp();
    // A stamp of 0 means the transform was never read and so cannot count as unchanged.
    auto unchangedSince = [](const Transform& t, std::uint64_t read) {
        return read != 0 && t.LastChange() <= read;
    };
    // No transform changed since the last pass, which read every body.
    const bool noneMoved = stamp != 0 && stamp == posesSeen;
    posesSeen = stamp;
    for (auto& rec : bodies) {
        btRigidBody* b = rec->bt();
        const bool same = rec->poseKnown && rec->poseStamp != 0 &&
                          (noneMoved || unchangedSince(rec->rb->transform(), rec->poseStamp));
        const bool move = rec->movePos || rec->moveRot;
        // Kinematic bodies are left out because their velocity must be worked out each time, and
        // compounds because a child object may have moved on its own.
        if (same && !move && rec->body.dynamic && !rec->body.compound) {
            // Where it was, with no move asked: only the step's own work.
            if (dt > 0 && b->isActive()) ApplyDrag(*rec, b, dt);
            rec->preVelocity = ToGlm(b->getLinearVelocity());
            rec->poseStamp = stamp;
            if (rec->body.inWorld) NoteAwake(rec->body);
            continue;
        }
        const Object& o = rec->rb->gameObject();
        const Transform& t = o.transform();
        const glm::vec3 p = same ? rec->lastPos : WorldPosition(t);
        const glm::quat q = same ? rec->lastRot : t.rotation();
        const bool moved = !rec->poseKnown || p != rec->lastPos || q != rec->lastRot;
        // Whichever half of the pose was not asked for keeps its present value: a position move
        // alone leaves the rotation.
        auto target = [&] {
            return ToBt(rec->movePos ? rec->targetPos : p, rec->moveRot ? rec->targetRot : q);
        };
        if (rec->body.dynamic) {
            if (move || moved) Teleport(b, target());
            // A dynamic body's request is used up here. A kinematic one keeps its flags until
            // WriteBack has copied the target to the transform.
            if (move) rec->movePos = rec->moveRot = false;
            if (dt > 0 && b->isActive()) ApplyDrag(*rec, b, dt);
            rec->preVelocity = ToGlm(b->getLinearVelocity());
        } else {
            // Kinematic: a move lets Bullet derive the velocity; a changed transform teleports.
            if (move && dt > 0) {
                // Only the world transform is set; the interpolation transform still holds the old
                // pose, and the difference is the velocity. Moving 0.1 in 0.02 s gives 5 per
                // second.
                const btTransform to = target();
                b->setWorldTransform(to);
                rec->preVelocity = (ToGlm(to.getOrigin()) -
                                    ToGlm(b->getInterpolationWorldTransform().getOrigin())) /
                                   dt;
            } else if (move || moved) {
                // Without elapsed time no velocity can be derived, so a requested move is a jump
                // here too.
                Teleport(b, target());
                rec->preVelocity = glm::vec3(0);
            } else {
                rec->preVelocity = glm::vec3(0);
            }
        }
        rec->lastPos = p;
        rec->lastRot = q;
        rec->poseKnown = true;
        rec->poseStamp = stamp;
        // Parts on child objects follow those objects.
        if (btCompoundShape* compound = rec->body.compound.get()) {
            bool changed = false;
            for (int i = 0; i < static_cast<int>(rec->body.parts.size()); ++i) {
                ColliderRec* part = rec->body.parts[i];
                // Parts on the body's own object move with it, so their offset needs no new look.
                if (&part->collider->gameObject() == &o) continue;
                if (unchangedSince(part->collider->transform(), part->poseStamp)) continue;
                part->poseStamp = stamp;
                btTransform rel = RelativePose(o, *part->collider);
                // The whole group may have moved together, leaving the offset as it was.
                if (SameTransform(rel, part->local)) continue;
                part->local = rel;
                // Passing false puts off the bounding box, which is recalculated once after the
                // loop and not for each child.
                compound->updateChildTransform(i, rel, false);
                changed = true;
            }
            if (changed) {
                compound->recalculateLocalAabb();
                if (rec->body.inWorld) bt->updateSingleAabb(b);
            }
        }
        if (rec->body.inWorld) NoteAwake(rec->body);
    }
    // Static and trigger colliders follow their objects.
    for (auto& rec : colliders) {
        if (!rec->own || !rec->own->inWorld) continue;
        const Transform& t = rec->collider->transform();
        btCollisionObject* obj = rec->own->object.get();
        bool still = rec->poseKnown && unchangedSince(t, rec->poseStamp);
        glm::vec3 p = rec->lastPos;
        glm::quat q = rec->lastRot;
        if (!still) {
            p = t.TransformPoint(rec->collider->center());
            q = t.rotation();
            // The transform may have changed in ways that leave this pose alone, so the values
            // decide. The new stamp saves reading it again.
            still = rec->poseKnown && p == rec->lastPos && q == rec->lastRot;
            rec->poseStamp = stamp;
        }
        if (still) {
            // A body that moved in the last step was left awake; now that it rests it goes back to
            // sleep.
            if (obj->getActivationState() != ISLAND_SLEEPING)
                obj->forceActivationState(ISLAND_SLEEPING);
            continue;
        }
        rec->lastPos = p;
        rec->lastRot = q;
        rec->poseKnown = true;
        // Awake for the step it moved in: it meets sleeping bodies too.
        obj->forceActivationState(ACTIVE_TAG);
        obj->setWorldTransform(ToBt(p, q));
        obj->setInterpolationWorldTransform(obj->getWorldTransform());
        bt->updateSingleAabb(obj);
        NoteAwake(*rec->own);
    }
}

void PhysicsImpl::WriteBack() {
    for (auto& rec : bodies) {
        btRigidBody* b = rec->bt();
        if (!rec->body.inWorld) continue;
        Transform& t = rec->rb->gameObject().transform();
        if (rec->body.dynamic) {
            // Sleeping bodies have not moved. Not writing them keeps their transforms unchanged,
            // which is what lets the stamp checks skip work.
            if (!b->isActive()) continue;
            const btTransform& w = b->getWorldTransform();
            t.setPositionAndRotation(ToGlm(w.getOrigin()), ToGlm(w.getRotation()));
        } else if (rec->movePos || rec->moveRot) {
            // The transform of a kinematic body takes on the requested target only now, after the
            // step, and this ends the request.
            t.setPositionAndRotation(rec->movePos ? rec->targetPos : t.position(),
                                     rec->moveRot ? rec->targetRot : t.rotation());
            rec->movePos = rec->moveRot = false;
        } else {
            continue;
        }
        // Read back from the transform, not from Bullet, because setting a child object's world
        // pose goes through its parent and may round. SyncPoses compares exactly, and a tiny
        // difference would look like a move made by the scene.
        rec->lastPos = WorldPosition(t);
        rec->lastRot = t.rotation();
        // Taken after the write, so this change counts as already read.
        rec->poseStamp = world.transformStamp();
    }
}

}  // namespace eng::detail
