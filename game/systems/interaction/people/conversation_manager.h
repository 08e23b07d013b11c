// ConversationManager: the place on screen under which conversations are
// created; one per scene.
#pragma once

#include <glm/vec3.hpp>

#include "core/ks_behaviour.h"

class ConversationManager : public KSBehaviour {
    ENG_TYPE(ConversationManager, KSBehaviour)
  public:
    // The world's manager (the first to wake); a second one warns.
    static ConversationManager* Instance(const eng::World& world);

    glm::vec3 position() const;

    void InitSingleton();
    void Awake() override;
};
