/*
 * Turns the bot's per-level record into JSON, or gives null when the scene has no bot.
 */
#include "state_dump_autoplay.h"

#include "autoplay/autoplay_bot.h"
#include "scene/world.h"

nlohmann::json AutoplayStateDump(eng::World& world) {
    using nlohmann::json;
    const AutoplayBot* bot = world.FindObjectOfType<AutoplayBot>();
    if (!bot) return nullptr;
    json levels = json::array();
    for (const AutoplayRecord::Level& l : bot->record().levels()) {
        // Activities with a zero count get no key, so counts of 0, 12, 0 give an object with one
        // entry, 12. The array index is the Activity value that names it.
        json activity = json::object();
        for (size_t i = 0; i < l.activity.size(); ++i)
            if (l.activity[i] > 0)
                activity[AutoplayRecord::Name(AutoplayRecord::Activity(i))] = l.activity[i];
        levels.push_back({{"level", l.level},
                          {"firstFrame", l.firstFrame},
                          {"frames", l.frames},
                          {"tries", l.tries},
                          {"cleared", l.cleared},
                          {"activity", activity},
                          {"hurtBy", l.hurtBy}});
    }
    return {{"levels", levels}};
}
