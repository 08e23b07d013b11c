/*
 * Parses a scenario script, one "at FRAME COMMAND" per line, into a list of commands sorted by
 * frame. Each line is split into words and checked in full, so the runner can carry commands out
 * without checking their form again. Some verbs are handed to parsers of their own, which read the
 * rest of the line from the same stream. The first bad line ends the parse with its file name and
 * line number.
 */
#include "scenario.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "json/number_chars.h"
#include "scenario_ads.h"
#include "scenario_hit.h"
#include "scenario_kill.h"
#include "scenario_modules.h"
#include "scenario_workshops.h"
#include "skills/e_skill.h"

namespace {
// NaN and infinities parse as numbers but mean nothing as input.
bool ToFloat(const std::string& s, float& out) {
    return eng::ParseFloat(s, out) && std::isfinite(out);
}
// Accepts whole numbers from 0 up that fill the string: "-1", "3x" and an empty string all fail.
bool ToLong(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}
// Takes what is left of the line, keeping spaces inside it, so names may have several words.
// Blanks at both ends go, and so does the carriage return of a Windows line ending: " left
// shift\r" gives a = 1 and b = 10, hence the 10 characters "left shift".
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t a = rest.find_first_not_of(" \t");
    size_t b = rest.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : rest.substr(a, b - a + 1);
}
}  // namespace

std::optional<Script> ParseScript(const std::string& text, const std::string& fileName,
                                  std::string* error) {
    Script s;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNo;
        // Cuts at the first # wherever it stands, so key and file names cannot contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string at, frame, verb;
        if (!(in >> at)) continue;  // blank or comment
        auto fail = [&](const std::string& why) {
            *error = fileName + ":" + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        ScriptCommand c;
        // Kept so that warnings given while the script runs can still name the line.
        c.line = lineNo;
        if (at != "at" || !(in >> frame) || !ToLong(frame, c.frame) || !(in >> verb))
            return fail("expected 'at FRAME COMMAND ...'");
        if (verb == "key") {
            c.kind = ScriptCommand::Kind::Key;
            if (!(in >> c.action) || (c.action != "down" && c.action != "up"))
                return fail("expected 'key down|up NAME'");
            c.name = Rest(in);
            if (c.name.empty()) return fail("expected a key name");
        } else if (verb == "axis") {
            c.kind = ScriptCommand::Kind::Axis;
            std::string v;
            // ToFloat has already refused NaN, which would slip through both range comparisons
            // because each is false for it.
            if (!(in >> c.name >> v) || (c.name != "Horizontal" && c.name != "Vertical") ||
                !ToFloat(v, c.value) || c.value < -1 || c.value > 1)
                return fail("expected 'axis Horizontal|Vertical V' with V in -1..1");
        } else if (verb == "stick") {
            c.kind = ScriptCommand::Kind::Stick;
            std::string x, y;
            if (!(in >> x >> y) || !ToFloat(x, c.vec.x) || !ToFloat(y, c.vec.y) ||
                std::abs(c.vec.x) > 1 || std::abs(c.vec.y) > 1)
                return fail("expected 'stick X Y' with X and Y in -1..1");
        } else if (verb == "button") {
            c.kind = ScriptCommand::Kind::Button;
            if (!(in >> c.action >> c.name) ||
                (c.action != "down" && c.action != "up" && c.action != "click"))
                return fail("expected 'button down|up|click NAME'");
        } else if (verb == "drag") {
            // Unlike the stick, a drag has no range limit; its values need only be finite.
            c.kind = ScriptCommand::Kind::Drag;
            std::string x, y;
            if (!(in >> x >> y) || !ToFloat(x, c.vec.x) || !ToFloat(y, c.vec.y))
                return fail("expected 'drag DX DY'");
        } else if (verb == "dump" || verb == "screenshot") {
            c.kind = verb == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Screenshot;
            c.name = Rest(in);
            if (c.name.empty()) return fail("expected a file name");
        } else if (verb == "pad") {
            std::string what;
            if (!(in >> what))
                return fail("expected 'pad down|up BUTTON' or 'pad stick left|right X Y'");
            if (what == "stick") {
                c.kind = ScriptCommand::Kind::PadStick;
                std::string x, y;
                if (!(in >> c.name >> x >> y) || (c.name != "left" && c.name != "right") ||
                    !ToFloat(x, c.vec.x) || !ToFloat(y, c.vec.y) || std::abs(c.vec.x) > 1 ||
                    std::abs(c.vec.y) > 1)
                    return fail("expected 'pad stick left|right X Y' with X and Y in -1..1");
            } else if (what == "down" || what == "up") {
                c.kind = ScriptCommand::Kind::Pad;
                c.action = what;
                // The order is part of the meaning: the index is stored as the id and later cast
                // to eng::PadButton. "North", for example, becomes 3.
                static const char* kButtons[] = {"South",        "East",          "West",  "North",
                                                 "LeftShoulder", "RightShoulder", "Start", "Back"};
                if (!(in >> c.name) || std::find(std::begin(kButtons), std::end(kButtons),
                                                 c.name) == std::end(kButtons))
                    return fail(
                        "expected a gamepad button: South East West North LeftShoulder "
                        "RightShoulder Start Back");
                c.id = int(std::find(std::begin(kButtons), std::end(kButtons), c.name) -
                           std::begin(kButtons));
            } else {
                return fail("expected 'pad down|up BUTTON' or 'pad stick left|right X Y'");
            }
        } else if (verb == "pointer") {
            c.kind = ScriptCommand::Kind::Pointer;
            std::string id, x, y;
            long idv = 0;
            if (!(in >> c.action >> id >> x >> y) ||
                (c.action != "down" && c.action != "move" && c.action != "up") ||
                !ToLong(id, idv) || !ToFloat(x, c.vec.x) || !ToFloat(y, c.vec.y))
                return fail("expected 'pointer down|move|up ID X Y'");
            c.id = int(idv);
        } else if (verb == "equip") {
            c.kind = ScriptCommand::Kind::Equip;
            // The index is the slot number passed to EquipSkill: attack is 0, skill1 is 1 and
            // skill2 is 2.
            static const char* kSlots[] = {"attack", "skill1", "skill2"};
            std::string slot;
            in >> slot >> c.name;
            // This `at` hides the line's first word of the same name. A missing slot word leaves
            // `slot` empty, which matches none of the three and so fails below. NONE is refused by
            // name, so a script cannot use it to empty a slot.
            const auto at = std::find(std::begin(kSlots), std::end(kSlots), slot);
            if (at == std::end(kSlots) || c.name == "NONE" ||
                std::find(kESkillNames.begin(), kESkillNames.end(), c.name) == kESkillNames.end())
                return fail(
                    "expected 'equip attack|skill1|skill2 SKILL' with a skill of content/Skills");
            c.id = int(at - std::begin(kSlots));
        } else if (verb == "module") {
            std::string why;
            // Like the other verb parsers below, this one fills in the command and puts its
            // complaint in `why`; `fail` then adds the file and line.
            if (!ParseModuleLine(in, c, &why)) return fail(why);
        } else if (verb == "hit") {
            std::string why;
            if (!ParseHitCommand(in, c, &why)) return fail(why);
        } else if (IsAdsVerb(verb)) {
            if (std::string why; !ParseAdsCommand(verb, in, c, &why)) return fail(why);
        } else if (verb == "goto") {
            if (std::string why; !ParseGotoLine(in, c, &why)) return fail(why);
        } else if (verb == "kill") {
            if (std::string why; !ParseKillLine(in, c, &why)) return fail(why);
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "'");
        }
        // Key, dump and screenshot have taken the whole rest of the line as a name. For the others
        // a leftover word is a mistake: "at 5 quit now" fails with "unexpected 'now'".
        std::string extra;
        if (c.kind != ScriptCommand::Kind::Key && c.kind != ScriptCommand::Kind::Dump &&
            c.kind != ScriptCommand::Kind::Screenshot && (in >> extra))
            return fail("unexpected '" + extra + "'");
        s.commands.push_back(std::move(c));
    }
    // The runner moves through the list with a single index and needs it in frame order. The sort
    // is stable so that lines of one frame keep their order in the file: frames 10, 5, 10 become
    // 5, 10, 10, with the earlier of the two 10s still first.
    std::stable_sort(
        s.commands.begin(), s.commands.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
    // A text with only blank and comment lines gives an empty script, which is a success and not
    // an error.
    return s;
}
