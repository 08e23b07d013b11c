/*
 * Two animated numbers drive the whole display: the ratio drawn now and the count of characters
 * shown. A life change on the entity leads to UpdateLifeBar, which reads the entity afresh and
 * restarts both tweens, and LateUpdate then copies their current values to the display objects
 * that are set.
 */
#include "combat/life_bar.h"

#include <cstdio>

#include "camera/camera.h"
#include "combat/damageable.h"
#include "combat/player_combat.h"
#include "tween/tween_system.h"

void LifeBar::Start() {
    if (!entity && followPlayer)
        if (Damageable* body = PlayerCombat::Body(world())) entity = eng::RefOf(body);
    if (Damageable* e = entity.get()) {
        e->OnLifeChange.AddListener([this](float n, float o) { UpdateLifeBar(n, o); }, this);
        // Records the entity subscribed to, so OnDestroy unsubscribes from that one even if
        // `entity` is reassigned later.
        _listening = entity;
    }
    UpdateLifeBar();
}

void LifeBar::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (Damageable* e = _listening.get()) e->OnLifeChange.RemoveListener(this);
    _slide.Kill();
    _type.Kill();
}

float LifeBar::ComputeLifeRatio() const {
    const Damageable* e = entity.get();
    // No entity or a zero maximum reads as an empty bar, which also avoids a division by zero.
    if (!e || e->LifeMax() == 0.f) return 0;
    return e->Life() / e->LifeMax();
}

std::string LifeBar::FormatPercent(float percent) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(percent));
    return std::string(buf) + "%";
}

void LifeBar::UpdateLifeBar(float, float) {
    UpdateLifeBar();
}

void LifeBar::UpdateLifeBar() {
    const float ratio = ComputeLifeRatio();
    auto& tweens = eng::TweenSystem::Install(world());
    _slide.Kill();
    // Starts from the value drawn now, so a change in mid-slide carries on without a jump.
    _slide = tweens.Float(_slider, ratio, kSlideDuration, [this](float v) { _slider = v; })
                 .SetTarget(this);
    // The text takes the final value at once: life 45 of 60 gives "75%", and the count below runs
    // from 0 to 3.
    _text = FormatPercent(ratio * 100.f);
    _type.Kill();
    _shownChars = 0;
    _type = tweens
                .Value<int>(0, int(_text.size()), kTypeDuration,
                            [this](const int& n) { _shownChars = n; })
                .SetEase(eng::Ease::Linear)
                .SetTarget(this);
}

void LifeBar::LateUpdate() {
    ApplyFill();
    if (!faceCamera) return;
    if (eng::Camera* cam = eng::Camera::main(world()))
        transform().setRotation(cam->transform().rotation());
}

void LifeBar::ApplyFill() {
    if (eng::Slider* s = slider.get()) s->setValue(std::clamp(_slider, 0.f, 1.f));
    if (eng::Text* t = textPercentLabel.get()) t->text = shownText();
    eng::Object* f = fill.get();
    if (!f) return;
    const float v = std::clamp(_slider, 0.f, 1.f);
    glm::vec3 s = f->transform().localScale();
    glm::vec3 p = f->transform().localPosition();
    s.x = std::max(v * width, 1e-4f);
    // Shifts the centred quad so its left edge stays put: width 2 at v 0.25 gives scale 0.5 and x
    // -0.75, spanning -1 to -0.5.
    p.x = -(1.f - v) * width * 0.5f;
    f->transform().setLocalScale(s);
    f->transform().setLocalPosition(p);
}
