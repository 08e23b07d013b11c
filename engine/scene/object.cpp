/*
 * Carries out the edits to the scene tree: attaching components, switching objects on and off, and
 * moving them between parents. An object's effective active state combines its own flag with its
 * parent's and is pushed down the subtree on a change. The World hears of an activation or
 * deactivation only for an object in the scene whose effective state flipped. These edits also
 * raise stamp counters on the World.
 */
#include "scene/object.h"

#include <algorithm>

#include "scene/world.h"

namespace eng {

Object::Object(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::Attach(std::shared_ptr<Component> c) {
    ++world_->usableStamp_;
    c->object_ = this;
    c->order_ = c->executionOrder();
    c->seq_ = world_->nextSeq_++;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (inScene_) world_->Register(raw);
}

void Object::setLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    ++world_->structureStamp_;
}

void Object::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& ch : children_) ch->UpdateActiveInHierarchy(activeInHierarchy_);
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    ++world_->usableStamp_;
    bool before = activeInHierarchy_;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    // Under an inactive parent the object's own flag changes but its effective state does not, so
    // the World has nothing to do.
    if (!inScene_ || before == activeInHierarchy_) return;
    if (activeInHierarchy_)
        world_->OnObjectActivated(this);
    else
        world_->OnObjectDeactivated(this);
}

bool Object::IsChildOf(const Object& ancestor) const {
    // The walk starts at this object, so it counts as its own child; SetParent relies on that to
    // refuse an object as its own parent.
    for (const Object* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    ++world_->usableStamp_;
    ++world_->structureStamp_;
    glm::vec3 wp{0}, ws{1};
    glm::quat wr{1, 0, 0, 0};
    if (worldPositionStays) {
        wp = transform_.position();
        wr = transform_.rotation();
        ws = transform_.lossyScale();
    }

    std::shared_ptr<Object> self;
    auto take = [&](std::vector<std::shared_ptr<Object>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
        if (it != v.end()) {
            // Copied before the erase, since the list may hold the last owning reference and the
            // object would be destroyed in the middle of its own move.
            self = *it;
            v.erase(it);
        }
    };
    if (parent_)
        take(parent_->children_);
    else
        take(world_->roots_);
    if (!self) self = std::static_pointer_cast<Object>(shared_from_this());

    bool before = activeInHierarchy_;
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(self);
    else if (inScene_)
        world_->roots_.push_back(self);

    // The new parent is already linked here, because the world setters convert through it.
    if (worldPositionStays) {
        transform_.setPosition(wp);
        transform_.setRotation(wr);
        glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1);
        // Local scale is the wanted world scale over the parent's: 2 under a parent of 4 gives
        // 0.5. The floor of 1e-6 keeps a zero parent scale from dividing by zero.
        transform_.setLocalScale(ws / glm::max(ps, glm::vec3(1e-6f)));
    } else {
        transform_.MarkDirty();
    }
    UpdateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
    if (!inScene_ || before == activeInHierarchy_) return;
    if (activeInHierarchy_)
        world_->OnObjectActivated(this);
    else
        world_->OnObjectDeactivated(this);
}

Object* Object::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Object*>(this);
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_)
        if (c->name_ == head) {
            if (slash == std::string_view::npos) return c.get();
            // Siblings may share a name: for "a/b", when the first "a" has no "b", the search goes
            // on to the next "a".
            if (Object* r = c->Find(path.substr(slash + 1))) return r;
        }
    return nullptr;
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

}  // namespace eng
