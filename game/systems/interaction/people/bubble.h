// Bubble: one speech bubble of a conversation. It pops open, says its voice
// sound and types its text out character by character; colour and bold tags
// stay whole, so a half-typed bubble never shows a broken tag.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "tween/tween.h"
#include "ui/text.h"

class Bubble : public KSBehaviour {
    ENG_TYPE(Bubble, KSBehaviour)
  public:
    static constexpr float kSoundDelay = 0.5f;
    static constexpr float kPopTime = 1;

    float timePerLetter = 0.005f;
    eng::Ref<eng::Text> tInfo;
    // The voice: an effect of the sound bank, by name ("" for none).
    std::string soundCharacter;
    float pitch = 1;
    float delay = 1;
    std::string answerYes;
    std::string answerNo;
    bool yesAction = false;
    bool yesReward = false;

    const std::string& textToWrite() const { return _textToWrite; }
    // Characters shown so far (tags do not count), all of them once typed.
    int typedCharacters() const;
    int totalCharacters() const;
    bool typingDone() const { return typedCharacters() >= totalCharacters(); }
    // Seconds the typing takes once it starts.
    float TypingDuration() const { return timePerLetter * float(totalCharacters()); }

    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Bubble>& f) {
        f("timePerLetter", &Bubble::timePerLetter)("tInfo", &Bubble::tInfo)(
            "soundCharacter", &Bubble::soundCharacter)("pitch", &Bubble::pitch)("delay",
                                                                                &Bubble::delay);
        f("answerYes", &Bubble::answerYes)("answerNo", &Bubble::answerNo)(
            "yesAction", &Bubble::yesAction)("yesReward", &Bubble::yesReward);
    }

  private:
    std::string _textToWrite;
    eng::Tween _typing;
    bool _started = false;
};
