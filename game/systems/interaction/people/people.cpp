/*
 * Runs a talk from the character's side. Interract turns the two towards each other, creates the
 * conversation with a reference back to this character, stops listening and switches to the
 * cutscene camera. When the talk ends by itself, it releases the camera through that reference.
 * Exit is what makes the character usable again, so the player has to leave the zone before a new
 * talk.
 */
#include "interaction/people/people.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "anim/animator.h"
#include "camera/cam.h"
#include "interaction/people/conversation.h"
#include "interaction/people/conversation_manager.h"
#include "player/player_tps.h"
#include "services/ks_manager.h"

void People::Start() {
    _animator = eng::RefOf(gameObject().GetComponent<eng::Animator>());
}

void People::Interract() {
    DestroyConversation();
    PlayerTPS* p = player();
    if (lookAtPlayer && p) {
        glm::vec3 d = p->transform().position() - transform().position();
        // Dropping the height keeps both of them upright, turning about the vertical axis only.
        d.y = 0;
        // Closer than 0.001 units on the ground there is no usable direction, so both keep their
        // rotation.
        if (glm::dot(d, d) > 1e-6f) {
            // The angle is measured from +z towards +x: a player at +x gives the character 90
            // degrees and the player -90.
            transform().setRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0)));
            // Face to face: the cutscene camera looks where the player looks.
            p->transform().setRotation(glm::angleAxis(std::atan2(-d.x, -d.z), glm::vec3(0, 1, 0)));
        }
    }
    const float pitch = world().RandomRange(0.8f, 1.2f);
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Talking", 1.f, pitch, "", 0.03f);
    if (eng::Animator* a = _animator.get()) a->SetBool("Talking", true);
    interractable = false;
    if (conversation) {
        ConversationManager* manager = ConversationManager::Instance(world());
        eng::Object* o =
            world().Instantiate(*conversation, manager ? &manager->gameObject() : nullptr);
        if (Conversation* c = o->GetComponent<Conversation>()) {
            c->people = eng::RefOf(this);
            _currentConversation = eng::RefOf(c);
        } else {
            world().log().Error("[People] the conversation of " + gameObject().name() +
                                " has no Conversation");
            world().Destroy(o);
        }
    }
    // Frees the interact button for the length of the talk; a press then no longer reaches this
    // character.
    StopListening();
    if (CamTPS* c = cam()) {
        eng::Object* target = cameraTargetTransform.get();
        c->SetCutsceneCamera(target ? &target->transform() : nullptr);
    }
}

void People::Exit() {
    Interractable::Exit();
    interractable = true;
    // Destroys the talk directly without going through its End, so the camera has to be released
    // separately by the next call.
    DestroyConversation();
    OnCloseConversation();
}

void People::OnCloseConversation() {
    if (CamTPS* c = cam()) c->SetCutsceneCamera(nullptr);
}

void People::DestroyConversation() {
    if (Conversation* c = _currentConversation.get()) world().Destroy(&c->gameObject());
    _currentConversation = {};
}

void People::OnDestroy() {
    Interractable::OnDestroy();
    DestroyConversation();
}
