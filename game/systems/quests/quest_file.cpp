/*
 * Converts a quest to the JSON text of its file and checks such text on the way back. Write asks
 * each objective for its own SaveData, while Read builds no objectives: it fills a Stored with the
 * flags and a reduced JSON object per objective, which Quest hands to LoadData. Missing members
 * are tolerated, but a known member of the wrong type rejects the whole text.
 */
#include "quests/quest_file.h"

#include "quests/objective_kill_int_entity_id.h"
#include "quests/objective_pickup.h"
#include "quests/quest.h"
#include "quests/quest_objective_types.h"
#include "scene/world.h"
#include "store/store.h"

namespace QuestFile {

std::filesystem::path Folder(const eng::World& world) {
    auto* kv = world.Get<eng::KeyValueStore>();
    return kv ? kv->file().parent_path() : std::filesystem::path();
}

std::string Write(const Quest& quest) {
    // ordered_json keeps members in the order they are assigned, so moving these lines changes the
    // layout of the file.
    nlohmann::ordered_json j;
    j["isComplete"] = quest.isComplete;
    j["isClaimed"] = quest.isClaimed;
    j["objectives"] = nlohmann::ordered_json::array();
    for (auto& o : quest.objectives)
        if (o) j["objectives"].push_back(o->SaveData());
    j["GUID"] = quest.guid;
    return j.dump(2) + "\n";
}

namespace {
// An absent key counts as success and leaves `out` at its default; only a present value of another
// type fails.
bool ReadBool(const nlohmann::json& j, const char* key, bool& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
        *error = std::string("\"") + key + "\" is not a boolean";
        return false;
    }
    out = it->get<bool>();
    return true;
}
}  // namespace

// `error` has to point to a string, as each failure writes through it.
bool Read(const std::string& text, Stored& out, std::string* error) {
    // With exceptions turned off, bad text yields a discarded value, which the next test catches.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        *error = "not a JSON object";
        return false;
    }
    Stored s;
    if (!ReadBool(j, "isComplete", s.isComplete, error) ||
        !ReadBool(j, "isClaimed", s.isClaimed, error))
        return false;
    if (auto it = j.find("objectives"); it != j.end()) {
        if (!it->is_array()) {
            *error = "\"objectives\" is not an array";
            return false;
        }
        for (const nlohmann::json& e : *it) {
            if (!e.is_object()) {
                *error = "an objective is not an object";
                return false;
            }
            // Copies over only the known members: a pickup entry with "_totalPickedUp",
            // "isComplete" and some other key keeps the first two.
            nlohmann::json kept = nlohmann::json::object();
            // Stays null when there is no "$type", and then no counter is read.
            const char* counter = nullptr;
            if (auto t = e.find("$type"); t != e.end()) {
                if (t->is_string() && *t == QuestObjectiveTypes::kKill)
                    counter = ObjectiveKillIntEntityID::kCounter;
                else if (t->is_string() && *t == QuestObjectiveTypes::kPickup)
                    counter = ObjectivePickup::kCounter;
                else {
                    *error = "unknown objective \"$type\" " + t->dump();
                    return false;
                }
            }
            if (auto c = e.find("isComplete"); c != e.end()) {
                if (!c->is_boolean()) {
                    *error = "an objective's \"isComplete\" is not a boolean";
                    return false;
                }
                kept["isComplete"] = *c;
            }
            if (counter)
                if (auto c = e.find(counter); c != e.end()) {
                    // A stored 3 passes; 3.0 and "3" do not.
                    if (!c->is_number_integer()) {
                        *error = std::string("\"") + counter + "\" is not an integer";
                        return false;
                    }
                    kept[counter] = *c;
                }
            s.objectives.push_back(std::move(kept));
        }
    }
    out = std::move(s);
    return true;
}

}  // namespace QuestFile
