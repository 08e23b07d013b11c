// The Stage::Render entry: the main camera of the World gives the view.
#if __has_include("camera/camera.h")  // TEMP until engine/camera lands
#include "camera/camera.h"
#define ENG_HAVE_CAMERA 1
#endif
#include <glm/gtc/matrix_transform.hpp>
#include "render/render_system.h"
#include "scene/object.h"

namespace eng {

void RenderSystem::Run(Stage stage, World& world) {
    if (stage != Stage::Render) return;
    RenderView view;
    const float aspect = float(width_) / float(height_);
#ifdef ENG_HAVE_CAMERA
    if (Camera* cam = Camera::main(world)) {
        view.view = cam->viewMatrix();
        view.projection = cam->projectionMatrix(aspect);
        view.wantsDepthTexture = cam->depthTextureMode == 1;
    } else
#endif
    {
        view.projection = glm::perspectiveLH_NO(glm::radians(60.f), aspect, 0.3f, 1000.f);
    }
    Render(world, view);
}

}  // namespace eng
