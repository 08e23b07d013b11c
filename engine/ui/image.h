// Image: a tinted rectangle, generated shape, icon or picture, optionally
// filled partly (bars, radial cooldowns).
#pragma once

#include <string>

#include "ui/graphic.h"

namespace eng {

struct Sprite;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
    ENG_TYPE(Image, Graphic)
  public:
    // See SpriteCache::Get: "", "rounded", "circle", "ring", "triangle", an
    // icon name ("star", "lock" ...) or a content PNG path.
    std::string sprite;
    float radius = 24;       // "rounded": corner radius in reference pixels
    float thickness = 0.2f;  // "ring": width as a fraction of the outer radius
    FillMethod fillMethod = FillMethod::None;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the picture's aspect inside the rectangle

    void Populate(UiMesh& mesh, const UiRect& rect, glm::vec4 modulate) override;
    // The same with an explicit sprite (null: plain white).
    void PopulateWith(UiMesh& mesh, const UiRect& rect, glm::vec4 modulate, const Sprite* s) const;

    static void Reflect(Fields<Image>& f) {
        f("sprite", &Image::sprite)("radius", &Image::radius)("thickness", &Image::thickness);
        f("fillMethod", &Image::fillMethod)("fillOrigin", &Image::fillOrigin);
        f("fillAmount", &Image::fillAmount)("fillClockwise", &Image::fillClockwise);
        f("preserveAspect", &Image::preserveAspect);
    }
};

}  // namespace eng
