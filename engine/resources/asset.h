// Asset: a data asset loaded from content/ (skills, suits, registries ...).
// Shared by everyone who loads it; declared with ENG_TYPE like a component.
#pragma once

#include <string>

#include "reflect/reflect.h"

namespace eng {

class Asset : public Reflected {
    ENG_TYPE(Asset, Reflected)
  public:
    // The resource name: the last part of its path ("Maps/Map0" -> "Map0").
    std::string name;
    // Called once after the fields were loaded.
    virtual void OnLoaded() {}
};

// A raw text file of content/ (for JSON text assets).
class TextAsset : public Asset {
    ENG_TYPE(TextAsset, Asset)
  public:
    std::string text;
};

}  // namespace eng
