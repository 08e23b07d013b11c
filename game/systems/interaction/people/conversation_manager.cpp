#include "interaction/people/conversation_manager.h"

#include "scene/world.h"

ConversationManager* ConversationManager::Instance(const eng::World& world) {
    return world.singletons().Get<ConversationManager>();
}

glm::vec3 ConversationManager::position() const {
    return transform().position();
}

void ConversationManager::InitSingleton() {
    // A second manager is warned about and turned away by the slot.
    world().singletons().Claim(this);
}

void ConversationManager::Awake() {
    KSBehaviour::Awake();
    InitSingleton();
}
