#include "render/trail_renderer.h"

#include <glm/geometric.hpp>

#include "render/render_scene.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

void TrailRenderer::OnEnable() {
    // A trail switched back on starts afresh instead of streaking from where it was.
    Clear();
    head_ = transform().position();
    RenderScene::Install(world()).Join(this);
}

void TrailRenderer::OnDisable() {
    LeaveRenderScene(world(), this);
}

void TrailRenderer::Record(float now) {
    now_ = now;
    while (!points_.empty() && now - points_.front().time >= time) points_.pop_front();
    if (!emitting) return;
    head_ = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, head_) >= minVertexDistance)
        points_.push_back({head_, now});
}

}  // namespace eng
