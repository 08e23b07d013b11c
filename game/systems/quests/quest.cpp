/*
 * Takes a quest from activation through completion to the paid claim, and keeps its progress file
 * in step. Activate subscribes to the objectives; each one that completes leads to
 * VerifyIsComplete, and once none is left open Complete sets the flags, saves and raises the
 * events. GetRewards then does the same for the claim. Bind has to come first, since the log, the
 * sounds, the payment and the file path all go through `_world`, and LoadSave has to precede
 * Activate, which reads the restored isClaimed.
 */
#include "quests/quest.h"

#include "core/data_manager.h"
#include "core/file_key.h"
#include "core/game_flow.h"
#include "quests/quest_file.h"
#include "quests/quest_inventory.h"
#include "quests/reward_processor.h"
#include "scene/world.h"
#include "services/ks_manager.h"
#include "store/data_folder.h"

// The function-local static is built on the first call, so it is ready whenever a listener
// subscribes, and the one event is shared by the quests of all worlds.
eng::Event<Quest&>& Quest::onAnyQuestComplete() {
    static eng::Event<Quest&> e;
    return e;
}

void Quest::Bind(eng::World& world) {
    _world = &world;
    for (auto& o : objectives)
        if (o) o->Bind(&world);
}

void Quest::Log(const std::string& line) const {
    if (_world) _world->log().Info(line);
}

void Quest::Activate() {
    if (isActive || isClaimed) return;
    for (auto& o : objectives) {
        if (!o) continue;
        // Dropping the old subscription first keeps a quest that is activated again from hearing
        // the same objective twice; subscribing before o->Activate() lets a completion raised
        // during that call be heard.
        o->onComplete.RemoveListener(this);
        o->onComplete.AddListener(
            [this](BaseQuestObjective& done) { OnOneObjectiveCompleted(done); }, this);
        o->Activate();
    }
    onActivate.Invoke(*this);
    isActive = true;
    Log("activate " + name);
}

void Quest::OnOneObjectiveCompleted(BaseQuestObjective&) {
    VerifyIsComplete();
}

// With three objectives and two complete, the loop returns at the open one. Null slots do not hold
// a quest back, and a quest with an empty list is not completed here.
void Quest::VerifyIsComplete() {
    for (auto& o : objectives)
        if (o && !o->isComplete) return;
    if (!objectives.empty()) Complete();
}

void Quest::Complete() {
    // A second call ends here, so the effects, the save and the events are not repeated for a
    // quest already complete.
    if (isComplete) return;
    isComplete = true;
    isActive = false;
    KSManager* ks = _world ? KSManager::instance(*_world) : nullptr;
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr) s->PlayEffect("Complete");
    if (GameFlow* g = _world ? KSBehaviour::game(*_world) : nullptr) {
        eng::World* w = _world;
        // Three pulses, asked for at 0, 0.25 and 0.5. The callback captures the world rather than
        // the quest and looks the managers up again when it fires, so it holds no pointer to
        // either.
        for (float at : {0.f, 0.25f, 0.5f})
            g->InvokeCallback(at, [w] {
                KSManager* k = KSManager::instance(*w);
                if (VibrationManager* v = k ? k->vibrationManager.get() : nullptr)
                    v->MediumImpact(0.03f, "");
            });
    }
    // Written now, so a finished quest outlives a crash before the next save.
    Save();
    onComplete.Invoke(*this);
    onAnyQuestComplete().Invoke(*this);
}

std::optional<int> Quest::NutsReward() const {
    auto it = rewards.find(EReward::Nuts);
    return it == rewards.end() ? std::nullopt : std::optional<int>(it->second);
}

void Quest::GetRewards() {
    if (!_world) return;
    if (!isComplete || isClaimed) {
        Log("[Quest] " + name + (isClaimed ? " is already claimed" : " is not complete") +
            ": no reward");
        return;
    }
    KSManager* ks = KSManager::instance(*_world);
    if (AdsManager* ads = ks ? ks->adsManager.get() : nullptr)
        ads->ShowInterstitial(nullptr, -1, false);
    const float pitch = _world->RandomRange(0.8f, 1.2f);
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Select1", 1.f, pitch, "", 0.03f);
    if (VibrationManager* v = ks ? ks->vibrationManager.get() : nullptr) v->SoftImpact(0.03f, "");
    // Set before paying, so a call that comes back in while the rewards are handed out is refused
    // by the check above.
    isClaimed = true;
    RewardProcessor::GetRewards(*_world, rewards);
    // The nuts reach the disk at once, then the claim: a kill after the
    // claim leaves the nuts paid once and the quest claimed.
    if (DataManager* dm = KSBehaviour::dataManager(*_world)) dm->ForceSave();
    Save();
    onClaimReward.Invoke(*this);
    isActive = false;
}

std::filesystem::path Quest::File() const {
    if (!_world) return {};
    std::filesystem::path folder = QuestFile::Folder(*_world);
    // An empty folder stays empty instead of turning into a relative path; otherwise a guid of
    // "ab12" gives the file Quest_ab12 in that folder.
    return folder.empty() ? folder : folder / (FILE_PREFIX + guid);
}

bool Quest::Save() const {
    if (!_world) return false;
    // The guid becomes part of a file name, so it is checked before the path is built.
    if (!IsValidFileKey(guid)) {
        _world->log().Error("[Quest] " + name + ": the guid '" + guid +
                            "' cannot name a file; not saved");
        return false;
    }
    const std::filesystem::path file = File();
    if (file.empty()) return false;
    std::string error;
    if (!eng::WriteFileAtomically(file, QuestFile::Write(*this), &error)) {
        _world->log().Error("[Quest] " + error);
        return false;
    }
    return true;
}

void Quest::LoadSave() {
    // A guid unfit for a file name gives an empty path and takes the same route as a missing file:
    // default values and no error.
    const std::filesystem::path file = IsValidFileKey(guid) ? File() : std::filesystem::path();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        ResetValuesToDefault();
        return;
    }
    std::string text, error;
    if (!eng::ReadDataFile(file, QuestInventory::kMaxFileBytes, text, &error) ||
        !LoadValuesFromJson(text, &error)) {
        // Moves the unreadable file out of the way, for instance Quest_ab12 to Quest_ab12.corrupt,
        // so that the next Save does not overwrite it.
        std::filesystem::path aside = file;
        aside += ".corrupt";
        std::filesystem::rename(file, aside, ec);
        _world->log().Error("[Quest] " + file.string() + " does not parse (" + error +
                            "); kept as " + aside.filename().string() + ", the quest starts fresh");
        ResetValuesToDefault();
    }
}

bool Quest::LoadValuesFromJson(const std::string& json, std::string* error) {
    // Parses into a separate value first; the quest's own fields are touched only after the whole
    // text has been accepted.
    QuestFile::Stored stored;
    if (!QuestFile::Read(json, stored, error)) return false;
    isComplete = stored.isComplete;
    isClaimed = stored.isClaimed;
    // Stored objectives pair with the asset's by position and the shorter list sets the end: three
    // stored against two held loads the first two.
    for (size_t i = 0; i < stored.objectives.size() && i < objectives.size(); ++i)
        if (objectives[i]) objectives[i]->LoadData(stored.objectives[i]);
    return true;
}

void Quest::ResetValuesToDefault() {
    isComplete = false;
    isClaimed = false;
    for (auto& o : objectives)
        if (o) o->ResetValues();
}

void Quest::ResetDatas() {
    isActive = false;
    ResetValuesToDefault();
}
