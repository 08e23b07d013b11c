// A World with input and the interface service, one canvas at the reference
// resolution (so screen pixels equal reference pixels unless a test resizes
// the screen), and helpers to build elements and drive pointers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/input.h"
#include "scene/world.h"
#include "ui/canvas.h"
#include "ui/rect_transform.h"
#include "ui/ui_system.h"

namespace eng::test {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : world(WorldOptions{STORMSUIT_CONTENT_DIR, 1, false}) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        input = &world.Add<Input>(std::make_shared<Input>());
        input->screenWidth = 1248;
        input->screenHeight = 2688;
        ui = &UiSystem::Install(world);
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An element with the given anchors, pivot, position and size.
    Object* Element(const std::string& name, Object* parent, glm::vec2 anchorMin,
                    glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
        Object* o = world.CreateObject(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }
    // Centred at `center` (canvas pixels from the bottom-left) with `size`.
    Object* Box(const std::string& name, glm::vec2 center, glm::vec2 size,
                Object* parent = nullptr) {
        return Element(name, parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, center, size);
    }

    void Frame() { world.Frame(1.f / 60.f); }
    void Down(glm::vec2 p, int id = 0) {
        input->PointerDown(id, p);
        Frame();
    }
    void MoveTo(glm::vec2 p, int id = 0) {
        input->PointerMove(id, p);
        Frame();
    }
    void Up(glm::vec2 p, int id = 0) {
        input->PointerUp(id, p);
        Frame();
    }

    World world;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace eng::test
