// The frame's order: the stages of World::Frame and, in one table, the engine
// systems that run at each of them, in the order they run. A system's place
// comes from this table, never from when it was installed (which depends on
// which component woke first).
#pragma once

#include <cstddef>

namespace eng {

// Stages of a frame at which engine systems run (see World::Frame).
enum class Stage {
    Input,       // 1. poll input
    FixedStep,   // 2. once per physics step, after the components' FixedUpdate
    Tweens,      // 6.
    Animation,   // 8.
    Cameras,     //
    Render,      // 9.
    EndOfFrame,  // 10. after deferred destroys
};
inline constexpr std::size_t kStageCount = std::size_t(Stage::EndOfFrame) + 1;

// The kinds of engine system (two of one kind run in the order they were added).
enum class SystemKind {
    PlatformPump,  // the desktop's events into Input
    Ui,            // the interface: pointers, then the draw list
    Physics,
    Tweens,
    RenderScene,  // particles and trails
    Animators,
    Cameras,
    Renderer,
    Audio,
    Haptics,
    Ads,  // an ads provider's clock and its queued events
};

struct FrameSlot {
    Stage stage;
    SystemKind kind;
};

// Frame order: a stage runs its systems in the order they stand here.
inline constexpr FrameSlot kFrameOrder[] = {
    {Stage::Input, SystemKind::PlatformPump},  // pointers exist before the interface routes them
    {Stage::Input, SystemKind::Ui},
    // After the interface, so an ad closed by a press is reported in the same frame.
    {Stage::Input, SystemKind::Ads},
    {Stage::FixedStep, SystemKind::Physics},
    {Stage::Tweens, SystemKind::Tweens},
    // Particles and trails before the animators, as the game has always run.
    {Stage::Animation, SystemKind::RenderScene},
    {Stage::Animation, SystemKind::Animators},
    // Cameras move before the interface reads their projections.
    {Stage::Cameras, SystemKind::Cameras},
    {Stage::Cameras, SystemKind::Ui},
    {Stage::Render, SystemKind::Renderer},
    {Stage::Render, SystemKind::Audio},
    {Stage::EndOfFrame, SystemKind::Haptics},
};

}  // namespace eng
