#include "render/outline.h"

#include "render/render_scene.h"

namespace eng {

void Outline::OnEnable() {
    RenderScene::Of(world()).Join(this);
}
void Outline::OnDisable() {
    LeaveRenderScene(world(), this);
}

}  // namespace eng
