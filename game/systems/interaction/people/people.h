// People: a character the player can talk to. Its action opens a
// conversation under the scene's ConversationManager and frames the
// character with the cutscene camera; leaving its zone ends the talk. It can
// be talked to once per visit to its zone.
#pragma once

#include <memory>

#include "interaction/interractable.h"

class Conversation;
namespace eng {
class Animator;
}

class People : public Interractable {
    ENG_TYPE(People, Interractable)
  public:
    std::shared_ptr<eng::Object> conversation;
    bool lookAtPlayer = true;
    // Where the camera stands while talking.
    eng::Ref<eng::Object> cameraTargetTransform;

    Conversation* currentConversation() const { return _currentConversation.get(); }
    CamTPS* camTPS() const { return cam(); }

    void Interract() override;
    void Exit() override;
    // An accepted offer; the character itself does nothing more.
    virtual void ActionEnd() {}
    virtual void OnCloseConversation();

    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<People>& f) {
        f("conversation", &People::conversation)("lookAtPlayer", &People::lookAtPlayer)(
            "cameraTargetTransform", &People::cameraTargetTransform);
    }

  private:
    void DestroyConversation();
    eng::Ref<eng::Animator> _animator;
    eng::Ref<Conversation> _currentConversation;
};
