/*
 * Runs the virtual cameras once per frame: it updates their poses, steps each enabled brain with
 * the top camera, then marks which cameras are live. Components register and unregister themselves
 * through Add and Remove. The lists hold Refs, so destroyed entries read as null and are dropped
 * on the next Remove or Run.
 */
#include "camera/camera_system.h"

#include <algorithm>

#include "camera/camera.h"
#include "camera/camera_brain.h"
#include "camera/virtual_camera.h"
#include "platform/input.h"
#include "scene/object.h"

namespace eng {

namespace {

template <class T>
bool Usable(const Ref<T>& r) {
    T* p = r.get();
    return p && p->isActiveAndEnabled();
}

}  // namespace

// Repeated calls return the same service, so it is registered as a system only once per world.
CameraSystem& CameraSystem::Install(World& world) {
    if (auto* s = world.Get<CameraSystem>()) return *s;
    auto& s = world.Add<CameraSystem>(std::make_shared<CameraSystem>());
    world.AddSystem(SystemKind::Cameras, &s);
    return s;
}

void CameraSystem::Add(VirtualCamera* vcam) {
    if (!vcam) return;
    // Adding a camera again renews its number, which puts it ahead of equals in Top(), without
    // listing it twice.
    vcam->activation_ = NextActivation();
    if (std::none_of(vcams_.begin(), vcams_.end(), [&](const auto& r) { return r.get() == vcam; }))
        vcams_.push_back(RefOf(vcam));
}

void CameraSystem::Remove(VirtualCamera* vcam) {
    std::erase_if(vcams_, [&](const auto& r) { return !r || r.get() == vcam; });
}

void CameraSystem::Add(CameraBrain* brain) {
    if (!brain) return;
    if (std::none_of(brains_.begin(), brains_.end(),
                     [&](const auto& r) { return r.get() == brain; }))
        brains_.push_back(RefOf(brain));
}

void CameraSystem::Remove(CameraBrain* brain) {
    std::erase_if(brains_, [&](const auto& r) { return !r || r.get() == brain; });
}

// Of priorities 10, 20 and 20, the later activated of the two 20s wins.
VirtualCamera* CameraSystem::Top() const {
    VirtualCamera* best = nullptr;
    for (auto& r : vcams_) {
        if (!Usable(r)) continue;
        VirtualCamera* v = r.get();
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

std::vector<VirtualCamera*> CameraSystem::cameras() const {
    std::vector<VirtualCamera*> out;
    for (auto& r : vcams_)
        if (Usable(r)) out.push_back(r.get());
    return out;
}

void CameraSystem::Run(Stage, World& world) {
    std::erase_if(vcams_, [](const auto& r) { return !r; });
    std::erase_if(brains_, [](const auto& r) { return !r; });
    // Snapshots: activation callbacks may switch cameras on and off.
    std::vector<Ref<CameraBrain>> brains;
    for (auto& b : brains_)
        if (Usable(b)) brains.push_back(b);
    // Without a usable brain, poses are not updated at all.
    if (brains.empty()) return;

    // Poses are worked out once a frame, with the first brain's clock and screen.
    CameraBrain& lead = *brains.front().get();
    const Time& time = world.time();
    const float dt = lead.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    float aspect = 0;
    if (auto* cam = lead.gameObject().GetComponentInChildren<Camera>())
        aspect = cam->aspect();
    else if (auto* in = world.Get<Input>(); in && in->screenHeight > 0)
        aspect = float(in->screenWidth) / float(in->screenHeight);
    // Covers a missing screen as well as a camera that reports no width.
    if (aspect <= 0) aspect = 16.f / 9.f;

    std::vector<Ref<VirtualCamera>> vcams = vcams_;
    for (auto& r : vcams)
        if (Usable(r)) r->UpdateState(dt, aspect);

    // Top() is asked again for each brain, so a camera switched by one brain's listeners already
    // counts for the next. Each brain blends on its own clock, even though the poses used the
    // first one's.
    for (auto& b : brains)
        if (Usable(b)) b->Step(b->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime, Top());

    // All flags are cleared before any is set; doing both per brain would let one brain clear a
    // camera that another still shows. During a blend both source and target are live.
    for (auto& r : vcams_)
        if (VirtualCamera* v = r.get()) v->SetLive(false);
    for (auto& b : brains) {
        CameraBrain* brain = b.get();
        if (!brain) continue;
        if (VirtualCamera* v = brain->activeVirtualCamera()) v->SetLive(true);
        if (VirtualCamera* v = brain->blendingFrom()) v->SetLive(true);
    }
}

}  // namespace eng
