/*
 * Turns a content list into objective objects and back. The "type" string picks the class to
 * create, and that class's reflected fields then load the values. Dump writes the same shape, so
 * both directions rely on the reflected type names.
 */
#include "quests/objective_list_field.h"

#include "quests/objective_kill_int_entity_id.h"
#include "quests/objective_pickup.h"

namespace eng {

void FieldTraits<QuestObjectiveList>::Load(QuestObjectiveList& v, const json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("", "expected a list of objectives");
    // Existing entries are dropped first: loading replaces the list and does not append.
    v.clear();
    for (const json& e : j) {
        if (!e.is_object() || !e.contains("type") || !e.at("type").is_string())
            ctx.Fail("", "an objective is {\"type\": ..., \"fields\": {...}}");
        const std::string& kind = e.at("type").get_ref<const std::string&>();
        std::shared_ptr<BaseQuestObjective> o;
        if (kind == ObjectiveKillIntEntityID::StaticType().name)
            o = std::make_shared<ObjectiveKillIntEntityID>();
        else if (kind == ObjectivePickup::StaticType().name)
            o = std::make_shared<ObjectivePickup>();
        else
            ctx.Fail("", "unknown objective type '" + kind +
                             "' (ObjectiveKillIntEntityID or ObjectivePickup)");
        for (auto& [key, value] : e.items()) {
            // Already read above, because the object must exist before its fields can load,
            // whatever order the keys come in. Without a "fields" key the objective keeps its
            // defaults.
            if (key == "type") continue;
            if (key != "fields") ctx.Fail(key, "unknown key of an objective");
            if (!value.is_object()) ctx.Fail("fields", "expected an object");
            for (auto& [name, fieldValue] : value.items()) {
                const FieldInfo* f = o->type().Field(name);
                if (!f) ctx.Fail(name, "unknown field of " + kind);
                f->Load(*o, fieldValue, ctx);
            }
        }
        v.push_back(std::move(o));
    }
}

json FieldTraits<QuestObjectiveList>::Dump(const QuestObjectiveList& v) {
    json a = json::array();
    for (auto& o : v)
        if (o) a.push_back({{"type", o->type().name}, {"fields", DumpFields(*o)}});
    return a;
}

}  // namespace eng
