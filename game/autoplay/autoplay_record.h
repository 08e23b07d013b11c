// AutoplayRecord: what the autoplay bot's time went to, level by level: the
// frames from the level's first frame to the next level, the tries (deaths
// and retries included) and the frames of each kind of activity. Read by the
// state dump, so a run tells where it was slow and which map it kept losing.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

class AutoplayRecord {
  public:
    enum class Activity {
        Ad,         // a full-screen ad has the frame
        Chest,      // asking for a chest's video
        Menu,       // the home, lost and won menus
        Screen,     // taps on the quest, shop and map-completed screens
        Returning,  // flown back to the ship, or dead
        Console,    // walking to the console of a cleared map
        Quest,      // walking to a quest giver
        Fight,      // shooting at an enemy
        Approach,   // going for an enemy, not yet aimed at it
        Retreat,    // backing off to heal
        Idle,       // nothing to do (enemies not out yet)
        Count
    };
    static const char* Name(Activity a);

    struct Level {
        int level = 0;
        long firstFrame = 0;
        long frames = 0;
        int tries = 1;
        bool cleared = false;
        std::array<long, size_t(Activity::Count)> activity{};
        // Damage the player took, by the name (digits dropped) of the nearest
        // enemy that had it within reach, "?" when none had.
        std::map<std::string, float> hurtBy;
    };

    // One frame of the bot at stored level `level`, spent on `a`; `lost`
    // when the game has just entered its lost state.
    void Note(long frame, int level, Activity a, bool lost);
    // The player lost `damage`, likely to `by` (empty when unknown).
    void Hurt(const std::string& by, float damage);
    const std::vector<Level>& levels() const { return levels_; }

  private:
    std::vector<Level> levels_;
};
