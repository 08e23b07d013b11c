// BaseQuestObjective: one goal of a quest, a plain object kept inside its
// quest asset and its quest file. The kinds count what the game reports
// through the world's QuestFeed and complete once their counter reaches
// their target.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "events/event.h"
#include "reflect/reflect.h"

namespace eng {
class World;
}

class BaseQuestObjective : public eng::Reflected {
    ENG_TYPE(BaseQuestObjective, eng::Reflected)
  public:
    bool isComplete = false;
    bool isActive = false;
    eng::Event<BaseQuestObjective&> onComplete;
    // Raised at each progress step.
    eng::Event<BaseQuestObjective&> onUpdate;

    // The world the objective counts in (set by its quest before Activate).
    void Bind(eng::World* world) { _world = world; }
    eng::World* world() const { return _world; }

    virtual void Activate();
    virtual void Deactivate();
    // Takes the stored element's members by name: "isComplete" always, the
    // counter when the element carries this kind's member (else 0).
    virtual void LoadData(const nlohmann::json& stored);
    // The stored element: "$type", the counter, "isComplete".
    virtual nlohmann::ordered_json SaveData() const;
    virtual std::string GetObjectiveProgressionText() const { return ""; }
    virtual void VerifyIsComplete() {}
    virtual void Complete();
    // Counter 0, not complete, not active, listening to nothing.
    virtual void ResetValues();

    // The "$type" written for this kind; empty for the base.
    virtual std::string StoredTypeName() const { return ""; }

    static void Reflect(eng::Fields<BaseQuestObjective>& f) {
        f("isComplete", &BaseQuestObjective::isComplete);
    }

  protected:
    // The kind's own listening: on at activation, off at deactivation.
    virtual void Listen() {}
    virtual void StopListening() {}
    void Log(const std::string& line) const;
    // A stored counter, read as 0 when absent or not a whole number and kept
    // within 0 and the int limit (the file may have been edited).
    static int StoredCounter(const nlohmann::json& stored, const char* key);

  private:
    eng::World* _world = nullptr;
};
