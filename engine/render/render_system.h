// RenderSystem: draws a World with OpenGL 3.3 core (GLES 3 shaders) into the
// current framebuffer: the sun's shadow map, sky, opaque meshes (instanced by mesh), transparent
// meshes back to front, particles, trails, outlines, then the 2D overlay
// (world.Get<DrawList2D>()). Needs a current GL context from construction to
// destruction: add it to the World while the window lives, and
// world.AddSystem(SystemKind::Renderer, &system).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <glm/mat4x4.hpp>

#include "render/frame_context.h"
#include "scene/world.h"

namespace eng {

class ScenePass;
class SkyPass;
class EffectsPass;
class OutlinePass;
class OverlayPass;
class ShadowPass;

// A camera for one frame: left-handed view (+Z forward) and a GL projection.
struct RenderView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    bool wantsDepthTexture = false;
};

class RenderSystem : public System {
  public:
    // Compiles the shaders; throws std::runtime_error when the context cannot.
    RenderSystem();
    ~RenderSystem() override;

    // Size of the framebuffer in pixels; the app calls it at start and on resize.
    void SetViewport(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Stage::Render: renders from the main camera (engine/camera). Without
    // one, only the sky and the overlay are drawn.
    void Run(Stage stage, World& world) override;
    // Renders one frame of `world` seen through `view`.
    void Render(World& world, const RenderView& view);

    // Draw calls and triangles of the last frame.
    RenderStats stats() const { return stats_; }
    // The scene depth of the last frame (a GL texture name), when the camera
    // asked for it (depthTextureMode 1); 0 otherwise.
    unsigned depthTexture() const;

    // Writes the last frame (read back from the framebuffer; call before the
    // swap) as a PNG. False with a reason in `error` on failure.
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error) const;

  private:
    void RenderDepthTexture(const FrameContext& ctx);

    int width_ = 1, height_ = 1;
    RenderStats stats_;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<EffectsPass> effects_;
    std::unique_ptr<OutlinePass> outlines_;
    std::unique_ptr<OverlayPass> overlay_;
    std::unique_ptr<ShadowPass> shadows_;
    unsigned depthFbo_ = 0, depthTex_ = 0;
    int depthW_ = 0, depthH_ = 0;
    bool depthValid_ = false;
    bool hasStencil_ = false;
};

}  // namespace eng
