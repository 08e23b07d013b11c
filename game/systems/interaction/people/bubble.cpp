/*
 * Plays a bubble's arrival: Start keeps the full text, schedules the voice, pops the scale and
 * raises the label's visible-character limit from zero to the full count. Progress is read back
 * from that same limit. The delay is read in Start, so it must be set before then.
 */
#include "interaction/people/bubble.h"

#include <algorithm>

#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

int Bubble::totalCharacters() const {
    const eng::Text* t = tInfo.get();
    return t ? t->characterCount() : 0;
}

int Bubble::typedCharacters() const {
    const eng::Text* t = tInfo.get();
    if (!t) return 0;
    const int all = t->characterCount();
    // A negative limit means no limit: a 12-character text counts 12 at -1 and 5 at 5.
    return t->maxVisibleCharacters < 0 ? all : std::min(all, t->maxVisibleCharacters);
}

void Bubble::Start() {
    _started = true;
    eng::Text* t = tInfo.get();
    _textToWrite = t ? t->text : std::string();
    if (!soundCharacter.empty()) {
        const std::string sound = soundCharacter;
        const float voicePitch = std::clamp(pitch, 0.5f, 1.5f);
        InvokeCallback(kSoundDelay, [this, sound, voicePitch] {
            KSManager* ks = ksManager();
            if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
                s->PlayEffect(sound, 1.f, voicePitch, "", 0.03f);
        });
    }
    // Starts with no width but full height, so the bubble opens sideways.
    transform().setLocalScale({0, 1, 1});
    eng::DOScale(gameObject(), glm::vec3(1), kPopTime).SetEase(eng::Ease::OutElastic);
    if (!t) return;
    // Revealed by count of characters after the tags are taken out, so the
    // tags are interpreted all along instead of typed.
    t->maxVisibleCharacters = 0;
    eng::Ref<eng::Text> label = tInfo;
    // Linear easing keeps the pace even: 200 characters at 0.005 seconds each take one second,
    // counted after the delay.
    _typing = eng::TweenSystem::Install(world())
                  .Value<int>(0, t->characterCount(), TypingDuration(),
                              [label](const int& n) {
                                  if (eng::Text* l = label.get()) l->maxVisibleCharacters = n;
                              })
                  .SetEase(eng::Ease::Linear)
                  .SetDelay(delay)
                  .SetTarget(this);
}

void Bubble::OnDestroy() {
    KSBehaviour::OnDestroy();
    _typing.Kill();
}
