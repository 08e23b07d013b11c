// The windowed game under a display: its last frame read back as pixels
// (the player, the sky, a lit crate, the on-screen controls), and the view
// turned by the gamepad's right stick and by a mouse drag. These runs skip
// without a display; each run of this program gets an Xvfb of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The layout the HUD is authored at (the canvas scales it to the window).
constexpr glm::vec2 kReference{1248, 2688};

struct Rgb {
    int r = 0, g = 0, b = 0;
    int luma() const { return (299 * r + 587 * g + 114 * b) / 1000; }
};

std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class Picture {
  public:
    explicit Picture(const fs::path& file) {
        unsigned char* p = stbi_load(file.c_str(), &width_, &height_, nullptr, 3);
        if (!p) return;
        pixels_.assign(p, p + size_t(width_) * size_t(height_) * 3);
        stbi_image_free(p);
    }
    bool ok() const { return !pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // The per-channel median of the 5 x 5 patch around (x, y), origin top
    // left: a stray particle or an edge does not decide the colour.
    Rgb At(glm::vec2 pos) const {
        std::vector<int> ch[3];
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = std::clamp(int(pos.x) + dx, 0, width_ - 1);
                const int y = std::clamp(int(pos.y) + dy, 0, height_ - 1);
                for (int c = 0; c < 3; ++c)
                    ch[c].push_back(
                        pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 3 + size_t(c)]);
            }
        for (auto& v : ch) std::nth_element(v.begin(), v.begin() + 12, v.end());
        return {ch[0][12], ch[1][12], ch[2][12]};
    }

  private:
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
};

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

bool NoDisplay(const GameRun& r) {
    return r.exitCode == 2 && r.output.find("no display found") != std::string::npos;
}

// Runs the game in a window. In a sanitizer build its leak check is off:
// the display stack (D-Bus, the GL driver, unloaded with the window) keeps
// one-time allocations that cannot be told apart from the game's, and the
// headless runs check the game's own. Memory errors still end the run.
GameRun RunWindowed(std::vector<std::string> args, const fs::path& workDir = {}) {
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string saved = old ? old : "";
    setenv("ASAN_OPTIONS", (saved.empty() ? "" : saved + ":").append("detect_leaks=0").c_str(), 1);
    args.insert(args.begin(), "--fixed-step");
    GameRun r = workDir.empty() ? RunGame(args) : RunGame(args, workDir);
    if (old)
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    return r;
}

// Where a world point lands in the picture (origin top left), from the
// camera in the dump; nothing when it is behind the camera.
std::optional<glm::vec2> Project(const json& camera, glm::vec3 point, glm::vec2 picture) {
    const glm::vec3 eye(camera["position"][0].get<float>(), camera["position"][1].get<float>(),
                        camera["position"][2].get<float>());
    // Euler angles turn about Z, then X, then Y.
    glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(camera["yaw"].get<float>()), {0, 1, 0});
    turn = glm::rotate(turn, glm::radians(camera["pitch"].get<float>()), {1, 0, 0});
    const glm::vec3 p = glm::transpose(glm::mat3(turn)) * (point - eye);
    if (p.z <= 0.01f) return std::nullopt;
    const float tanHalf = std::tan(glm::radians(camera["fieldOfView"].get<float>()) / 2);
    const glm::vec2 ndc(p.x / (p.z * tanHalf * picture.x / picture.y), p.y / (p.z * tanHalf));
    return glm::vec2((ndc.x + 1) / 2 * picture.x, (1 - ndc.y) / 2 * picture.y);
}

const json* FindNamed(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const auto& c : node["children"])
            if (const json* f = FindNamed(c, name)) return f;
    return nullptr;
}

// The picture position (origin top left) of the centre of the HUD element
// `name` plus `offset` reference pixels (y up), from its anchors in the HUD.
glm::vec2 HudPoint(const json& hud, const std::string& name, glm::vec2 picture,
                   glm::vec2 offset = {0, 0}) {
    const json* node = FindNamed(hud, name);
    EXPECT_TRUE(node) << name;
    glm::vec2 anchor{0}, anchored{0};
    for (const auto& c : node ? (*node)["components"] : json::array())
        if (c["type"] == "RectTransform") {
            const json& f = c["fields"];
            anchor = {f["anchorMin"][0].get<float>(), f["anchorMin"][1].get<float>()};
            anchored = {f["anchoredPosition"][0].get<float>(),
                        f["anchoredPosition"][1].get<float>()};
        }
    // The canvas matches width and height half and half.
    const float scale = std::sqrt(picture.x / kReference.x * picture.y / kReference.y);
    const glm::vec2 fromBottomLeft = anchor * picture + (anchored + offset) * scale;
    return {fromBottomLeft.x, picture.y - fromBottomLeft.y};
}

// The window's size in pixels, from a one-frame screenshot (once per
// program); the run is kept for a test to report.
struct WindowProbe {
    GameRun run;
    std::optional<glm::vec2> size;
};

const WindowProbe& ProbeWindow() {
    static const WindowProbe probe = [] {
        TempDir dir;
        WindowProbe p;
        p.run = RunWindowed({"--frames", "1", "--data-dir", (dir.path / "save").string(),
                             "--screenshot", (dir.path / "probe.png").string()});
        int w = 0, h = 0, n = 0;
        if (p.run.exitCode == 0 && stbi_info((dir.path / "probe.png").c_str(), &w, &h, &n))
            p.size = glm::vec2(float(w), float(h));
        return p;
    }();
    return probe;
}

// Signed turn from `from` to `to` in degrees, -180..180.
float YawChange(const json& from, const json& to) {
    const float d = to["camera"]["yaw"].get<float>() - from["camera"]["yaw"].get<float>();
    return std::remainder(d, 360.f);
}

TEST(Frontend, LastFrameShowsThePlayerTheSkyALitCrateAndTheControls) {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    TempDir data;
    // A crate turned 45 degrees ahead on the left: two of its sides face the
    // camera at different angles to the sun.
    const fs::path content = data.path / "content";
    fs::copy(STORMSUIT_CONTENT_DIR, content, fs::copy_options::recursive);
    const glm::vec3 crate{-1.5f, 1.25f, 9}, crateSize{2.5f};
    json scene = ReadJson(content / "Scenes" / "Game.json");
    scene["children"].push_back(
        {{"name", "ShadeCrate"},
         {"position", {crate.x, crate.y, crate.z}},
         {"rotation", {0, 45, 0}},
         {"scale", {crateSize.x, crateSize.y, crateSize.z}},
         {"components",
          {{{"type", "MeshRenderer"},
            {"fields", {{"mesh", "box"}, {"material", {{"color", {0.7, 0.7, 0.7, 1}}}}}}}}}});
    std::ofstream(content / "Scenes" / "Game.json") << scene.dump(2);

    const fs::path shot = data.path / "shot.png", dump = data.path / "dump.json";
    GameRun r = RunWindowed({"--frames", "120", "--data-dir", (data.path / "save").string(),
                             "--content-dir", content.string(), "--screenshot", shot.string(),
                             "--dump", dump.string()});
    if (NoDisplay(r)) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture pic(shot);
    ASSERT_TRUE(pic.ok()) << "cannot read " << shot;
    const glm::vec2 size(float(pic.width()), float(pic.height()));
    EXPECT_GT(size.y, size.x) << "the window is portrait";
    const json d = ReadJson(dump);
    ASSERT_TRUE(d["camera"].is_object()) << d.dump();

    // Sky above: blue.
    const Rgb sky = pic.At({size.x / 2, size.y * 0.03f});
    EXPECT_GT(sky.b, 150) << sky;
    EXPECT_GT(sky.b, sky.r + 30) << sky;

    // The player's chest: the dark suit against the light ground beside it.
    const json& pos = d["player"]["position"];
    const auto chest = Project(
        d["camera"], {pos[0].get<float>(), pos[1].get<float>() + 1.1f, pos[2].get<float>()}, size);
    ASSERT_TRUE(chest);
    EXPECT_NEAR(chest->x, size.x / 2, size.x * 0.1f) << "the player is framed in the middle";
    EXPECT_GT(chest->y, size.y / 2) << "and below the centre";
    const Rgb suit = pic.At(*chest), ground = pic.At({size.x * 0.08f, chest->y});
    EXPECT_LT(suit.luma() + 40, ground.luma()) << "suit " << suit << ", ground " << ground;

    // The crate's two near sides: lit and shaded.
    const glm::mat3 crateTurn = glm::mat3(glm::rotate(glm::mat4(1), glm::radians(45.f), {0, 1, 0}));
    std::vector<Rgb> sides;
    for (glm::vec3 normal : {glm::vec3(0, 0, -1), glm::vec3(1, 0, 0)}) {
        const auto p = Project(d["camera"], crate + crateTurn * normal * crateSize.x * 0.5f, size);
        ASSERT_TRUE(p);
        sides.push_back(pic.At(*p));
    }
    EXPECT_GT(std::abs(sides[0].luma() - sides[1].luma()), 25)
        << "sides " << sides[0] << " and " << sides[1];

    // The move stick at its anchor: the light handle in the middle of a dark
    // disc that dims the ground around it.
    const json hud = ReadJson(fs::path(STORMSUIT_CONTENT_DIR) / "UI" / "HUD.json");
    const Rgb handle = pic.At(HudPoint(hud, "MoveStick", size));
    const Rgb disc = pic.At(HudPoint(hud, "MoveStick", size, {-100, -100}));
    const Rgb outside = pic.At(HudPoint(hud, "MoveStick", size, {-250, 0}));
    EXPECT_GT(handle.luma(), 170) << handle;
    EXPECT_LT(disc.luma() + 30, outside.luma()) << "disc " << disc << ", outside " << outside;
    // The jump button: a light icon on a dark disc.
    const Rgb icon = pic.At(HudPoint(hud, "Jump", size));
    const Rgb jumpDisc = pic.At(HudPoint(hud, "Jump", size, {0, -75}));
    EXPECT_GT(icon.luma(), 170) << icon;
    EXPECT_LT(jumpDisc.luma() + 30, outside.luma()) << "disc " << jumpDisc;
}

// The way the scene's sun shines, from its rotation in the scene file (the
// same turn as Project's camera).
glm::vec3 SunDirection(const json& scene) {
    const json* sun = FindNamed(scene, "Sun");
    EXPECT_TRUE(sun && sun->contains("rotation"));
    if (!sun || !sun->contains("rotation")) return glm::vec3(0, -1, 0);
    const json& r = (*sun)["rotation"];
    glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(r[1].get<float>()), {0, 1, 0});
    turn = glm::rotate(turn, glm::radians(r[0].get<float>()), {1, 0, 0});
    return glm::mat3(turn) * glm::vec3(0, 0, 1);
}

TEST(Frontend, ThePlayersShadowLiesOnTheGroundAwayFromTheSun) {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    TempDir data;
    const fs::path shot = data.path / "shot.png", dump = data.path / "dump.json";
    GameRun r = RunWindowed({"--frames", "60", "--data-dir", (data.path / "save").string(),
                             "--screenshot", shot.string(), "--dump", dump.string()});
    if (NoDisplay(r)) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Picture pic(shot);
    ASSERT_TRUE(pic.ok()) << "cannot read " << shot;
    const glm::vec2 size(float(pic.width()), float(pic.height()));
    const json d = ReadJson(dump);
    const glm::vec3 sun =
        SunDirection(ReadJson(fs::path(STORMSUIT_CONTENT_DIR) / "Scenes" / "Game.json"));
    ASSERT_LT(sun.y, -0.2f) << "the sun shines down";
    const json& pos = d["player"]["position"];
    const glm::vec3 feet(pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>());
    // Where the sun throws the chest (1.2 m up) on the ground; the lit
    // ground as far again to the side, at the same distance from the camera.
    const glm::vec3 along = glm::vec3(sun.x, 0, sun.z) / -sun.y;
    const glm::vec3 shade = feet + along * 1.2f;
    const glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0, 1, 0)));
    const auto inShade = Project(d["camera"], shade, size);
    const auto feetAt = Project(d["camera"], feet, size);
    ASSERT_TRUE(inShade && feetAt);
    const auto lit = Project(d["camera"], shade + side * 1.2f, size);
    const auto litOther = Project(d["camera"], shade - side * 1.2f, size);
    ASSERT_TRUE(lit && litOther);
    const Rgb dark = pic.At(*inShade);
    // Whichever side is clear of the body: the brighter of the two.
    const Rgb a = pic.At(*lit), b = pic.At(*litOther);
    const Rgb ground = a.luma() > b.luma() ? a : b;
    EXPECT_LT(dark.luma() + 25, ground.luma())
        << "shadow " << dark << " at " << inShade->x << "," << inShade->y << "; ground " << ground
        << "; feet at " << feetAt->x << "," << feetAt->y;
    // Beside the feet, not under the player's own picture.
    EXPECT_GT(glm::distance(*inShade, *feetAt), size.x * 0.05f);
}

// A scripted push one way, then the other; the view's yaw follows each.
struct TurnCase {
    const char* name;
    // The script lines turning the view by `sign` (+1 right, -1 left) from
    // frame `at` on, for the window size given.
    std::string (*push)(long at, int sign, glm::vec2 window);
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

std::string At(long frame, const std::string& what) {
    return "at " + std::to_string(frame) + " " + what + "\n";
}

std::string PadPush(long at, int sign, glm::vec2) {
    return At(at, "pad stick right " + std::to_string(sign) + " 0") +
           At(at + 40, "pad stick right 0 0");
}

std::string MousePush(long at, int sign, glm::vec2 window) {
    // The mouse is pointer 0, in pixels from the bottom left; the upper
    // middle of the screen is the bare swipe area.
    const float y = window.y * 0.75f;
    float x = window.x * (sign > 0 ? 0.3f : 0.7f);
    auto line = [&](const char* phase) {
        return std::string("pointer ") + phase + " 0 " + std::to_string(int(x)) + " " +
               std::to_string(int(y));
    };
    std::string s = At(at, line("down"));
    for (int i = 1; i <= 20; ++i) {
        x += float(sign) * window.x * 0.02f;
        s += At(at + i, line("move"));
    }
    return s + At(at + 21, line("up"));
}

class FrontendTurn : public testing::TestWithParam<TurnCase> {};

TEST_P(FrontendTurn, PushTurnsTheViewThatWay) {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    const WindowProbe& probe = ProbeWindow();
    if (NoDisplay(probe.run)) GTEST_SKIP() << probe.run.output;
    ASSERT_TRUE(probe.size) << probe.run.output;
    const glm::vec2 window = *probe.size;
    TempDir data;
    auto file = [&](int i) { return (data.path / ("d" + std::to_string(i) + ".json")).string(); };
    const std::string script = At(60, "dump " + file(0)) + GetParam().push(61, +1, window) +
                               At(140, "dump " + file(1)) + GetParam().push(141, -1, window) +
                               At(220, "dump " + file(2));
    GameRun r = RunWindowed({"--frames", "221", "--data-dir", (data.path / "save").string(),
                             "--script", WriteScript(data.path, script)});
    if (NoDisplay(r)) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json d0 = ReadJson(file(0)), d1 = ReadJson(file(1)), d2 = ReadJson(file(2));
    for (const json* d : {&d0, &d1, &d2}) ASSERT_TRUE((*d)["camera"].is_object()) << d->dump();
    EXPECT_GT(YawChange(d0, d1), 20) << "pushed right";
    EXPECT_LT(YawChange(d1, d2), -20) << "pushed left";
}

INSTANTIATE_TEST_SUITE_P(Frontend, FrontendTurn,
                         testing::Values(TurnCase{"Gamepad", PadPush},
                                         TurnCase{"Mouse", MousePush}),
                         [](const testing::TestParamInfo<TurnCase>& i) { return i.param.name; });

}  // namespace

namespace {

// Where an object of a template sits relative to the template's root: the
// sum of the positions down the path (no rotations or scales on the way).
glm::vec3 OffsetIn(const json& root, const std::vector<std::string>& path) {
    glm::vec3 at{0};
    const json* node = &root;
    for (const std::string& name : path) {
        const json* next = nullptr;
        for (const auto& c : (*node)["children"])
            if (c.value("name", "") == name) next = &c;
        EXPECT_TRUE(next) << name;
        if (!next) return at;
        if (next->contains("position"))
            at +=
                glm::vec3((*next)["position"][0].get<float>(), (*next)["position"][1].get<float>(),
                          (*next)["position"][2].get<float>());
        node = next;
    }
    return at;
}

TEST(Frontend, ShockWaveModuleLightTurnsFromRedToGreenOnTheShoulder) {
    if (!HaveDisplay()) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
    TempDir dir;
    GameRun r = RunWindowed({"--scene", "Sandbox", "--data-dir", (dir.path / "save").string(),
                             "--script", ScenarioScript("frontend_module_light.txt")},
                            dir.path);
    if (NoDisplay(r)) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The ball: the player's slot 0 and the ball's place in the module (the
    // player stands at the spawn, facing +Z, unturned).
    const fs::path content(STORMSUIT_CONTENT_DIR);
    const glm::vec3 ball =
        OffsetIn(ReadJson(content / "Templates" / "Player.json"), {"ModuleSlots", "Slot0"}) +
        OffsetIn(ReadJson(content / "Templates" / "Modules" / "ShockWave.json"), {"Ball"});
    for (const char* phase : {"empty", "full"}) {
        SCOPED_TRACE(phase);
        const std::string base = std::string("module_light_") + phase;
        const Picture pic(dir.path / (base + ".png"));
        ASSERT_TRUE(pic.ok());
        const json d = ReadJson(dir.path / (base + ".json"));
        ASSERT_EQ(d["player"]["modules"][0]["kind"], "ShockWave");
        const json& pos = d["player"]["position"];
        const glm::vec3 at =
            ball + glm::vec3(pos[0].get<float>(), pos[1].get<float>(), pos[2].get<float>());
        const glm::vec2 size(float(pic.width()), float(pic.height()));
        const auto p = Project(d["camera"], at, size);
        ASSERT_TRUE(p);
        const Rgb c = pic.At(*p);
        if (std::string(phase) == "empty") {
            EXPECT_GT(c.r, 150) << c;
            EXPECT_GT(c.r, c.g + 80) << c;
        } else {
            EXPECT_GT(c.g, 150) << c;
            EXPECT_GT(c.g, c.r + 80) << c;
        }
    }
}

}  // namespace
