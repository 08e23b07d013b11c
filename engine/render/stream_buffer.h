// Per-frame buffer uploads. The old storage is orphaned first, so the driver
// never waits for the previous frame's draws to finish reading it.
#pragma once

#include <algorithm>
#include <cstddef>

#include "render/gl.h"

namespace eng {

// Uploads `bytes` to the buffer bound at `target`; `capacity` grows by doubling.
inline void StreamUpload(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

}  // namespace eng
