// Screen points against interface rectangles given in screen pixels
// (origin bottom-left). Pure helpers for the interface layer.
#pragma once

#include <glm/vec2.hpp>

namespace eng {

// The point relative to the rectangle's pivot (0..1 within the rectangle),
// in the rectangle's own units (pixels divided by `scaleFactor`). Points
// outside the rectangle are converted as well; false only for a scale that
// is not positive, where `localPoint` is left alone.
bool ScreenPointToLocalPointInRectangle(const glm::vec2& rectScreenMin,
                                        const glm::vec2& rectScreenSize, const glm::vec2& pivot,
                                        const glm::vec2& screenPoint, glm::vec2& localPoint,
                                        float scaleFactor = 1);

// Edges included.
bool RectangleContainsScreenPoint(const glm::vec2& rectScreenMin, const glm::vec2& rectScreenSize,
                                  const glm::vec2& screenPoint);

}  // namespace eng
