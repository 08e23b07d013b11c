// The Stage::Render entry: the main camera of the World gives the view.
#include <glm/gtc/matrix_transform.hpp>

#include "camera/camera.h"
#include "render/render_system.h"

namespace eng {

void RenderSystem::Run(Stage stage, World& world) {
    if (stage != Stage::Render) return;
    RenderView view;
    const float aspect = float(width_) / float(height_);
    if (Camera* cam = Camera::main(world)) {
        view.view = cam->viewMatrix();
        view.projection = cam->projectionMatrix(aspect);
        view.wantsDepthTexture = cam->depthTextureMode == 1;
    } else {
        view.projection = glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.3f, 1000.f);
    }
    Render(world, view);
}

}  // namespace eng
