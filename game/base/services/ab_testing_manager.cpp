/*
 * Decides which A/B sample the player belongs to and answers questions about it. The first call to
 * GetPlayerSample draws a sample if none is stored, reads it back from the data manager and keeps
 * it in _sample for the life of this object. The other queries build on that value, and sample
 * names carry the configured version in front.
 */
#include "services/ab_testing_manager.h"

#include "services/ks_manager.h"

namespace {
std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}
}  // namespace

void ABTestingManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->abTestingManager = eng::RefOf(this);
}

void ABTestingManager::Start() {
    KSManager* ks = KSMANAGER().get();
    if (ks && ks->ksConfig && ks->ksConfig->ABDebugLog)
        DebugLog("[AB Testing] : " + GetPlayerSample());
}

int ABTestingManager::Version() const {
    KSManager* ks = KSMANAGER().get();
    return ks && ks->ksConfig ? ks->ksConfig->ABVersion : 1;
}

std::string ABTestingManager::GetSampleName(const std::string& variant) const {
    // Version 2 and " big ui " give "2-big ui".
    return std::to_string(Version()) + "-" + Trim(variant);
}

std::vector<std::string> ABTestingManager::GetSampleList() const {
    std::vector<std::string> list;
    KSManager* ks = KSMANAGER().get();
    // Without variants there is no test, so not even "control" is listed.
    if (!ks || !ks->ksConfig || ks->ksConfig->ABSamples.empty()) return list;
    list.push_back(GetSampleName("control"));
    for (const auto& v : ks->ksConfig->ABSamples) list.push_back(GetSampleName(v));
    return list;
}

std::string ABTestingManager::PickSample(const std::vector<std::string>& list, float r) {
    const float n = float(list.size());
    // Equal slices of 0..1: with three entries, r = 0.5 is past 1/3 but below 2/3 and picks the
    // second. An r of 1 or more picks nothing.
    for (size_t i = 0; i < list.size(); ++i)
        if (r < float(i + 1) / n) return list[i];
    return "";
}

const std::string& ABTestingManager::GetPlayerSample() {
    if (_sample) return *_sample;
    KSManager* ks = KSMANAGER().get();
    KSDataManager* data = ks ? ks->dataManager.get() : nullptr;
    std::string sample;
    if (data) {
        if (!data->HasPlayerSample())
            data->SetPlayerSample(PickSample(GetSampleList(), world().RandomRange(0.f, 1.f)));
        sample = data->GetPlayerSample();
    }
    // Replaces only the value kept in memory; the stored draw stays as it was.
    if (KSManager::IsTestBuild(world()) && ks && ks->ksConfig &&
        !ks->ksConfig->ABForcedSample.empty())
        sample = GetSampleName(ks->ksConfig->ABForcedSample);
    // An empty sample is kept as well: the optional tells "none" from "not asked yet".
    _sample = std::move(sample);
    return *_sample;
}

bool ABTestingManager::IsPlayerSample(const std::string& a) {
    // Answers can be cached because _sample does not change once set.
    if (auto it = _results.find(a); it != _results.end()) return it->second;
    bool result = GetPlayerSample() == GetSampleName(a);
    _results[a] = result;
    return result;
}

bool ABTestingManager::IsPlayerSampleContains(const std::string& a) {
    const std::string& sample = GetPlayerSample();
    const std::string prefix = std::to_string(Version()) + "-";
    // A sample stored under another version fails the prefix test: "1-big ui" does not count once
    // the version is 2.
    return sample.starts_with(prefix) && sample.find(a) != std::string::npos;
}
