#include "state_dump.h"

#include <algorithm>
#include <string_view>
#include "state_dump_autoplay.h"
#include "state_dump_boss.h"
#include "state_dump_quests.h"
#include "state_dump_race.h"

#include "armor/armor_suit_handler.h"
#include "camera/cam.h"
#include "camera/camera.h"
#include "camera/camera_brain.h"
#include "camera/controls/button_manager_tps.h"
#include "camera/player_camera_controller.h"
#include "camera/target_lock/entity_targetable_tps.h"
#include "camera/target_lock/target_lock_manager.h"
#include "combat/damageable.h"
#include "combat/drops/dropable.h"
#include "combat/drops/pet_follower.h"
#include "core/data_manager.h"
#include "economy/currency_drop_counter.h"
#include "flow/game.h"
#include "flow/map.h"
#include "motor/character_motor.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "skills/skill_manager.h"
#include "state_dump_modules.h"

namespace {
void CollectScreens(const eng::Object& o, nlohmann::json& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        const std::string& n = c->type().name;
        // Menus and screens are the components named Menu* and UI*; the skill
        // buttons and icons (UIBtn*, UISkillDisplay*), the bars (UISlider,
        // UIMapCompletionSlider), the state-driven icons and captions
        // (UIChange*, UIJump*), the shop's items and the module panel
        // (UIShopItem*, UIShopSkill, UIModuleDisplay*, UIModuleInfos), the
        // countdown label (UITimer, in "countdown") and the quest window's
        // cards and lines are widgets on them.
        static constexpr std::string_view kWidgets[] = {
            "UIBtn",  "UISkillDisplay", "UISlider",    "UIMapCompletionSlider", "UIChange",
            "UIJump", "UIShopItem",     "UIShopSkill", "UIModuleDisplay",       "UIModuleInfos"};
        const bool widget = n == "UITimer" || n == "UIQuest" || n == "UIQuestObjective" ||
                            std::any_of(std::begin(kWidgets), std::end(kWidgets),
                                        [&](std::string_view w) { return n.rfind(w, 0) == 0; });
        if (n.rfind("Menu", 0) == 0 || (n.rfind("UI", 0) == 0 && !widget)) out.push_back(n);
    }
    for (auto& ch : o.children()) CollectScreens(*ch, out);
}

nlohmann::json LiveVirtualCamera(eng::World& world) {
    CamTPS* cam = KSBehaviour::cam(world);
    auto* brain = world.FindObjectOfType<eng::CameraBrain>();
    const eng::VirtualCamera* live = brain ? brain->activeVirtualCamera() : nullptr;
    if (!cam || !live) return nullptr;
    if (live == cam->playerVCam.get()) return "orbit";
    if (live == cam->lockVCam.get()) return "lock";
    if (live == cam->cutsceneVCam.get()) return "cutscene";
    return nullptr;
}
}  // namespace

nlohmann::json BuildStateDump(eng::World& world) {
    using nlohmann::json;
    json d;
    d["frame"] = world.time().frameCount;
    d["time"] = world.time().time;
    Game* g = Game::instance(world);
    d["gameState"] = g ? json(std::string(EnumName(g->state()))) : json(nullptr);
    DataManager* dm = KSBehaviour::dataManager(world);
    d["level"] = dm ? json(dm->GetLevel()) : json(nullptr);
    d["currency"] = dm ? json(dm->GetCurrencySoftCount()) : json(nullptr);

    json p = nullptr;
    if (PlayerTPS* pl = KSBehaviour::player(world)) {
        glm::vec3 pos = pl->transform().position();
        p = json::object();
        p["position"] = {pos.x, pos.y, pos.z};
        // The body's up axis: (0, 1, 0) standing, along the flight when flying.
        const glm::vec3 up = pl->transform().up();
        p["up"] = {up.x, up.y, up.z};
        const glm::vec3 fwd = pl->transform().forward();
        p["forward"] = {fwd.x, fwd.y, fwd.z};
        auto* psm = pl->playerStateManager();
        auto* csm = pl->controllerStateManager();
        auto* motor = pl->characterMotor();
        auto* armor = pl->armorSuitHandler();
        auto* life = pl->gameObject().GetComponent<Damageable>();
        p["playerState"] = psm ? json(std::string(EnumName(psm->CurrentStateEnum))) : json(nullptr);
        p["controllerState"] =
            csm ? json(std::string(EnumName(csm->CurrentStateEnum))) : json(nullptr);
        p["life"] = life ? json(life->Life()) : json(nullptr);
        p["lifeMax"] = life ? json(life->LifeMax()) : json(nullptr);
        p["grounded"] = motor ? json(motor->IsStableOnGround()) : json(nullptr);
        p["wearingArmor"] = armor ? json(armor->IsWearingArmor()) : json(nullptr);
        // Worn and every piece in place: the call's flight of the pieces is over.
        p["armorAssembled"] = armor ? json(armor->IsArmorAssembled()) : json(nullptr);
        json skills = nullptr;
        if (SkillManager* sm = pl->skillManager()) {
            skills = json::array();
            for (ESkill s : sm->GetSave()) skills.push_back(std::string(EnumName(s)));
        }
        p["skills"] = skills;
    }
    d["player"] = p;

    json m = nullptr;
    if (Map* map = g ? g->map() : nullptr) {
        m = json::object();
        m["name"] = map->gameObject().name();
        m["enemies"] = map->currentEnemyCount();
        m["totalEnemies"] = map->totalEnemyCount;
        const CurrencyDropCounter* gained = map->currencyDropCounter();
        m["currencyGained"] = gained ? json(gained->TotalCurrencyGained()) : json(nullptr);
    }
    d["map"] = m;

    // Currency pieces: alive now (bursting or flying to the drone), and those
    // that reached it since the run started (each paid 1).
    json pet = nullptr;
    if (PlayerTPS* pl = KSBehaviour::player(world))
        if (PetFollower* f = pl->GetPetFollower()) {
            const glm::vec3 pos = f->transform().position();
            pet = {pos.x, pos.y, pos.z};
        }
    d["drops"] = {{"inFlight", Dropable::LiveCount()},
                  {"reachedDrone", Dropable::ArrivedCount()},
                  {"pet", pet}};

    // The camera the frame is drawn through: a run can show the view turning,
    // and a screenshot's pixels can be matched to world points.
    json cam = nullptr;
    if (eng::Camera* c = eng::Camera::main(world)) {
        const glm::vec3 pos = c->transform().position();
        const glm::vec3 euler = c->transform().eulerAngles();
        cam = {{"position", {pos.x, pos.y, pos.z}},
               {"yaw", euler.y},
               {"pitch", euler.x},
               {"fieldOfView", c->fieldOfView}};
    }
    // Which of the player camera's virtual cameras is live: "orbit", "lock"
    // or "cutscene" (null for any other, or without the player camera).
    if (cam.is_object()) cam["virtualCamera"] = LiveVirtualCamera(world);
    d["camera"] = cam;
    TargetLockManager* lock = TargetLockManager::Instance(world);
    d["lockMode"] = lock ? json(lock->isLockMode()) : json(nullptr);

    // The orbit around the player: degrees, the yaw not wrapped (it follows
    // its target as an unbounded number); seconds since the swipe area was touched.
    json orbit = nullptr;
    if (auto* o = world.FindObjectOfType<PlayerCameraController>()) {
        orbit = {{"yaw", o->eulerAngles().y},
                 {"pitch", o->eulerAngles().x},
                 {"targetYaw", o->targetAngle().x},
                 {"distance", o->baseDistance()},
                 {"untouched", o->timeSinceSwipeAreaUntouched}};
    }
    d["orbit"] = orbit;

    // The HUD buttons on screen, by the names scripts use.
    json buttons = nullptr;
    if (ButtonManagerTPS* hud = ButtonManagerTPS::Instance(world)) {
        buttons = json::array();
        for (HudButton b : kHudButtons)
            // A button shrunk away by its hide is still active, but not on screen.
            if (eng::Button* btn = hud->ButtonOf(b); btn && btn->gameObject().activeInHierarchy() &&
                                                     ScaleInCanvas(btn->gameObject()) > 0)
                buttons.push_back(std::string(HudButtonName(b)));
    }
    d["buttons"] = buttons;
    d["buttonScales"] = ButtonScalesStateDump(world);

    json screens = json::array();
    for (auto& r : world.roots()) CollectScreens(*r, screens);
    d["screens"] = screens;

    // Every lockable thing in the scene, with the health on its object.
    json targets = json::array();
    for (EntityTargetableTPS* t : world.FindObjectsOfType<EntityTargetableTPS>()) {
        const Damageable* life = t->gameObject().GetComponent<Damageable>();
        targets.push_back({{"name", t->gameObject().name()},
                           {"life", life ? json(life->Life()) : json(nullptr)},
                           {"lifeMax", life ? json(life->LifeMax()) : json(nullptr)},
                           {"dead", life ? json(life->IsDead()) : json(nullptr)}});
    }
    d["targets"] = targets;
    d["hud"] = HudStateDump(world);
    d["tutorialHint"] = TutorialHintStateDump(world);
    AddModulesToStateDump(world, d);
    AddRaceAndEscortDump(world, d);
    d["bosses"] = BuildBossDump(world);
    d["waypoints"] = BuildWaypointDump(world);
    AddAdsDump(world, d);
    d["quests"] = QuestsDump(world);
    d["conversation"] = ConversationDump(world);
    d["questOffer"] = QuestOfferDump(world);
    d["store"] = StoreStateDump(world);
    d["feel"] = FeelStateDump(world);
    AddWorkshopsDump(world, d);
    d["autoplay"] = AutoplayStateDump(world);
    return d;
}
