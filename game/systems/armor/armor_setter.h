// ArmorSetter: on the player. Puts a suit on by cloning it behind and above
// the player and flying its fifteen pieces along curved, spinning paths onto
// their bones, each trailing fire; takes it off by dropping the pieces as
// loose physical objects that shrink away.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "armor/armor_suit_name.h"
#include "core/ks_behaviour.h"

class ArmorSuit;
class ArmorSuitData;
class ISuitWearer;
class ArmorSuitTransformReference;

class ArmorSetter : public KSBehaviour {
    ENG_TYPE(ArmorSetter, KSBehaviour)
  public:
    // Where a suit is cloned, from the setter: behind and above.
    static constexpr float SPAWN_BEHIND = 4;
    static constexpr float SPAWN_ABOVE = 5;
    static constexpr float SOUND_DELAY = 0.5f;
    static constexpr float MIN_FLIGHT_TIME = 0.8f;
    static constexpr float MAX_FLIGHT_TIME = 1.8f;
    // Height of the curve's control point over the start, and its spread.
    static constexpr float CURVE_HEIGHT = 6;
    static constexpr float CURVE_SPREAD = 5;
    // How many turns' worth of the random end angles a piece spins through.
    static constexpr float SPIN_FACTOR = 10;
    static constexpr float TRAIL_LINGER = 1;
    static constexpr float SUIT_ROOT_LIFETIME = 2;
    static constexpr float DROP_SHRINK_DELAY = 2.5f;
    static constexpr float DROP_SHRINK_TIME = 0.2f;
    // The physics layer of dropped pieces: they do not hit the player.
    static constexpr const char* NO_PLAYER_COLLISION_LAYER = "NoPlayerCollision";

    void Awake() override;
    void OnDisable() override;

    // Who the bonuses of the suits this setter dresses raise; none (the
    // rival's setter) raises nobody.
    void SetSuitWearer(eng::Component& owner, ISuitWearer& wearer);

    // Clones the armor's suit and flies its pieces onto the body. Returns the
    // clone's root (destroyed 2 s later), or nothing when there is no suit.
    eng::Object* SetPartArmorToBones(const ArmorSuitData& armorData);
    // Flies the pieces of a suit already in the scene, from where they stand.
    void SetPartArmorToBones(ArmorSuit& armorSuit);
    // Drops every piece seated on a bone, and every piece still in the air.
    void UnEquipArmor();
    // One piece's flight onto `boneTransform`, run on this component's frame
    // loop: after `waitSeconds`, a quadratic curve from where the piece is,
    // through a random point high above, to the bone as it is each frame,
    // eased in and spinning; then the piece becomes a child of the bone at
    // its exact pose and `OnComplete` runs.
    eng::RoutineId LerpToBonesRoutine(eng::Transform& initialTransformObject,
                                      eng::Transform& boneTransform, float jumpTime,
                                      float waitSeconds, std::function<void()> OnComplete);

    ArmorSuitTransformReference* armorSuitTransformReference() const {
        return _armorSuitTransformReference.get();
    }
    // Pieces in the air.
    size_t flyingCount() const;
    // Pieces seated on the body (children of their bones tagged "ArmorPart").
    int seatedCount() const;
    // Every body place holds its piece and nothing is in the air: the suit is complete.
    bool IsAssembled() const;

  private:
    eng::Ref<eng::Component> _wearerOwner;
    ISuitWearer* _wearer = nullptr;

    struct Flight {
        eng::Ref<eng::Object> piece;
        eng::Ref<eng::Object> bone;
        float time = 0;
        float waitSeconds = 0;
        std::function<void()> onComplete;
        glm::vec3 startPosition{0};
        glm::vec3 controlPoint{0};
        glm::quat startRotation{1, 0, 0, 0};
        glm::vec3 endRotation{0};  // Euler degrees
        float elapsed = 0;
        float target = 0;
        eng::Ref<eng::Object> trail;
        eng::RoutineId routine = 0;
        bool done = false;
    };

    std::shared_ptr<Flight> StartFlight(eng::Transform& piece, eng::Transform& bone, float jumpTime,
                                        float waitSeconds, std::function<void()> onComplete);
    // One frame of a flight; false once it has landed (or lost its piece or bone).
    bool Step(Flight& f);
    void Land(Flight& f);
    void DropPiece(eng::Object& piece);
    glm::quat RandomRotation();
    void ForgetFinishedFlights();

    eng::Ref<ArmorSuitTransformReference> _armorSuitTransformReference;
    std::vector<std::shared_ptr<Flight>> _flights;
};
