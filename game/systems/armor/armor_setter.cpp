/*
 * Moves armor pieces between a suit, the air and the wearer's bones. SetPartArmorToBones gives
 * each piece to StartFlight, which takes it out of the suit and starts a frame routine; Step moves
 * it along its curve until Land parents it to the bone. The list of flights is the shared state:
 * UnEquipArmor drops the pieces still in it along with the seated ones, and OnDisable lands or
 * destroys them. A flight's done flag marks it as finished for all these paths. Awake must come
 * before dressing, since it finds the bone map.
 */
#include "armor/armor_setter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "armor/armor_suit.h"
#include "armor/armor_suit_data.h"
#include "armor/armor_suit_transform_reference.h"
#include "armor/suit_behavior.h"
#include "core/game_flow.h"
#include "core/resources_manager.h"
#include "core/utils/ks_transform_extensions.h"
#include "motor/character_motor.h"
#include "physics/box_collider.h"
#include "physics/layer_mask.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "render/mesh_renderer.h"
#include "render/particle_system.h"
#include "render/trail_renderer.h"
#include "services/ks_manager.h"
#include "services/sound_manager.h"
#include "services/vibration_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"
#include "ui/bezier_curve.h"

namespace {

// Normalized linear interpolation along the shorter way.
glm::quat Nlerp(const glm::quat& a, glm::quat b, float t) {
    // A quaternion and its negative are the same rotation. Without the flip, blending a with -a
    // would cancel to zero at t = 0.5, and other pairs would turn the long way round.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

// The fire trail stops emitting, plays out and goes.
void StopTrail(eng::Object& trail) {
    for (auto* p : trail.GetComponentsInChildren<eng::ParticleSystem>(true)) p->Stop(false);
    for (auto* t : trail.GetComponentsInChildren<eng::TrailRenderer>(true)) t->emitting = false;
    // The delay gives the particles and the ribbon already emitted a second to fade.
    trail.world().Destroy(&trail, ArmorSetter::TRAIL_LINGER);
}

// A box around the piece's meshes, in the piece's own space.
void FitBox(eng::Object& piece, eng::BoxCollider& box) {
    // Inverted limits let the first corner replace both, and stay inverted when no mesh adds a
    // corner, which the test after the loop relies on.
    glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
    const glm::mat4 toPiece = piece.transform().worldToLocal();
    for (auto* r : piece.GetComponentsInChildren<eng::MeshRenderer>(true)) {
        const auto& mesh = r->sharedMesh();
        if (!mesh) continue;
        const eng::MeshBounds b = mesh->bounds();
        // From the mesh's space to the world, then into the piece's space, so child meshes with
        // their own offset or rotation are measured correctly.
        const glm::mat4 m = toPiece * r->transform().localToWorld();
        // Each bit of i picks min or max on one axis: i = 5 (binary 101) gives max x, min y, max
        // z. All eight corners are needed, because after a rotation any of them can be the
        // outermost.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                   (i & 4) ? b.max.z : b.min.z);
            const glm::vec3 p(m * glm::vec4(corner, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (lo.x > hi.x) return;  // no mesh: the unit box
    // A flat mesh has no thickness on one axis; the floor of 0.01 keeps the box solid there.
    box.setSize(glm::max(hi - lo, glm::vec3(0.01f)));
    box.setCenter((hi + lo) * 0.5f);
}

}  // namespace

void ArmorSetter::Awake() {
    KSBehaviour::Awake();
    _armorSuitTransformReference =
        eng::RefOf(gameObject().GetComponent<ArmorSuitTransformReference>());
    // Dropped pieces start inside the body: it must neither push them nor be
    // pushed out of them.
    const int noPlayer = eng::LayerMask::NameToLayer(NO_PLAYER_COLLISION_LAYER);
    // A negative index means the project has no such layer, and shifting by it below would be
    // undefined.
    if (noPlayer < 0) return;
    const int player = eng::LayerMask::NameToLayer("Player");
    if (auto* physics = world().Get<eng::PhysicsWorld>(); physics && player >= 0)
        physics->IgnoreLayerCollision(noPlayer, player);
    // The motor has its own mask besides the physics layer pair. Only one bit is cleared: for
    // layer 9, 1 << 9 = 512 goes and the other layers stay.
    if (auto* motor = gameObject().GetComponent<eng::CharacterMotor>())
        motor->collidableLayers = motor->collidableLayers & ~(1 << noPlayer);
}

void ArmorSetter::OnDisable() {
    if (world().quitting()) return;
    // A copy, because Land erases finished flights from _flights and would break a loop running
    // over it.
    auto flights = _flights;
    if (destroying()) {
        // The player goes: so do the pieces it was calling.
        for (auto& f : flights)
            if (eng::Object* piece = f->piece.get(); piece && !f->done) world().Destroy(piece);
        _flights.clear();
        return;
    }
    // Switched off mid-call (its routines stop with it): the pieces land at once.
    for (auto& f : flights)
        if (!f->done) Land(*f);
    ForgetFinishedFlights();
}

eng::Object* ArmorSetter::SetPartArmorToBones(const ArmorSuitData& armorData) {
    ArmorSuit* suitTemplate = armorData.suit();
    if (!suitTemplate) {
        world().log().Error("[ArmorSetter] " + armorData.name + " has no suit template");
        return nullptr;
    }
    // The height is along the world's up axis. A wearer at the origin with forward (0, 0, 1) gets
    // the clone at (0, 5, -4).
    const glm::vec3 at = transform().position() - transform().forward() * SPAWN_BEHIND +
                         glm::vec3(0, 1, 0) * SPAWN_ABOVE;
    eng::Object* root = world().Instantiate(suitTemplate->gameObject(), at, glm::quat(1, 0, 0, 0));
    // The clone is made from the object that carries the template's ArmorSuit, so the component is
    // there to dereference.
    SetPartArmorToBones(*root->GetComponent<ArmorSuit>());
    return root;
}

void ArmorSetter::SetSuitWearer(eng::Component& owner, ISuitWearer& wearer) {
    // The plain interface pointer cannot tell when its object is gone. The weak handle to the
    // owner is checked before each use of it, so the wearer must live as long as the owner.
    _wearerOwner = eng::RefOf(&owner);
    _wearer = &wearer;
}

void ArmorSetter::SetPartArmorToBones(ArmorSuit& armorSuit) {
    // The bonus holds from the clone on, before any piece has landed.
    if (eng::Component* owner = _wearerOwner.get(); owner && _wearer)
        for (auto* bonus : armorSuit.gameObject().GetComponentsInChildren<SuitBehavior>(true))
            bonus->Wear(*owner, *_wearer);
    // Scheduled before the bone map is checked, so the sound plays even when no piece can fly. The
    // managers are looked up when the delay ends, not now.
    InvokeCallback(SOUND_DELAY, [this] {
        KSManager* ks = ksManager();
        if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
            s->PlayEffect("SuitBuild", 1, "", 0.03f);
    });
    ArmorSuitTransformReference* bones = _armorSuitTransformReference.get();
    if (!bones) world().log().Warning("[ArmorSetter] No bone map on " + gameObject().name());
    ResourcesManager* resources = resourcesManager();
    for (ArmorSuitName name : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Transform* bone = bones ? bones->GetTransformFromBone(name) : nullptr;
        eng::Object* piece = armorSuit.GetPart(name);
        if (!bone || !piece) {
            // Without a map every name fails, and the single warning above already says so.
            if (bones)
                world().log().Warning("[ArmorSetter] " + std::string(EnumName(name)) +
                                      (piece ? ": no bone" : ": no piece"));
            continue;
        }
        eng::Object* trail = nullptr;
        // Parented to the piece, the trail flies along with it.
        if (resources && resources->fireTrailArmorPart)
            trail = world().Instantiate(*resources->fireTrailArmorPart, piece);
        piece->transform().Rotate(eng::QuatToEuler(RandomRotation()));
        // Each piece draws its own time, so the pieces arrive spread over as much as a second.
        const float flightTime = world().RandomRange(MIN_FLIGHT_TIME, MAX_FLIGHT_TIME);
        eng::Ref<eng::Object> trailRef = eng::RefOf(trail);
        // Runs from Land once the piece is seated. It captures the world and a weak handle to the
        // trail, so it does not depend on this component or on the trail still existing.
        auto flight =
            StartFlight(piece->transform(), *bone, flightTime, 0, [w = &world(), trailRef] {
                if (eng::Object* t = trailRef.get()) StopTrail(*t);
                KSManager* ks = ksManager(*w);
                if (VibrationManager* v = ks ? ks->vibrationManager.get() : nullptr)
                    v->LightImpact(0.03f, "");
            });
        // Kept for UnEquipArmor, which has to stop the trail itself when the piece never lands.
        flight->trail = trailRef;
    }
    // Every piece has left it by then.
    world().Destroy(&armorSuit.gameObject(), SUIT_ROOT_LIFETIME);
}

eng::RoutineId ArmorSetter::LerpToBonesRoutine(eng::Transform& initialTransformObject,
                                               eng::Transform& boneTransform, float jumpTime,
                                               float waitSeconds,
                                               std::function<void()> OnComplete) {
    // Flights started here join the same list, so flyingCount, UnEquipArmor and OnDisable cover
    // them too.
    return StartFlight(initialTransformObject, boneTransform, jumpTime, waitSeconds,
                       std::move(OnComplete))
        ->routine;
}

std::shared_ptr<ArmorSetter::Flight> ArmorSetter::StartFlight(eng::Transform& piece,
                                                              eng::Transform& bone, float jumpTime,
                                                              float waitSeconds,
                                                              std::function<void()> onComplete) {
    // Shared by the list and the routine, so erasing a flight from the list during its own Step
    // does not take away the routine's hold on it.
    auto f = std::make_shared<Flight>();
    f->piece = eng::RefOf(&piece.object());
    f->bone = eng::RefOf(&bone.object());
    f->time = jumpTime;
    f->waitSeconds = waitSeconds;
    f->onComplete = std::move(onComplete);
    // Out of the suit: the flight is in world space, under the game.
    GameFlow* g = game();
    // Without a game the piece goes to the top level.
    piece.object().SetParent(g ? &g->gameObject() : nullptr, true);
    const glm::vec3 b = bone.position();
    const glm::vec3 s = piece.position();
    f->startPosition = s;
    // From start (0, 5, -4) to a bone at (0, 1, 0), draws of zero put the control point at (0, 11,
    // -2). The draws shift each axis by up to 5, so it stays 1 to 11 above the start.
    const float r1 = world().RandomRange(-CURVE_SPREAD, CURVE_SPREAD);
    const float r2 = world().RandomRange(-CURVE_SPREAD, CURVE_SPREAD);
    const float r3 = world().RandomRange(-CURVE_SPREAD, CURVE_SPREAD);
    // The height counts from the start, not from the middle: the piece rises first.
    f->controlPoint = {(s.x + b.x) * 0.5f + r1, s.y + CURVE_HEIGHT + r2, (s.z + b.z) * 0.5f + r3};
    f->startRotation = piece.rotation();
    f->endRotation = eng::QuatToEuler(RandomRotation()) * SPIN_FACTOR;
    f->elapsed = 0;
    f->target = jumpTime;
    f->routine = world().routines().StartFrames(this, [this, f] { return Step(*f); });
    _flights.push_back(f);
    return f;
}

bool ArmorSetter::Step(Flight& f) {
    if (f.done) return false;
    eng::Object* piece = f.piece.get();
    eng::Object* bone = f.bone.get();
    // A lost piece or bone ends the flight without landing, and its completion callback does not
    // run.
    if (!piece || !bone || piece->destroying()) {
        // Nowhere to land: the piece would hang in the air for good.
        if (piece && !bone) world().Destroy(piece);
        f.done = true;
        ForgetFinishedFlights();
        return false;
    }
    const float dt = world().time().deltaTime;
    if (f.waitSeconds > 0) {
        f.waitSeconds -= dt;
        // The frame that uses up the wait also starts the flight. With a wait of 0.02 and frames
        // of 0.016, the first frame leaves 0.004 and returns, and the second moves on to the
        // curve.
        if (f.waitSeconds > 0) return true;
    }
    // A jump time of zero fails this test and lands at once, so the division below never sees a
    // zero target.
    if (f.elapsed < f.target) {
        // Squaring makes a slow start: halfway through the time, u is 0.25.
        const float u = (f.elapsed / f.target) * (f.elapsed / f.target);  // ease in
        // The start and control points stay fixed while the end follows the moving bone, so the
        // curve bends to meet it.
        piece->transform().setPosition(BezierCurve::QuadraticCurve(
            f.startPosition, f.controlPoint, bone->transform().position(), u));
        piece->transform().setRotation(Nlerp(f.startRotation, eng::EulerToQuat(f.endRotation), u));
        // Advanced after the pose is set, so the first frame shows the piece exactly at its start.
        f.elapsed += dt;
        return true;
    }
    Land(f);
    return false;
}

void ArmorSetter::Land(Flight& f) {
    // Set before the callback, so any code it reaches sees this flight as finished.
    f.done = true;
    // OnDisable also calls Land, from outside the routine, which would otherwise be left running.
    world().routines().Stop(f.routine);
    eng::Object* piece = f.piece.get();
    eng::Object* bone = f.bone.get();
    if (piece && bone && !piece->destroying()) {
        piece->SetParent(bone, true);
        // Step stops short of u = 1, so this closes the last gap to the bone.
        KSTransformExtensions::ResetLocalTransform(piece->transform());
        // Called after the piece is seated, also for a flight cut short by OnDisable.
        if (auto done = std::move(f.onComplete)) done();
    }
    ForgetFinishedFlights();
}

void ArmorSetter::UnEquipArmor() {
    if (ArmorSuitTransformReference* bones = _armorSuitTransformReference.get()) {
        for (ArmorSuitName name : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
            eng::Transform* bone = bones->GetTransformFromBone(name);
            if (!bone) continue;
            // Gathered first, because DropPiece unparents each piece and so changes the list of
            // children being walked.
            std::vector<eng::Object*> pieces;
            for (auto& child : bone->object().children())
                if (child->CompareTag(ArmorSuit::ARMOR_PART_TAG) && !child->destroying())
                    pieces.push_back(child.get());
            for (eng::Object* piece : pieces) DropPiece(*piece);
        }
    }
    // Pieces still on their way fall too, their trails going out.
    auto flights = std::move(_flights);
    // Moving from a vector does not guarantee that it is left empty.
    _flights.clear();
    for (auto& f : flights) {
        if (f->done) continue;
        f->done = true;
        world().routines().Stop(f->routine);
        // The completion callback that normally stops the trail is not called for a dropped piece.
        if (eng::Object* t = f->trail.get()) StopTrail(*t);
        if (eng::Object* piece = f->piece.get(); piece && !piece->destroying()) DropPiece(*piece);
    }
}

void ArmorSetter::DropPiece(eng::Object& piece) {
    piece.AddComponent<eng::Rigidbody>()->setUseGravity(true);
    // Fitted in the piece's own space, so the box stays right when the piece changes parent below.
    FitBox(piece, *piece.AddComponent<eng::BoxCollider>());
    // Without the layer the piece keeps its own, and still falls.
    if (const int layer = eng::LayerMask::NameToLayer(NO_PLAYER_COLLISION_LAYER); layer >= 0)
        piece.setLayer(layer);
    // Released from the bone or the flight's parent, so it no longer follows the body.
    piece.SetParent(nullptr, true);
    eng::TweenSystem::Install(world());
    eng::Ref<eng::Object> ref = eng::RefOf(&piece);
    // The shrink starts 2.5 s after the drop and takes 0.2 s, so the piece goes after about 2.7 s.
    // The weak handle covers a piece destroyed earlier by something else.
    eng::DOScale(piece, 0.f, DROP_SHRINK_TIME).SetDelay(DROP_SHRINK_DELAY).OnComplete([ref] {
        if (eng::Object* o = ref.get()) o->world().Destroy(o);
    });
    // The bonus goes with the suit, at once.
    for (auto* bonus : piece.GetComponentsInChildren<SuitBehavior>(true)) {
        // Withdrawn now, not at the frame's end: a suit put on at once after
        // finds the stats without it.
        bonus->TakeOff();
        world().Destroy(bonus);
    }
}

size_t ArmorSetter::flyingCount() const {
    // Skips finished flights, since a completion callback can run while its own flight is still
    // listed.
    return size_t(
        std::count_if(_flights.begin(), _flights.end(), [](const auto& f) { return !f->done; }));
}

int ArmorSetter::seatedCount() const {
    ArmorSuitTransformReference* bones = _armorSuitTransformReference.get();
    if (!bones) return 0;
    int seated = 0;
    for (ArmorSuitName name : KSEnumExtensions::GetAllItems<ArmorSuitName>()) {
        eng::Transform* bone = bones->GetTransformFromBone(name);
        if (!bone) continue;
        for (auto& child : bone->object().children())
            if (child->CompareTag(ArmorSuit::ARMOR_PART_TAG) && !child->destroying()) {
                ++seated;
                // One piece is enough for a place: a second one on the same bone must not make up
                // for an empty place elsewhere.
                break;
            }
    }
    return seated;
}

bool ArmorSetter::IsAssembled() const {
    // Both tests are needed: with a second suit flying in over a complete one, every place is
    // filled but the pieces in the air still make this false.
    return flyingCount() == 0 && seatedCount() == kArmorSuitNameCount;
}

glm::quat ArmorSetter::RandomRotation() {
    // Uniform over all orientations (three uniform draws mapped onto the unit quaternions).
    const float u1 = world().RandomRange(0.f, 1.f);
    const float u2 = world().RandomRange(0.f, 1.f);
    const float u3 = world().RandomRange(0.f, 1.f);
    const float tau = 2 * std::numbers::pi_v<float>;
    // The squares of a and b add up to 1, which gives the quaternion unit length: u1 = 0.25 gives
    // a of about 0.866 and b = 0.5, so 0.75 + 0.25. The normalize below only takes out rounding.
    const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return glm::normalize(glm::quat(b * std::cos(tau * u3), a * std::sin(tau * u2),
                                    a * std::cos(tau * u2), b * std::sin(tau * u3)));
}

void ArmorSetter::ForgetFinishedFlights() {
    // Removes list entries alone; the pieces stay wherever their flights left them.
    std::erase_if(_flights, [](const auto& f) { return f->done; });
}
