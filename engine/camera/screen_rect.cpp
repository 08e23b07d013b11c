/*
 * Converts a screen point to pivot-relative units and tests whether a rectangle holds a point,
 * using just the arguments.
 */
#include "camera/screen_rect.h"

namespace eng {

bool ScreenPointToLocalPointInRectangle(const glm::vec2& rectScreenMin,
                                        const glm::vec2& rectScreenSize, const glm::vec2& pivot,
                                        const glm::vec2& screenPoint, glm::vec2& localPoint,
                                        float scaleFactor) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(scaleFactor > 0)) return false;
    const glm::vec2 pivotPoint = rectScreenMin + pivot * rectScreenSize;
    // A rectangle at (100, 100) of size (200, 100) with pivot (0.5, 0.5) has its pivot at (200,
    // 150); the point (240, 150) at scale 2 gives (20, 0).
    localPoint = (screenPoint - pivotPoint) / scaleFactor;
    return true;
}

bool RectangleContainsScreenPoint(const glm::vec2& rectScreenMin, const glm::vec2& rectScreenSize,
                                  const glm::vec2& screenPoint) {
    const glm::vec2 max = rectScreenMin + rectScreenSize;
    return screenPoint.x >= rectScreenMin.x && screenPoint.y >= rectScreenMin.y &&
           screenPoint.x <= max.x && screenPoint.y <= max.y;
}

}  // namespace eng
