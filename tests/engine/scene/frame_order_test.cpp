// Systems run in the frame order the table declares, whatever order they came in.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "scene/world.h"

using namespace eng;

namespace {

using RunLog = std::vector<std::string>;

// Logs each run as its name and the stage number, such as "ui@0", so one list shows both the order
// of the systems and the stage each ran in.
struct Stub final : System {
    Stub(std::string name, RunLog& log) : name(std::move(name)), log(log) {}
    void Run(Stage stage, World&) override {
        log.push_back(name + "@" + std::to_string(int(stage)));
    }
    std::string name;
    // A reference, so the log must outlive the stub; the tests declare the log first.
    RunLog& log;
};

struct Added {
    const char* name;
    SystemKind kind;
};

struct OrderCase {
    const char* what;
    std::vector<Added> added;  // in the order they are added
    RunLog expected;           // one frame
};

// These suffixes are the numeric Stage values as Stub prints them. Renumbering the stages means
// changing them here as well.
const char* kInput = "@0";
const char* kTweens = "@2";
const char* kAnimation = "@3";
const char* kCameras = "@4";
const char* kRender = "@5";

std::string At(const char* name, const char* stage) {
    return std::string(name) + stage;
}

// GoogleTest finds this by argument lookup and prints the case's description in its messages,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.what;
}

class FrameOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FrameOrder, RunsInDeclaredOrder) {
    const OrderCase& c = GetParam();
    World world;
    world.time().fixedDeltaTime = 0;  // no physics step: only the per-frame stages
    RunLog log;
    // The world is given plain pointers, so each stub is allocated on its own and keeps its
    // address when the vector grows.
    std::vector<std::unique_ptr<Stub>> stubs;
    for (const Added& a : c.added) {
        stubs.push_back(std::make_unique<Stub>(a.name, log));
        world.AddSystem(a.kind, stubs.back().get());
    }
    world.Frame(1.f / 60);
    EXPECT_EQ(log, c.expected);
}

// The first two cases add the same pair in opposite orders and expect the same log, which shows
// that order of arrival doesn't matter between kinds. It decides only within one kind, as with the
// two Tweens systems.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameOrder,
    ::testing::Values(
        OrderCase{"animators woken before the first particle",
                  {{"anim", SystemKind::Animators}, {"scene", SystemKind::RenderScene}},
                  {At("scene", kAnimation), At("anim", kAnimation)}},
        OrderCase{"particles woken before the first animator",
                  {{"scene", SystemKind::RenderScene}, {"anim", SystemKind::Animators}},
                  {At("scene", kAnimation), At("anim", kAnimation)}},
        OrderCase{"audio added before the renderer",
                  {{"audio", SystemKind::Audio}, {"gl", SystemKind::Renderer}},
                  {At("gl", kRender), At("audio", kRender)}},
        OrderCase{"the interface at both its stages, after the pump and the cameras",
                  {{"ui", SystemKind::Ui},
                   {"cams", SystemKind::Cameras},
                   {"pump", SystemKind::PlatformPump}},
                  {At("pump", kInput), At("ui", kInput), At("cams", kCameras), At("ui", kCameras)}},
        OrderCase{"two of a kind in the order they came",
                  {{"second", SystemKind::Tweens},
                   {"anim", SystemKind::Animators},
                   {"third", SystemKind::Tweens}},
                  {At("second", kTweens), At("third", kTweens), At("anim", kAnimation)}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes an underscore: "audio added" turns into "audio_added".
        std::string n;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (const char* p = info.param.what; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

TEST(FrameOrderRemove, LeavesEveryStage) {
    World world;
    world.time().fixedDeltaTime = 0;
    RunLog log;
    Stub ui("ui", log), cams("cams", log);
    world.AddSystem(SystemKind::Ui, &ui);
    world.AddSystem(SystemKind::Cameras, &cams);
    // A Ui system is registered at two stages, input and cameras. Removal has to clear both, or
    // "ui@0" or "ui@4" would still show up in the log.
    world.RemoveSystem(&ui);
    world.Frame(1.f / 60);
    EXPECT_EQ(log, RunLog{At("cams", kCameras)});
}

}  // namespace
