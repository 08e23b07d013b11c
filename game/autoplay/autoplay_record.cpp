/*
 * Keeps one running entry per stretch of play at a level. Note opens a new entry whenever the
 * level number changes, then counts the frame into the last one, and Hurt adds its damage to that
 * same entry.
 */
#include "autoplay/autoplay_record.h"

#include <iterator>

const char* AutoplayRecord::Name(Activity a) {
    static constexpr const char* kNames[] = {"ad",        "chest",   "menu",  "screen",
                                             "returning", "console", "quest", "fight",
                                             "approach",  "retreat", "idle"};
    static_assert(std::size(kNames) == size_t(Activity::Count));
    return kNames[size_t(a)];
}

void AutoplayRecord::Note(long frame, int level, Activity a, bool lost) {
    if (levels_.empty() || levels_.back().level != level) {
        // Only a rise clears the old entry: from 3 to 4 does, from 3 back to 1 does not.
        if (!levels_.empty() && level > levels_.back().level) levels_.back().cleared = true;
        levels_.push_back({});
        levels_.back().level = level;
        levels_.back().firstFrame = frame;
    }
    Level& l = levels_.back();
    ++l.frames;
    ++l.activity[size_t(a)];
    if (lost) ++l.tries;
}

void AutoplayRecord::Hurt(const std::string& by, float damage) {
    if (levels_.empty()) return;
    std::string kind;
    // Without digits, numbered copies share a total: "Tank12" and "Tank3" both add to "Tank".
    for (char c : by)
        if (c < '0' || c > '9') kind += c;
    levels_.back().hurtBy[kind.empty() ? "?" : kind] += damage;
}
