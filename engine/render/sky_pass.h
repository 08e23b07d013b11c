// SkyPass: the sky gradient (horizon to zenith and to the ground below the
// horizon, with a glow around the sun), drawn first under everything.
#pragma once

#include "render/frame_context.h"
#include "render/gl_program.h"

namespace eng {

class SkyPass {
  public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    void Draw(FrameContext& ctx);

  private:
    GlProgram program_;
    GLuint vao_ = 0;  // no attributes: the triangle comes from gl_VertexID
};

}  // namespace eng
