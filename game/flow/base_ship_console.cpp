#include "flow/base_ship_console.h"

#include "core/data_manager.h"
#include "core/resources_manager.h"
#include "economy/ui_shop.h"
#include "flow/game.h"
#include "flow/map.h"
#include "flow/screens/ui_map_completed.h"
#include "physics/collider.h"
#include "physics/rigidbody.h"
#include "player/player_tps.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"
#include "ui/t_level_complete.h"

namespace {
SoundManager* Sounds(const eng::World& world) {
    KSManager* ks = KSBehaviour::ksManager(world);
    return ks ? ks->soundManager.get() : nullptr;
}
}  // namespace

void BaseShipConsole::Start() {
    Map::OnEnemyCountChanged().AddListener([this] { OnEnemyCountChange(); }, this);
    _listening = true;
}

void BaseShipConsole::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (_listening) Map::OnEnemyCountChanged().RemoveListener(this);
    _press.Kill();
}

void BaseShipConsole::OnEnemyCountChange() {
    Game* g = Game::instance(world());
    Map* map = g ? g->map() : nullptr;
    if (!map) return;
    if (map->currentEnemyCount() > 0) {
        DisableConsole();
        return;
    }
    // One lighting per cleared map: later changes that still leave it empty
    // do not replay the fanfare or the flight.
    if (_enabled) return;
    EnableConsole();
    StartReturnFlight();
}

void BaseShipConsole::StartReturnFlight() {
    if (PlayerTPS* p = player()) p->TeleportPlayerToBase();
}

void BaseShipConsole::EnableConsole() {
    _enabled = true;
    if (eng::Component* w = waypoint.get()) w->setEnabled(true);
    // The ship and the screens are separate content: without a banner of its
    // own the console shows the scene's.
    KSBehaviour* banner = _textLevelComplete.get();
    if (!banner) banner = TLevelComplete::Find(world());
    if (banner) banner->Display();
    for (float delay : {0.f, 0.25f, 0.5f})
        InvokeCallback(delay, [this] {
            KSManager* ks = ksManager();
            if (VibrationManager* v = ks ? ks->vibrationManager.get() : nullptr)
                v->MediumImpact(0.03f, "");
        });
    if (SoundManager* s = Sounds(world())) s->PlayEffect("Win1", 1, "", 0.03f);
}

void BaseShipConsole::DisableConsole() {
    _enabled = false;
    if (eng::Component* w = waypoint.get()) w->setEnabled(false);
}

bool BaseShipConsole::IsPlayer(const eng::Collider& other) const {
    PlayerTPS* p = player();
    if (!p) return false;
    if (&other.gameObject() == &p->gameObject()) return true;
    const eng::Rigidbody* rb = other.attachedRigidbody();
    return rb && &rb->gameObject() == &p->gameObject();
}

void BaseShipConsole::OnTriggerEnter(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    PlayerTPS* p = player();
    // The return flight crosses the console on its way down: the screens
    // open once the body is placed (still inside), or at a later walk-in.
    if (p->IsReturning()) {
        _enteredFlyingIn = true;
        return;
    }
    OpenScreens();
}

void BaseShipConsole::OnTriggerStay(eng::Collider& other) {
    if (!_enteredFlyingIn || !IsPlayer(other) || player()->IsReturning()) return;
    _enteredFlyingIn = false;
    OpenScreens();
}

void BaseShipConsole::OnTriggerExit(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    _enteredFlyingIn = false;
    if (UIMapCompleted* panel = UIMapCompleted::Find(world())) panel->Show(false);
}

void BaseShipConsole::OpenScreens() {
    Game* g = Game::instance(world());
    Map* map = g ? g->map() : nullptr;
    PlayerTPS* p = player();
    // A body left lying in the console after a death opens nothing.
    if (!map || map->currentEnemyCount() > 0 || !p || p->IsDead()) return;
    if (g->ABShopBeforeNextMap())
        if (UIShop* shop = UIShop::Find(world())) shop->Show(true);
    if (UIMapCompleted* panel = UIMapCompleted::Find(world())) panel->Show(true);
}

void BaseShipConsole::Animation() {
    eng::TweenSystem::Install(world());
    // A press still running ends on the console's own height first.
    _press.Kill(true);
    _press = eng::DOScaleY(gameObject(), kPressScaleY, kPressDuration)
                 .SetLoops(kPressLoops, eng::LoopType::Yoyo)
                 .SetEase(eng::Ease::InOutSine);
}

void BaseShipConsole::NextLevel() {
    Animation();
    if (ResourcesManager* rm = resourcesManager()) rm->mapLast.reset();
    if (KSManager* ks = ksManager()) ks->OnGameFinished(true, 0);
    if (DataManager* dm = dataManager()) dm->NextLevel();
    if (Game* g = Game::instance(world())) g->Reset();
    // The state stays Playing, so nothing else starts the new level's report:
    // without this only the first level of a session would ever be reported.
    if (KSManager* ks = ksManager(); ks && dataManager())
        ks->OnGameStarted(dataManager()->GetLevel());
    if (SoundManager* s = Sounds(world())) s->PlayEffect("Win2", 1, "", 0.03f);
}
