// The text of a quest file: an indented JSON object with "isComplete",
// "isClaimed", "objectives" (each with its "$type", counter and
// "isComplete") and "GUID", in that order. Reading accepts any whitespace
// and member order; "$type", when present, must name one of the two kinds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class World;
}
class Quest;

namespace QuestFile {
// The data folder quest files live in (the store's); empty without a store.
std::filesystem::path Folder(const eng::World& world);

std::string Write(const Quest& quest);

struct Stored {
    bool isComplete = false;
    bool isClaimed = false;
    // Each element reduced to the members of the kind its "$type" names
    // (the base kind keeps "isComplete" only).
    std::vector<nlohmann::json> objectives;
};
// False with `error` when `text` is not a quest file.
bool Read(const std::string& text, Stored& out, std::string* error);
}  // namespace QuestFile
