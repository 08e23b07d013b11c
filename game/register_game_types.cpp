/*
 * Fills the registry it is given by calling one registration function per module, the engine's
 * modules first and the game's after them. It keeps no state and returns nothing, so the registry
 * is the whole result. A new module needs its own call here before content can name its types
 * through this registry.
 */
#include "register_game_types.h"

#include "anim/animator.h"
#include "armor/register_armor_types.h"
#include "audio/audio_system.h"
#include "autoplay/register_autoplay_types.h"
#include "camera/camera_types.h"
#include "camera/controls/register_controls_types.h"
#include "camera/register_camera_types.h"
#include "combat/boss/register_boss_types.h"
#include "combat/drops/register_drop_types.h"
#include "combat/enemies/register_enemy_types.h"
#include "combat/register_combat_types.h"
#include "core/register_core_types.h"
#include "economy/register_economy_types.h"
#include "events/register_events_types.h"
#include "flow/register_flow_types.h"
#include "interaction/register_interaction_types.h"
#include "modules/register_modules_types.h"
#include "motor/character_motor.h"
#include "nav/nav_types.h"
#include "physics/physics_world.h"
#include "player/register_player_types.h"
#include "quests/register_quests_types.h"
#include "render/render_types.h"
#include "services/register_services_types.h"
#include "skills/register_skill_types.h"
#include "skills/ui/register_fire_types.h"
#include "spline/spline_types.h"
#include "ui/register_ui_types.h"
#include "ui/ui_system.h"
#include "workshops/register_workshops_types.h"

void RegisterGameTypes(eng::TypeRegistry& types) {
    // The engine types that game content names.
    eng::RegisterAnimTypes(types);
    eng::RegisterAudioTypes(types);
    eng::RegisterMotorTypes(types);
    eng::RegisterNavTypes(types);
    eng::RegisterCameraTypes(types);
    eng::RegisterPhysicsTypes(types);
    eng::RegisterRenderTypes(types);
    eng::RegisterSplineTypes(types);
    eng::RegisterUiTypes(types);
    // The game's modules start here, so whatever they register can count on the engine types above
    // being in the registry already.
    RegisterCoreTypes(types);
    RegisterFlowTypes(types);
    RegisterServicesTypes(types);
    RegisterCombatTypes(types);
    RegisterEnemyTypes(types);
    RegisterBossTypes(types);
    RegisterDropTypes(types);
    RegisterSkillTypes(types);
    RegisterPlayerTypes(types);
    RegisterControlsTypes(types);
    RegisterArmorTypes(types);
    // Not a repeat of eng::RegisterCameraTypes: the engine's and the game's camera types are
    // registered by separate functions, and both calls are needed.
    RegisterCameraGameTypes(types);
    RegisterFireTypes(types);
    // The same split as for the camera: eng::RegisterUiTypes above covers the engine's part.
    RegisterUiGameTypes(types);
    RegisterEconomyTypes(types);
    RegisterModulesTypes(types);
    RegisterQuestsTypes(types);
    RegisterInteractionTypes(types);
    RegisterWorkshopsTypes(types);
    RegisterEventsTypes(types);
    RegisterAutoplayTypes(types);
}
