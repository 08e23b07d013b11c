// IItemInfos: the read-only trio the shop and equip screens show for an item.
#pragma once

#include <string>

class IItemInfos {
  public:
    virtual ~IItemInfos() = default;
    // A sprite name (a generated icon or a PNG under content).
    virtual const std::string& Icon() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Desc() const = 0;
};
