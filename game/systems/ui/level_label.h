// LevelLabel: the stored level on the HUD ("LEVEL 3"), kept up to date.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/text.h"

class LevelLabel : public KSBehaviour {
    ENG_TYPE(LevelLabel, KSBehaviour)
  public:
    eng::Ref<eng::Text> label;
    // What comes before the number.
    std::string prefix = "LEVEL ";

    void Start() override { Refresh(); }
    // The level changes at the console without an event of its own: a
    // look at the stored value each frame costs one read.
    void Update() override { Refresh(); }
    void Refresh();

    static void Reflect(eng::Fields<LevelLabel>& f) {
        f("label", &LevelLabel::label)("prefix", &LevelLabel::prefix);
    }

  private:
    int _shown = -1;
};
