/*
 * Registers a light with its world's render scene on enable and withdraws it on disable.
 */
#include "render/light.h"

#include "render/render_scene.h"

namespace eng {

void Light::OnEnable() {
    RenderScene::Install(world()).Join(this);
}
void Light::OnDisable() {
    LeaveRenderScene(world(), this);
}

}  // namespace eng
