#include "render/light.h"

#include "render/render_scene.h"

namespace eng {

void Light::OnEnable() {
    RenderScene::Of(world()).Join(this);
}
void Light::OnDisable() {
    LeaveRenderScene(world(), this);
}

}  // namespace eng
