// Level reports and attribution events reach the report file only once the
// store holds the counters they go with. Each line waits in the store under
// "KS_REPORTS_PENDING1" (a JSON array of the lines) and is appended to the
// file once that value is on disk; the first save after it removes it. A kill
// before the save loses the lines with their counters; a kill after the file
// write leaves them pending for the next launch, which finds each already in
// the file and writes it no second time.
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class World;
}

namespace ReportOutbox {
inline constexpr const char* kStoredKey = "KS_REPORTS_PENDING1";

// Keeps `line` (a flat JSON object) pending; the end of the frame saves the
// store, so the line is in the file within the frame unless the save is
// refused (then after the store's next save).
void Queue(eng::World& world, const nlohmann::json& line);
// The end of a frame: saves the store once if a line came since, then
// writes the lines the file lacks once their pending value is on disk.
void EndOfFrame(eng::World& world);
// Writes the pending lines held on disk (a launch after a kill) now.
void Deliver(eng::World& world);
}  // namespace ReportOutbox
