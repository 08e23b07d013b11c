/*
 * Flattens the canvases into one list of graphics, ordered back to front, and uses it both to draw
 * and to hit test, so what is seen on top is what gets hit first. Canvases are held as Refs that
 * read null once their canvas is gone. A press lives in presses_ under its pointer id, from
 * BeginPress through Move to EndPress. The object chosen at press time receives the whole
 * sequence, wherever the pointer goes. Handlers may change the scene or the presses while events
 * are sent, so state is stored, copied or looked up again around each Send.
 */
#include "ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/input.h"
#include "resources/resources.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/graphic.h"
#include "ui/image.h"
#include "ui/joystick.h"
#include "ui/pointer_events.h"
#include "ui/slider.h"
#include "ui/swipe_area.h"
#include "ui/text.h"

namespace eng {

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<RectTransform>();
    types.Register<Canvas>();
    types.Register<CanvasGroup>();
    types.Register<Image>();
    types.Register<Text>();
    types.Register<Button>();
    types.Register<Slider>();
    types.Register<SwipeArea>();
    types.Register<Joystick>();
}

UiSystem::UiSystem(World& world)
    : world_(world),
      sprites_(textures_, world.log(), world.resources().contentDir()),
      fonts_(textures_, world.log()) {
    drawList_ = world.Get<DrawList2D>();
    if (!drawList_) drawList_ = &world.Add<DrawList2D>(std::make_shared<DrawList2D>());
    // Canvases that woke before the service existed.
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled()) RegisterCanvas(*c);
}

UiSystem::~UiSystem() {
    // The world was given a raw pointer to this system, so it has to be taken back before the
    // object goes.
    world_.RemoveSystem(this);
}

UiSystem& UiSystem::Install(World& world) {
    // A repeated call returns the existing service and registers nothing again.
    if (UiSystem* ui = world.Get<UiSystem>()) return *ui;
    RegisterUiTypes(world.types());
    UiSystem& ui = world.Add<UiSystem>(std::make_shared<UiSystem>(world));
    world.AddSystem(SystemKind::Ui, &ui);
    return ui;
}

void UiSystem::Run(Stage stage, World& world) {
    if (stage == Stage::Input) RoutePointers();
    // Only a renderer reads the list: headless frames skip it.
    if (stage == Stage::Cameras && (alwaysBuildDrawList || world.HasSystem(SystemKind::Renderer)))
        BuildDrawList();
}

void UiSystem::RegisterCanvas(Canvas& c) {
    // The constructor's scan and a canvas's own call may both offer the same canvas; a second
    // entry would draw it twice.
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.push_back(RefOf(&c));
}

void UiSystem::UnregisterCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

// ---- layout walk -----------------------------------------------------------

std::vector<Canvas*> UiSystem::SortedCanvases() {
    // Dead refs go first, so the loop below can dereference each one.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (c->isActiveAndEnabled() && !c->destroying() && c->isRootCanvas()) out.push_back(c);
    }
    // Stable, so canvases with equal sortOrder keep their registration order: orders 1, 0, 1
    // become 0, then the two 1s as they were.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void UiSystem::Collect(std::vector<Node>& out) {
    out.clear();
    for (Canvas* c : SortedCanvases())
        Walk(c->gameObject(), c->rootLayout(), 1.f, true, c->scaleFactor(), out);
}

// Visits a parent before its children and siblings in order, so later nodes lie on top. Alpha and
// blocks are passed by value: a group affects its own object and everything below it, but not its
// siblings. A group of 0.5 inside another of 0.5 gives 0.25.
void UiSystem::Walk(Object& o, const UiLayout& layout, float alpha, bool blocks, float scale,
                    std::vector<Node>& out) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    // Kind tags, not casts: this runs for every component of every node.
    for (auto& comp : o.components()) {
        Component* c = comp.get();
        if (c->kindTag() != kUiCanvasGroupTag || !c->enabled()) continue;
        auto* g = static_cast<CanvasGroup*>(c);
        alpha *= g->alpha;
        // Once a group turns blocking off, no deeper group can turn it on again.
        blocks = blocks && g->blocksRaycasts;
    }
    // A second pass, because a CanvasGroup may come after a graphic among the components and must
    // still apply to it.
    for (auto& comp : o.components())
        if (comp->kindTag() == kUiGraphicTag && comp->enabled())
            out.push_back(
                Node{&o, static_cast<Graphic*>(comp.get()), layout, alpha, blocks, scale});
    for (auto& ch : o.children()) Walk(*ch, ChildLayout(*ch, layout), alpha, blocks, scale, out);
}

// ---- drawing ---------------------------------------------------------------

void UiSystem::BuildDrawList() {
    drawList_->Clear();
    Collect(nodes_);
    for (const Node& n : nodes_) {
        glm::vec4 modulate = n.graphic->tint * glm::vec4(1, 1, 1, n.alpha);
        // Skips only the drawing: RaycastAll does not look at alpha, so a fully transparent
        // graphic can still be hit.
        if (modulate.a <= 0) continue;
        // Local to canvas units first, then to pixels: at scale 2, canvas point (100, 50) lands on
        // (200, 100).
        glm::mat3 toScreen =
            glm::mat3(glm::vec3(n.scale, 0, 0), glm::vec3(0, n.scale, 0), glm::vec3(0, 0, 1)) *
            n.layout.toCanvas;
        UiMesh mesh(*drawList_, toScreen, this);
        n.graphic->Populate(mesh, n.layout.rect, modulate);
    }
    nodes_.clear();  // the raw pointers are only good for this frame
}

// ---- hit testing -----------------------------------------------------------

std::vector<Object*> UiSystem::RaycastAll(glm::vec2 screen) {
    // A list of its own, so a raycast leaves nodes_ alone.
    std::vector<Node> nodes;
    Collect(nodes);
    std::vector<Object*> hits;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Node& n = *it;
        if (!n.graphic->raycastTarget || !n.blocksRaycasts) continue;
        // A layout squashed to no area has no inverse, and nothing in it can be hit.
        if (std::abs(glm::determinant(n.layout.toCanvas)) < 1e-12f) continue;
        // Undoes the drawing transform in reverse order: pixels to canvas units, then to the
        // graphic's local space.
        glm::vec2 local =
            glm::vec2(glm::inverse(n.layout.toCanvas) * glm::vec3(screen / n.scale, 1));
        if (!n.layout.rect.Contains(local)) continue;
        // An object's graphics are adjacent in the list, so comparing with the last hit is enough
        // to list it once.
        if (hits.empty() || hits.back() != n.object) hits.push_back(n.object);
    }
    return hits;
}

Object* UiSystem::Raycast(glm::vec2 screen) {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool UiSystem::IsPointerOverUi(int pointerId) {
    Input* in = world_.Get<Input>();
    const Pointer* p = in ? in->pointer(pointerId) : nullptr;
    return p && Raycast(p->position) != nullptr;
}

// ---- pointer routing -------------------------------------------------------

namespace {
std::vector<IPointerHandler*> HandlersOn(const Object& o) {
    std::vector<IPointerHandler*> out;
    for (auto& c : o.components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get())) out.push_back(h);
    return out;
}
}  // namespace

// Climbs from the hit object to the nearest one with an active handler, so a press on a button's
// label goes to the button.
Object* UiSystem::HandlerObject(Object* hit) const {
    for (Object* o = hit; o; o = o->parent())
        if (!HandlersOn(*o).empty()) return o;
    return nullptr;
}

void UiSystem::Send(Object* target, Handler h, const PointerEventData& ev) {
    if (!target) return;
    // Refs: a handler may disable or destroy the others.
    std::vector<Ref<Component>> refs;
    for (auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get()))
            refs.push_back(RefOf(c.get()));
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<IPointerHandler*>(c)->*h)(ev);
    }
}

PointerEventData UiSystem::EventFor(int id, const Press& p, glm::vec2 pos, glm::vec2 delta) const {
    PointerEventData ev;
    ev.pointerId = id;
    ev.position = pos;
    ev.delta = delta;
    ev.pressPosition = p.pressPos;
    ev.scaleFactor = p.scale;
    ev.dragging = p.dragging;
    ev.eligibleForClick = p.eligibleForClick;
    ev.pressTarget = p.target.get();
    ev.hitObject = p.hit.get();
    return ev;
}

void UiSystem::BeginPress(int id, glm::vec2 pos) {
    Object* hit = Raycast(pos);
    Object* target = HandlerObject(hit);
    Press p;
    p.hit = RefOf(hit);
    p.target = RefOf(target);
    p.pressPos = p.lastPos = pos;
    // With nothing hit, the scale stays 1.
    if (Object* o = target ? target : hit)
        if (Canvas* c = RootCanvasOf(*o)) p.scale = c->scaleFactor();
    if (target)
        for (IPointerHandler* h : HandlersOn(*target))
            p.immediateDrag = p.immediateDrag || h->WantsImmediateDrag();
    // Stored before sending, so a handler can already end this press. It is stored without a
    // target too; otherwise a finger that went down on nothing would press whatever it slid onto
    // in a later frame.
    presses_[id] = p;
    Send(target, &IPointerHandler::OnPointerDown, EventFor(id, p, pos, {0, 0}));
}

void UiSystem::Move(int id, glm::vec2 pos) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    Press& p = it->second;
    glm::vec2 delta = pos - p.lastPos;
    if (delta == glm::vec2(0)) return;
    p.lastPos = pos;
    Object* target = p.target.get();
    if (!target) return;
    // Pixels to reference units: with threshold 16 and scale 2, 30 pixels count as 15 and may
    // still click, while 40 count as 20 and drag.
    float moved = glm::length(pos - p.pressPos) / p.scale;
    // Not restored if the pointer comes back. An immediate drag that stays within the threshold
    // remains eligible for a click.
    if (moved > dragThreshold) p.eligibleForClick = false;
    if (!p.dragging && (p.immediateDrag || moved > dragThreshold)) {
        p.dragging = true;
        Send(target, &IPointerHandler::OnBeginDrag, EventFor(id, p, pos, delta));
    }
    // A handler may have ended this press (through a nested release).
    it = presses_.find(id);
    // The reference p may dangle after OnBeginDrag, hence the fresh lookup. The movement that
    // starts a drag is also sent as its first OnDrag.
    if (it != presses_.end() && it->second.dragging)
        Send(it->second.target.get(), &IPointerHandler::OnDrag,
             EventFor(id, it->second, pos, delta));
}

void UiSystem::EndPress(int id, glm::vec2 pos) {
    auto it = presses_.find(id);
    if (it == presses_.end()) return;
    Press p = it->second;
    // Removed before any handler runs, so a nested release finds no press and the events are not
    // sent twice.
    presses_.erase(it);
    Object* target = p.target.get();
    if (!target) return;
    PointerEventData ev = EventFor(id, p, pos, pos - p.lastPos);
    Send(target, &IPointerHandler::OnPointerUp, ev);
    // The raycast runs after OnPointerUp and sees its changes. Releasing over another child of the
    // same handler object still clicks.
    if (p.eligibleForClick && p.target && HandlerObject(Raycast(pos)) == p.target.get())
        Send(p.target.get(), &IPointerHandler::OnPointerClick, ev);
    if (p.dragging && p.target) Send(p.target.get(), &IPointerHandler::OnEndDrag, ev);
}

void UiSystem::RoutePointers() {
    Input* in = world_.Get<Input>();
    std::vector<Pointer> pointers;
    if (in) pointers = in->pointers();
    // Presses whose pointer vanished without a release.
    std::vector<std::pair<int, glm::vec2>> gone;
    // Only collected here, because EndPress erases from the map being walked. Without an Input,
    // every press ends this way.
    for (auto& [pressId, p] : presses_) {
        const int id = pressId;
        if (std::none_of(pointers.begin(), pointers.end(),
                         [id = id](const Pointer& q) { return q.id == id; }))
            gone.emplace_back(id, p.lastPos);
    }
    for (auto& [id, pos] : gone) EndPress(id, pos);

    for (const Pointer& ptr : pointers) {
        auto it = presses_.find(ptr.id);
        if (ptr.phase == PointerPhase::Began && it != presses_.end()) {
            // Released and pressed again within one frame.
            EndPress(ptr.id, it->second.lastPos);
            // EndPress erased the entry, so the old iterator is invalid; end() makes the next line
            // start a new press.
            it = presses_.end();
        }
        // Starts where the pointer was before this frame's movement, so Move delivers that
        // movement: at (110, 50) with delta (10, 0), the press is at (100, 50). A tap that begins
        // and ends in one frame passes through all three calls.
        if (it == presses_.end()) BeginPress(ptr.id, ptr.position - ptr.delta);
        Move(ptr.id, ptr.position);
        if (ptr.phase == PointerPhase::Ended) EndPress(ptr.id, ptr.position);
    }
}

}  // namespace eng
