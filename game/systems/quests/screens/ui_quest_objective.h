// UIQuestObjective: one line of a quest card: the objective's progress in
// its default colour, or in the completed colour once done.
#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "core/ks_behaviour.h"
#include "ui/text.h"

class BaseQuestObjective;

class UIQuestObjective : public KSBehaviour {
    ENG_TYPE(UIQuestObjective, KSBehaviour)
  public:
    eng::Ref<eng::Text> _textProgression;
    glm::vec4 colorCompleted{0.3f, 0.9f, 0.35f, 1};
    glm::vec4 colorDefault{1, 1, 1, 1};

    BaseQuestObjective* objective() const { return _objectiveManaged.get(); }

    void SetObjectiveToManage(const std::shared_ptr<BaseQuestObjective>& objective);
    void UpdateUI();
    void OnObjectiveUpdate(BaseQuestObjective& objective);
    void OnDestroy() override;

    // "<color=#RRGGBBAA>" + text + "</color>", each channel clamped to 0..1.
    static std::string ColorizeHTML(const std::string& strToColorize, const glm::vec4& color);
    static std::string ColorizeHTML(const std::string& strToColorize, const std::string& colorHex);

    static void Reflect(eng::Fields<UIQuestObjective>& f) {
        f("_textProgression", &UIQuestObjective::_textProgression)(
            "colorCompleted", &UIQuestObjective::colorCompleted)("colorDefault",
                                                                 &UIQuestObjective::colorDefault);
    }

  private:
    void StopListening();
    std::shared_ptr<BaseQuestObjective> _objectiveManaged;
};
