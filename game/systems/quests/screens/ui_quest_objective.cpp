/*
 * Shows one objective's progress as colored rich text and keeps it current. Both onUpdate and
 * onComplete end in UpdateUI, which rebuilds the whole text and picks the color from isComplete,
 * so the order of the two events does not matter.
 */
#include "quests/screens/ui_quest_objective.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "quests/base_quest_objective.h"

std::string UIQuestObjective::ColorizeHTML(const std::string& strToColorize,
                                           const glm::vec4& color) {
    // Eight hex digits and the closing null.
    char hex[9];
    // Clamping first keeps each channel to two digits: 0.5 becomes 127.5, rounds to 128 and prints
    // as 80, while 1.7 is held at FF.
    auto channel = [](float c) { return int(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", channel(color.r), channel(color.g),
                  channel(color.b), channel(color.a));
    return ColorizeHTML(strToColorize, std::string(hex));
}

std::string UIQuestObjective::ColorizeHTML(const std::string& strToColorize,
                                           const std::string& colorHex) {
    return "<color=#" + colorHex + ">" + strToColorize + "</color>";
}

void UIQuestObjective::SetObjectiveToManage(const std::shared_ptr<BaseQuestObjective>& objective) {
    // Has to run before the objective is replaced, since it unsubscribes from the one still held
    // in `_objectiveManaged`.
    StopListening();
    _objectiveManaged = objective;
    if (!objective) return;
    objective->onUpdate.AddListener([this](BaseQuestObjective& o) { OnObjectiveUpdate(o); }, this);
    objective->onComplete.AddListener([this](BaseQuestObjective& o) { OnObjectiveUpdate(o); },
                                      this);
    UpdateUI();
}

void UIQuestObjective::OnObjectiveUpdate(BaseQuestObjective&) {
    UpdateUI();
}

void UIQuestObjective::UpdateUI() {
    eng::Text* t = _textProgression.get();
    if (!t || !_objectiveManaged) return;
    t->text = ColorizeHTML(_objectiveManaged->GetObjectiveProgressionText(),
                           _objectiveManaged->isComplete ? colorCompleted : colorDefault);
}

void UIQuestObjective::StopListening() {
    if (!_objectiveManaged) return;
    _objectiveManaged->onUpdate.RemoveListener(this);
    _objectiveManaged->onComplete.RemoveListener(this);
}

void UIQuestObjective::OnDestroy() {
    KSBehaviour::OnDestroy();
    // The listeners capture this component, and the objective can live on after the line is gone.
    StopListening();
}
