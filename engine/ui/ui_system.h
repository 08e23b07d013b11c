// UiSystem: the interface service of a World. At Stage::Input it routes the
// Input's pointers to interface elements (press, drag, release, click); at
// Stage::Cameras, once cameras have moved, it lays out every canvas and
// fills the DrawList2D service that the renderer draws over the scene, when
// a renderer takes part in the frame (headless runs skip the list).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "events/event.h"
#include "render/draw2d.h"
#include "scene/ref.h"
#include "scene/world.h"
#include "ui/font.h"
#include "ui/rect_transform.h"
#include "ui/sprite.h"
#include "ui/texture_store.h"

namespace eng {

class Canvas;
class Graphic;
class Joystick;
struct PointerEventData;
class IPointerHandler;

class UiSystem : public System {
  public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The world's interface service, created on first use (see System) with
    // its DrawList2D and the interface component types.
    static UiSystem& Install(World& world);

    void Run(Stage stage, World& world) override;
    // The two halves of Run, callable on their own (tests, tools).
    void RoutePointers();
    void BuildDrawList();

    DrawList2D& drawList() { return *drawList_; }

    // The raycast target under a screen point, top-most first: later
    // siblings and deeper children are on top; canvases by sort order.
    Object* Raycast(glm::vec2 screen);
    std::vector<Object*> RaycastAll(glm::vec2 screen);
    // The pointer is on screen and over a raycast target (a SwipeArea counts).
    bool IsPointerOverUi(int pointerId);

    // Movement (reference pixels) after which a press is a drag and no
    // longer a click.
    float dragThreshold = 16;
    // Fill the draw list every frame even with no renderer (tools that read it).
    bool alwaysBuildDrawList = false;

    // Raised by every Joystick after each drag it takes: the one place to
    // hear "any stick moved" without a class-wide global.
    Event<Joystick&> onJoystickDrag;

    SpriteCache& sprites() { return sprites_; }
    FontLibrary& fonts() { return fonts_; }
    TextureStore& textures() { return textures_; }

    void RegisterCanvas(Canvas& c);
    void UnregisterCanvas(Canvas& c);

  private:
    struct Node {
        Object* object;
        Graphic* graphic;
        UiLayout layout;
        float alpha;
        bool blocksRaycasts;
        float scale;
    };
    struct Press {
        Ref<Object> target;  // receives the events (null: pressed on nothing)
        Ref<Object> hit;
        glm::vec2 pressPos{0}, lastPos{0};
        float scale = 1;
        bool dragging = false;
        bool eligibleForClick = true;
        bool immediateDrag = false;
    };
    using Handler = void (IPointerHandler::*)(const PointerEventData&);

    std::vector<Canvas*> SortedCanvases();
    void Collect(std::vector<Node>& out);
    void Walk(Object& o, const UiLayout& layout, float alpha, bool blocks, float scale,
              std::vector<Node>& out);
    Object* HandlerObject(Object* hit) const;
    void BeginPress(int id, glm::vec2 pos);
    void Move(int id, glm::vec2 pos);
    void EndPress(int id, glm::vec2 pos);
    PointerEventData EventFor(int id, const Press& p, glm::vec2 pos, glm::vec2 delta) const;
    void Send(Object* target, Handler h, const PointerEventData& ev);

    World& world_;
    DrawList2D* drawList_ = nullptr;
    TextureStore textures_;
    SpriteCache sprites_;
    FontLibrary fonts_;
    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Press> presses_;
    std::vector<Node> nodes_;
};

// Registers the interface component types with a type registry.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace eng
