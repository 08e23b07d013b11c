/*
 * Spawns the pieces and drives their burst. DropCollectables settles the count, and DropSingle
 * places each piece, starts its spin and jump, and lets the jump's completion hand it to
 * Dropable::JumpToPlayer. Draws come from the world's random sequence, so adding or reordering one
 * changes the results after it.
 */
#include "combat/drops/item_drops.h"

#include <cmath>

#include "combat/drops/dropable.h"
#include "core/game_flow.h"
#include "tween/transform_tweens.h"

// Draws pairs from the square and rejects those outside the circle: (0.9, 0.9) gives 1.62 and is
// drawn again.
glm::vec2 ItemDrops::RandomInUnitDisc(const std::function<float()>& draw, bool nonZero) {
    for (;;) {
        const float x = draw();
        const float y = draw();
        const float s = x * x + y * y;
        if (s > 1) continue;
        // The second point divides the square root: at the centre it would be 0/0.
        if (nonZero && s == 0) continue;
        return {x, y};
    }
}

glm::quat ItemDrops::RandomQuaternion(const std::function<float()>& draw) {
    const glm::vec2 p1 = RandomInUnitDisc(draw, false);
    const glm::vec2 p2 = RandomInUnitDisc(draw, true);
    const float s1 = glm::dot(p1, p1);
    const float s2 = glm::dot(p2, p2);
    // Scales the second point so that the four squares sum to 1. For p1 (0.6, 0) and p2 (0, 0.5),
    // k is 1.6 and the quaternion has w 0.8 and x 0.6.
    const float k = std::sqrt((1 - s1) / s2);
    return glm::quat(k * p2.y, p1.x, p1.y, k * p2.x);
}

glm::quat ItemDrops::RandomQuaternion() {
    return RandomQuaternion([this] { return Draw(); });
}

void ItemDrops::DropCollectables() {
    if (!_dropableTemplate) return;
    // A range of 2 to 5 gives 2, 3 or 4; a maximum not above the minimum gives the minimum without
    // a draw.
    const int count =
        _nbDropMax > _nbDropMin ? world().RandomRange(_nbDropMin, _nbDropMax) : _nbDropMin;
    for (int i = 0; i < count; ++i) DropSingle();
}

void ItemDrops::DropSingle() {
    if (!_dropableTemplate) return;
    eng::World& w = world();
    const glm::vec3 source = transform().position();
    const glm::quat rotation = RandomQuaternion();
    GameFlow* g = game();
    eng::Object* piece =
        w.Instantiate(*_dropableTemplate, source + glm::vec3(0, _spawnHeightOffset, 0), rotation,
                      g ? &g->gameObject() : nullptr);
    const glm::vec2 uv = RandomInUnitDisc([this] { return Draw(); }, false);
    const glm::vec3 landing =
        source + glm::vec3(uv.x * _dropRadius, _movementHeightOffset, uv.y * _dropRadius);
    const float d = w.RandomRange(_jumpDurationMin, _jumpDurationMax);

    // The callback holds a Ref, so it can tell when the piece was destroyed before landing.
    eng::Ref<eng::Object> ref = eng::RefOf(piece);
    eng::DOLocalRotate(*piece, {0, 360, 0}, d, eng::RotateMode::LocalAxisAdd)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Incremental);
    eng::DOJump(*piece, landing, _jumpHeight, 1, d).SetEase(eng::Ease::Linear).OnComplete([ref] {
        eng::Object* o = ref.get();
        if (!o) return;
        if (Dropable* drop = o->GetComponent<Dropable>()) drop->JumpToPlayer(*o);
    });
}
