// Contacts and trigger overlaps after a step: which collider pairs touch, the
// enter/stay/exit against the last step, and delivery to the components.
#include <algorithm>

#include "physics/physics_internal.h"

namespace eng::detail {
namespace {

// Solid contacts count while the surfaces are this close (Bullet keeps points
// a little apart, and a resting body hovers around zero).
constexpr float kContactOffset = 0.01f;

// Destroy marks every component of the subtree, so this also skips objects on their way out.
bool Usable(const Component& c) {
    return c.isActiveAndEnabled() && !c.destroying();
}

// Calls `fn` on each usable component of `o` while `live()` holds; components
// added meanwhile are reached too.
template <class Live, class Fn>
void CallOn(Object* o, Live& live, Fn&& fn) {
    // live() first: after a removal `o` may be gone.
    if (!o || !live() || !o->activeInHierarchy()) return;
    for (size_t i = 0; live() && i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c && Usable(*c)) fn(*c);
    }
}

// The objects that hear about one side: the collider's, then its rigidbody's.
struct Side {
    Collider* collider = nullptr;
    Object* object = nullptr;
    Object* bodyObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    glm::vec3 velocity{0};
};

Side SideOf(const ColliderRec& rec) {
    Side s;
    s.collider = rec.collider;
    s.object = &s.collider->gameObject();
    if (rec.rb && rec.rb->ref) {
        s.rigidbody = rec.rb->rb;
        s.velocity = rec.rb->preVelocity;
        Object* bo = &s.rigidbody->gameObject();
        if (bo != s.object) s.bodyObject = bo;
    }
    return s;
}

}  // namespace

PairState* PhysicsImpl::FindPair(const PairKey& key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const PairState& p, const PairKey& k) { return p.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsImpl::AddContact(const btManifoldPoint& pt, bool swap, float distance) {
    const glm::vec3 nB = ToGlm(pt.m_normalWorldOnB);  // from body 1 towards body 0
    rawContacts.push_back(
        {(ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f,
         swap ? -nB : nB, distance, pt.getAppliedImpulse()});
}

PairState* PhysicsImpl::FindPair(const PairKey& key, std::uint32_t slot) {
    if (slot < pairs.size() && pairs[slot].key == key) return &pairs[slot];
    return FindPair(key);
}

void PhysicsImpl::FindStays(ColliderRec& rec) {
    // Found again only when a component may have become usable since: one
    // that stops listening only costs a stay nobody hears until then.
    rec.stayStamp = world.usableStamp();
    rec.stayBits = 0;
    Object* own = &rec.collider->gameObject();
    Object* body = rec.rb && rec.rb->ref ? &rec.rb->rb->gameObject() : nullptr;
    constexpr std::uint8_t kStays = Component::kTriggerStay | Component::kCollisionStay;
    for (Object* o : {own, body == own ? nullptr : body}) {
        if (!o || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            // The bit first: it is clear on nearly every component after its first stay.
            const std::uint8_t h = c ? c->hooks() & kStays : 0;
            if (!h || !Usable(*c)) continue;
            if (h & Component::kTriggerStay) rec.stayBits |= 1;
            if (h & Component::kCollisionStay) rec.stayBits |= 2;
        }
    }
}

bool PhysicsImpl::TouchNeeded(const PairKey& key, ColliderRec* a, ColliderRec* b, bool trigger) {
    const std::int64_t slot = pairIndex.Find(key);
    PairState* p = slot < 0 ? nullptr : &pairs[size_t(slot)];
    if (!p || p->trigger != trigger) {  // an enter (after an exit, for a new kind)
        walkFoundNew = true;
        return true;
    }
    p->seen = walkStamp;
    return HearsStays(*a, trigger) || HearsStays(*b, trigger);
}

void PhysicsImpl::GatherContacts() {
    // One touch per run of points of one collider pair in one manifold (a
    // compound body's children may share a manifold or have their own).
    // Pairs that touched last step and still do cost a lookup; only enters
    // and the stays someone hears keep their points and make events.
    ++walkStamp;
    walkFoundNew = false;
    // With nothing added, removed or refiltered since the last walk, a
    // manifold of two bodies Bullet left asleep holds what it held then
    // (Bullet makes and updates manifolds only for pairs with a body awake).
    const bool sleepersStand = !bulletChanged;
    bulletChanged = false;
    const bool allAsleep = awakeNoted == 0;
    awakeNoted = 0;
    contacts.clear();
    events.clear();
    // Everything slept through the step and nobody's hearing changed: this
    // walk would find just what the last, quiet one found.
    if (sleepersStand && allAsleep && quietAt != 0 && quietAt == world.usableStamp()) return;
    quietAt = 0;
    if (pairIndexStale) {
        pairIndex.Build(pairs);
        pairIndexStale = false;
    }
    touches.clear();
    rawContacts.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        BodyRec* b0 = BodyOf(m->getBody0());
        BodyRec* b1 = BodyOf(m->getBody1());
        if (!b0 || !b1) continue;
        const bool trigger =
            b0->kind == BodyRec::Kind::Trigger || b1->kind == BodyRec::Kind::Trigger;
        // Without compounds every point is between the same two colliders.
        if (!b0->compound && !b1->compound) {
            ColliderRec* c0 = b0->solo;
            ColliderRec* c1 = b1->solo;
            if (!c0 || !c1 || c0 == c1) continue;
            if (sleepersStand && Dormant(*b0) && Dormant(*b1) && !HearsStays(*c0, trigger) &&
                !HearsStays(*c1, trigger))
                continue;  // as it was: marked seen below
            const bool swap = b0->soloId > b1->soloId;
            const PairKey key =
                swap ? PairKey{b1->soloId, b0->soloId} : PairKey{b0->soloId, b1->soloId};
            Touch* touch = nullptr;
            for (int j = 0; j < np; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                const float d = pt.getDistance();
                if (trigger ? d >= 0 : d > kContactOffset) continue;
                if (!touch) {
                    ColliderRec* a = swap ? c1 : c0;
                    ColliderRec* b = swap ? c0 : c1;
                    if (!TouchNeeded(key, a, b, trigger)) break;
                    touch = &touches.emplace_back(Touch{
                        key, a, b, trigger, static_cast<std::uint32_t>(rawContacts.size()), 0});
                }
                if (trigger) break;  // it touches; triggers keep no points
                AddContact(pt, swap, d);
                ++touch->count;
            }
            continue;
        }
        size_t current = SIZE_MAX;
        PairKey skipped{0, 0};  // the run of a known pair nobody hears
        for (int j = 0; j < np; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            const float d = pt.getDistance();
            if (trigger ? d >= 0 : d > kContactOffset) continue;
            ColliderRec* c0 = b0->PartAt(pt.m_index0);
            ColliderRec* c1 = b1->PartAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c0->id > c1->id;
            const PairKey key = swap ? PairKey{c1->id, c0->id} : PairKey{c0->id, c1->id};
            if (key == skipped) continue;
            if (current == SIZE_MAX || touches[current].key != key) {
                ColliderRec* a = swap ? c1 : c0;
                ColliderRec* b = swap ? c0 : c1;
                if (!TouchNeeded(key, a, b, trigger)) {
                    skipped = key;
                    current = SIZE_MAX;
                    continue;
                }
                skipped = PairKey{0, 0};
                current = touches.size();
                touches.push_back(
                    {key, a, b, trigger, static_cast<std::uint32_t>(rawContacts.size()), 0});
            }
            if (trigger) continue;
            AddContact(pt, swap, d);
            ++touches[current].count;
        }
    }
    touchOrder.clear();
    for (std::uint32_t t = 0; t < touches.size(); ++t) touchOrder.push_back({touches[t].key, t});
    std::sort(touchOrder.begin(), touchOrder.end(), [](const TouchOrder& x, const TouchOrder& y) {
        return x.key != y.key ? x.key < y.key : x.touch < y.touch;
    });

    size_t known = 0;  // pairs of last step touching still
    for (PairState& p : pairs) {
        // Still touching: the walk passed over its manifold (or heard its stays).
        if (p.seen != walkStamp && sleepersStand && OneManifold(*p.a->body, *p.b->body) &&
            Dormant(*p.a->body) && Dormant(*p.b->body))
            p.seen = walkStamp;
        known += p.seen == walkStamp;
    }
    // Nothing began or ended: the pairs stand as they are, and the heard
    // stays (all of known pairs of the same kind) go out in pair order.
    const bool changes = walkFoundNew || known != pairs.size();

    // Merge last step's pairs with this step's needed touches: enter, stay or
    // exit, in pair order; pairs seen but not needed stay silently.
    nextPairs.clear();
    size_t i = 0, g = 0;
    const size_t nt = touchOrder.size();
    if (!changes && nt == 0) {  // every pair stands and nobody hears it
        quietAt = world.usableStamp();
        return;
    }
    while (i < pairs.size() || g < nt) {
        if (g == nt || (i < pairs.size() && pairs[i].key < touchOrder[g].key)) {
            const PairState& old = pairs[i++];
            if (old.seen == walkStamp) {
                if (changes) nextPairs.push_back(old);
            } else if (old.entered) {
                events.push_back({Phase::Exit, old.key, old.a, old.b, old.trigger});
            }
            continue;
        }
        const Touch& head = touches[touchOrder[g].touch];
        const std::uint32_t first = static_cast<std::uint32_t>(contacts.size());
        for (; g < nt && touchOrder[g].key == head.key; ++g) {
            const Touch& t = touches[touchOrder[g].touch];
            contacts.insert(contacts.end(), rawContacts.begin() + t.first,
                            rawContacts.begin() + t.first + t.count);
        }
        const std::uint32_t count = static_cast<std::uint32_t>(contacts.size()) - first;
        if (i < pairs.size() && pairs[i].key == head.key) {
            const PairState& old = pairs[i];
            const std::uint32_t slot = static_cast<std::uint32_t>(changes ? nextPairs.size() : i);
            ++i;
            if (old.trigger == head.trigger) {
                events.push_back({Phase::Stay, head.key, head.a, head.b, head.trigger, first, count,
                                  false, slot});
                if (changes) nextPairs.push_back(old);
                continue;
            }
            // It turned from trigger to solid or back: the old kind ends.
            if (old.entered) events.push_back({Phase::Exit, old.key, old.a, old.b, old.trigger});
        }
        events.push_back({Phase::Enter, head.key, head.a, head.b, head.trigger, first, count, false,
                          static_cast<std::uint32_t>(nextPairs.size())});
        nextPairs.push_back({head.key, head.a, head.b, head.trigger, false, walkStamp});
    }
    if (changes) {
        pairs.swap(nextPairs);
        pairIndexStale = true;
    }
}

void PhysicsImpl::Dispatch() {
    ++dispatchDepth;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].done) continue;
        events[i].done = true;
        const PairEvent ev = events[i];
        if (ev.phase != Phase::Exit) {
            PairState* p = FindPair(ev.key, ev.slot);
            if (!p || p->trigger != ev.trigger) continue;
            if (ev.phase == Phase::Stay && !p->entered) continue;
            p->entered = true;
        }
        Deliver(ev);
    }
    events.clear();
    --dispatchDepth;
    FreeDead();
}

void PhysicsImpl::Deliver(const PairEvent& ev) {
    // While a pair touches, both colliders are in the world and so alive. An
    // exit may outlive one of them: hold both (and their objects) for it.
    std::shared_ptr<Collider> holdA, holdB;
    std::shared_ptr<Object> holdObjects[2];
    if (ev.phase == Phase::Exit) {
        holdA = ev.a->ref.lock();
        holdB = ev.b->ref.lock();
        if (!holdA || !holdB) return;
        holdObjects[0] = RefOf(&holdA->gameObject()).lock();
        holdObjects[1] = RefOf(&holdB->gameObject()).lock();
        if (!holdObjects[0] || !holdObjects[1]) return;
    }
    Side a = SideOf(*ev.a);
    Side b = SideOf(*ev.b);
    // A callback may remove either collider (its exits then fire at once): an
    // enter or stay stops there, so that nothing hears of the pair after its exit.
    std::uint64_t seen = removals;
    bool ended = false;
    auto live = [&] {
        if (ended || removals == seen || ev.phase == Phase::Exit) return !ended;
        seen = removals;
        ended = FindPair(ev.key, ev.slot) == nullptr;
        return !ended;
    };

    // A component that turns out not to listen for stays clears its bit: its
    // sides' cached stay bits are found again.
    bool stayBitCleared = false;
    auto stay = [&](Component& c, auto&& call) {
        const std::uint8_t before = c.hooks();
        call();
        stayBitCleared |= c.hooks() != before;
    };
    auto forget = [&] {
        if (stayBitCleared) ev.a->stayStamp = ev.b->stayStamp = 0;
    };

    if (ev.trigger) {
        auto send = [&](Side& self, Side& other) {
            Collider& oc = *other.collider;
            auto call = [&](Component& c) {
                switch (ev.phase) {
                    case Phase::Enter:
                        c.OnTriggerEnter(oc);
                        break;
                    case Phase::Stay:
                        stay(c, [&] { c.OnTriggerStay(oc); });
                        break;
                    case Phase::Exit:
                        c.OnTriggerExit(oc);
                        break;
                }
            };
            CallOn(self.object, live, call);
            CallOn(self.bodyObject, live, call);
        };
        send(a, b);
        send(b, a);
        forget();
        return;
    }

    if (static_cast<int>(scratch.size()) < dispatchDepth) scratch.resize(dispatchDepth);
    auto& slot = scratch[dispatchDepth - 1];
    if (!slot) slot = std::make_unique<Collision>();
    Collision& col = *slot;
    auto send = [&](Side& self, Side& other, float sign) {
        col.collider = other.collider;
        col.rigidbody = other.rigidbody;
        col.gameObject = other.object;
        col.thisCollider = self.collider;
        col.relativeVelocity = other.velocity - self.velocity;
        col.impulse = glm::vec3(0);
        col.contacts.resize(ev.count);
        for (std::uint32_t i = 0; i < ev.count; ++i) {
            const ContactRec& k = contacts[ev.first + i];
            col.contacts[i] = {k.point,   k.normal * sign, k.separation,
                               k.impulse, self.collider,   other.collider};
            col.impulse += k.normal * (sign * k.impulse);
        }
        auto call = [&](Component& c) {
            switch (ev.phase) {
                case Phase::Enter:
                    c.OnCollisionEnter(col);
                    break;
                case Phase::Stay:
                    stay(c, [&] { c.OnCollisionStay(col); });
                    break;
                case Phase::Exit:
                    c.OnCollisionExit(col);
                    break;
            }
        };
        CallOn(self.object, live, call);
        CallOn(self.bodyObject, live, call);
    };
    send(a, b, 1.f);
    send(b, a, -1.f);
    forget();
}

}  // namespace eng::detail
