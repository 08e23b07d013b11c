/*
 * Drives the tapping finger with one tween sequence at a time. Enabling resets the pose and plays
 * a single tap; when that ends, a second sequence takes over and loops without limit. Both are
 * built by the same tap helper and kept in the same handle, so disabling or destroying the
 * component stops whichever is running.
 */
#include "ui/tuto_finger_click.h"

#include "scene/object.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

void TutoFingerClick::ShowClick(bool shown) {
    if (eng::Object* c = _click.get()) c->SetActive(shown);
}

void TutoFingerClick::AppendTap(eng::Sequence& s, eng::Object& finger) {
    s.Append(
        eng::DOLocalRotate(finger, {0, 0, _angleMax}, kTiltDuration).SetEase(eng::Ease::OutQuart));
    s.Append(eng::DOLocalRotate(finger, {0, 0, 0}, kTiltDuration).SetEase(eng::Ease::InQuart));
    // The mark appears only after the finger is back upright, at 0.4 + 0.4 = 0.8 seconds into the
    // tap.
    s.AppendCallback([this] { ShowClick(true); });
}

void TutoFingerClick::OnEnable() {
    Stop();
    eng::Object* finger = _finger.get();
    if (!finger) return;
    auto& tweens = eng::TweenSystem::Install(world());
    // A tap stopped midway can leave the finger tilted and the mark on, so each start puts both
    // back.
    finger->transform().setLocalEulerAngles(glm::vec3(0));
    ShowClick(false);
    // One tap, then pause, lift the mark and tap again, for as long as it shows.
    _tap = tweens.NewSequence();
    AppendTap(_tap, *finger);
    // The first tap has no leading pause, so it cannot simply be looped. The repeating sequence
    // lasts 0.2 + 0.4 + 0.4 = 1 second, and the mark stays up for the 0.2 second pause at its
    // start.
    _tap.OnComplete([this, ref = _finger] {
        eng::Object* f = ref.get();
        if (!f || !isActiveAndEnabled()) return;
        _tap = eng::TweenSystem::Install(world()).NewSequence();
        _tap.AppendInterval(kTapPause);
        _tap.AppendCallback([this] { ShowClick(false); });
        AppendTap(_tap, *f);
        _tap.SetLoops(-1).SetTarget(this);
    });
    _tap.SetTarget(this);
}

void TutoFingerClick::Stop() {
    _tap.Kill();
    // Get is used here rather than Install, so stopping copes with a world that has no tween
    // system.
    if (auto* tweens = world().Get<eng::TweenSystem>()) {
        if (eng::Object* f = _finger.get()) tweens->KillTweensOf(f);
        if (eng::Object* c = _click.get()) tweens->KillTweensOf(c);
    }
}

void TutoFingerClick::OnDisable() {
    Stop();
}

void TutoFingerClick::OnDestroy() {
    Stop();
    KSBehaviour::OnDestroy();
}
