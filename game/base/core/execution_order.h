// The game's execution orders in one place: a component of lower order wakes,
// and runs each of its frame hooks, before one of higher order. Components not
// listed run at kDefault.
#pragma once

namespace ExecutionOrder {
// The services kit: the facade before its managers, and all of them before the game.
inline constexpr int kKSManager = -20;
// ABTesting, Analytics, KSDataManager, SoundResources, Vibration and the
// consent, attribution, connectivity, notification, rating and request managers.
inline constexpr int kKitManager = -15;
inline constexpr int kTranslationManager = -14;
// Ads, settings and sound: after the managers they use.
inline constexpr int kKitLateManager = -10;
// The game's save data: after the kit, before Game.
inline constexpr int kDataManager = -6;
// Game and ManagerPickables: before the game's registries and behaviours.
inline constexpr int kGame = -2;
// ResourcesManager, Cam, Player and ManagerSkillData: before ordinary components,
// so lookups made when those wake find them.
inline constexpr int kEarly = -1;
inline constexpr int kDefault = 0;
}  // namespace ExecutionOrder
