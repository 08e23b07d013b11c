/*
 * Lights up an object's meshes by raising their emission, then lowers it each frame until the
 * saved colours are put back.
 */
#include "combat/hit_flash.h"

#include <algorithm>

#include "scene/object.h"

void HitFlash::On(eng::Object& target) {
    HitFlash* f = target.GetComponent<HitFlash>();
    if (!f) f = target.AddComponent<HitFlash>();
    f->Flash();
}

void HitFlash::Flash() {
    // Colours are saved just at rest; saving during a flash would take the glow for the resting
    // colour.
    if (_left <= 0) {
        _lit.clear();
        // Unlit quads (health bars, markers) keep their colours.
        for (eng::MeshRenderer* r : gameObject().GetComponentsInChildren<eng::MeshRenderer>())
            if (!r->material.unlit) _lit.push_back({eng::RefOf(r), r->material.emission});
    }
    _left = kDuration;
    Apply(kGlow);
}

void HitFlash::Update() {
    if (_left <= 0) return;
    _left -= world().time().deltaTime;
    if (_left <= 0)
        Restore();
    else
        Apply(kGlow * _left / kDuration);
}

void HitFlash::OnDisable() {
    // Without this, an object disabled in mid-flash would keep its glow.
    if (_left > 0) Restore();
}

void HitFlash::Apply(float glow) {
    for (Lit& l : _lit)
        if (eng::MeshRenderer* r = l.renderer.get())
            r->material.emission = glm::min(l.emission + glm::vec3(glow), glm::vec3(1));
}

void HitFlash::Restore() {
    _left = 0;
    for (Lit& l : _lit)
        if (eng::MeshRenderer* r = l.renderer.get()) r->material.emission = l.emission;
    _lit.clear();
}
