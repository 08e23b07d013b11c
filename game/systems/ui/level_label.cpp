/*
 * Rewrites the label only when the stored level differs from the one last written.
 */
#include "ui/level_label.h"

#include "core/data_manager.h"

void LevelLabel::Refresh() {
    DataManager* dm = dataManager();
    eng::Text* t = label.get();
    // Leaves _shown untouched, so the level is written once both exist.
    if (!dm || !t) return;
    const int level = dm->GetLevel();
    if (level == _shown) return;
    _shown = level;
    t->text = prefix + std::to_string(level);
}
