#include "services/report_outbox.h"

#include "scene/world.h"
#include "services/analytics_file.h"
#include "store/store.h"

namespace {
// Far more than a frame ever queues: a longer stored list is not ours.
constexpr std::size_t kMaxPending = 256;

struct OutboxFrame {
    bool saveWanted = false;   // a line came in this frame: save at its end
    bool writeFailed = false;  // the file refused a line: wait for the next one
};

OutboxFrame& FrameState(eng::World& world) {
    if (auto* f = world.Get<OutboxFrame>()) return *f;
    return world.Add(std::make_shared<OutboxFrame>());
}

// A pending line is a flat object, as the game writes them: anything else in
// the stored value is not ours and is never written to the file.
bool IsFlatObject(const nlohmann::json& j) {
    if (!j.is_object() || j.empty()) return false;
    for (const auto& [key, value] : j.items())
        if (value.is_structured()) return false;
    return true;
}

nlohmann::json Pending(eng::World& world, eng::KeyValueStore& store) {
    const std::string text = store.GetString(ReportOutbox::kStoredKey, "");
    if (text.empty()) return nlohmann::json::array();
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_array() || j.size() > kMaxPending) {
        world.log().Error(std::string("[Analytics] stored ") + ReportOutbox::kStoredKey +
                          " is not a list of reports; dropped");
        store.DeleteKey(ReportOutbox::kStoredKey);
        return nlohmann::json::array();
    }
    return j;
}
}  // namespace

namespace ReportOutbox {

void Queue(eng::World& world, const nlohmann::json& line) {
    auto* store = world.Get<eng::KeyValueStore>();
    if (!store) {
        // No store, no counters to keep in step with: straight to the file.
        AppendAnalyticsLine(world, line);
        return;
    }
    nlohmann::json pending = Pending(world, *store);
    pending.push_back(line);
    store->SetString(kStoredKey,
                     pending.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    OutboxFrame& frame = FrameState(world);
    frame.saveWanted = true;
    frame.writeFailed = false;
}

void EndOfFrame(eng::World& world) {
    auto* store = world.Get<eng::KeyValueStore>();
    if (!store) return;
    OutboxFrame& frame = FrameState(world);
    if (frame.saveWanted) {
        frame.saveWanted = false;
        // Once per new line, not every frame: a refused save is retried by
        // the store's own back-off.
        store->Flush();
    }
    if (!frame.writeFailed) Deliver(world);
}

void Deliver(eng::World& world) {
    auto* store = world.Get<eng::KeyValueStore>();
    if (!store || !store->HasKey(kStoredKey) || !store->IsSaved(kStoredKey)) return;
    for (const nlohmann::json& line : Pending(world, *store)) {
        if (!IsFlatObject(line)) continue;
        if (AnalyticsLineRecorded(world, line)) continue;  // written before a kill
        if (!AppendAnalyticsLine(world, line)) {
            world.log().Warning("[Analytics] report not written; kept for later");
            FrameState(world).writeFailed = true;
            return;
        }
    }
    store->DeleteKey(kStoredKey);
}

}  // namespace ReportOutbox
