/*
 * Puts the outline in the world's RenderScene while it is enabled.
 */
#include "render/outline.h"

#include "render/render_scene.h"

namespace eng {

void Outline::OnEnable() {
    RenderScene::Install(world()).Join(this);
}
void Outline::OnDisable() {
    LeaveRenderScene(world(), this);
}

}  // namespace eng
