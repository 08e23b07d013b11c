// The Stage::Input system on a live World: focus pauses the World and the
// components hear it, a close request reaches Application, the keyboard is fed.
#include "platform/platform_pump.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/application.h"
#include "platform/keyboard.h"
#include "scene/component.h"
#include "sdl_fixture.h"

namespace eng {
namespace {

// Each test queues synthetic SDL events, runs one or more World frames and checks what the
// Application, the on-screen keyboard and a component made of them. The fixture registers the pump
// as a system of a live World, so events take effect only when Frame() runs. PauseProbe logs the
// pause calls in order, which lets a test catch a repeated call as well as a missing one.
class PauseProbe : public Component {
    ENG_TYPE(PauseProbe, Component)
  public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

class PlatformPumpTest : public test::DummyVideoTest {
  protected:
    void SetUp() override {
        DummyVideoTest::SetUp();
        world_ = std::make_unique<World>();
        world_->log().setEcho(false);
        input_ = &world_->Add<Input>(std::make_shared<Input>());
        app_ = &world_->Add<Application>(std::make_shared<Application>(InstallMode::Developer));
        keyboard_ = &world_->Add<OnScreenKeyboard>(std::make_shared<OnScreenKeyboard>());
        platform_ = std::make_unique<PlatformInput>();
        pump_ = std::make_unique<PlatformPump>(*platform_, nullptr);
        world_->AddSystem(SystemKind::PlatformPump, pump_.get());
        probe_ = world_->CreateObject("probe")->AddComponent<PauseProbe>();
        // The probe is attached before this frame, so the exact call list checked in the focus
        // test also rules out a pause reported here.
        world_->Frame(1.f / 60);
    }
    void TearDown() override {
        // The World goes first because it was given a raw pointer to the pump; the pump goes
        // before the PlatformInput it was built on, and SDL video goes last.
        world_.reset();
        pump_.reset();
        platform_.reset();
        DummyVideoTest::TearDown();
    }

    std::unique_ptr<World> world_;
    Input* input_ = nullptr;
    Application* app_ = nullptr;
    OnScreenKeyboard* keyboard_ = nullptr;
    std::unique_ptr<PlatformInput> platform_;
    std::unique_ptr<PlatformPump> pump_;
    PauseProbe* probe_ = nullptr;
};

TEST_F(PlatformPumpTest, FocusLossPausesOnceAndRegainResumes) {
    keyboard_->Open("name");
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    world_->Frame(1.f / 60);
    EXPECT_TRUE(app_->isPaused());
    EXPECT_EQ(keyboard_->status(), KeyboardStatus::LostFocus);
    world_->Frame(1.f / 60);  // still unfocused: no second pause
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    world_->Frame(1.f / 60);
    EXPECT_FALSE(app_->isPaused());
    // Two frames ran without focus, yet only one true is recorded: the call follows the change of
    // focus, not the state.
    EXPECT_EQ(probe_->calls, (std::vector<bool>{true, false}));
}

TEST_F(PlatformPumpTest, CloseRequestSetsQuit) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    world_->Frame(1.f / 60);
    EXPECT_TRUE(app_->quitRequested());
    EXPECT_EQ(app_->installMode(), InstallMode::Developer);
}

TEST_F(PlatformPumpTest, TypedTextReachesTheOpenKeyboard) {
    keyboard_->Open("");
    Push(Text("Ace"));
    // Both events are handled in the single frame below, in queue order: the text lands first,
    // then Return ends the entry as Done.
    Push(Key(SDLK_RETURN, true));
    world_->Frame(1.f / 60);
    EXPECT_EQ(keyboard_->status(), KeyboardStatus::Done);
    EXPECT_EQ(keyboard_->text(), "Ace");
}

}  // namespace
}  // namespace eng
