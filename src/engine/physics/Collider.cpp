#include "engine/physics/Collider.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace ws {

void Collider::awake() {
    engine().physics().add(*this);
}

void Collider::onEnable() {
    engine().physics().takePart(*this, true);
}

void Collider::onDisable() {
    engine().physics().takePart(*this, false);
}

void Collider::markStill() {
    setStill(true);
}

void Collider::markMoving() {
    setStill(false);
}

void Collider::setStill(bool still) {
    if (still == still_) {
        return;
    }
    still_ = still;
    // Only a collider taking part is among what the world carries over between steps.
    if (entry_ != kNoEntry) {
        engine().physics().stillnessChanged();
    }
}

bool Collider::shapeStillHolds() const {
    if (shapeDepth_ < 0) {
        return false;
    }
    // Bit for bit, like the transforms below.
    const glm::vec4 size = sizeKey();
    if (std::memcmp(&center, &centerKey_, sizeof center) != 0 ||
        std::memcmp(&size, &sizeKey_, sizeof size) != 0) {
        return false;
    }
    // Compared on the way up, so the common case (nothing moved) copies nothing.
    int depth = 0;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (depth == shapeDepth_) {
            return false;
        }
        // Bit for bit: cheaper than comparing floats, and a difference only in the sign of a
        // zero merely works the same shape out again.
        const Transform& t = o->transform();
        const TransformKey& k = shapeKeys_[static_cast<std::size_t>(depth++)];
        if (std::memcmp(&t.localPosition, &k.position, sizeof k.position) != 0 ||
            std::memcmp(&t.localRotation, &k.rotation, sizeof k.rotation) != 0 ||
            std::memcmp(&t.localScale, &k.scale, sizeof k.scale) != 0) {
            return false;
        }
    }
    return depth == shapeDepth_;
}

// Debug builds only: the check the still ones are spared, so a scenery piece moved without
// markMoving() is caught at the step it moved rather than as a missed event much later.
#ifndef NDEBUG
void Collider::checkStillHolds() const {
    bool holds = shapeStillHolds();
    if (shapeDepth_ < 0) {  // too deep to have been remembered: compare the volume itself
        const Aabb now = worldShape().bounds();
        holds = std::memcmp(&now.min, &bounds_.min, sizeof now.min) == 0 &&
                std::memcmp(&now.max, &bounds_.max, sizeof now.max) == 0;
    }
    if (!holds) {
        std::fprintf(stderr,
                     "collider on \"%s\" is marked still but has moved; call markMoving()"
                     " before moving it\n",
                     object().path().c_str());
        std::abort();
    }
}
#endif

const Shape& Collider::refreshShape() const {
    if (shapeStillHolds()) {
        return shape_;
    }
    int depth = 0;
    bool tooDeep = false;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (depth == kCachedDepth) {
            tooDeep = true;  // too deep to remember cheaply
            break;
        }
        const Transform& t = o->transform();
        shapeKeys_[static_cast<std::size_t>(depth++)] = {t.localPosition, t.localRotation,
                                                         t.localScale};
    }
    shape_ = worldShape();
    ++shapeVersion_;
    bounds_ = shape_.bounds();
    shapeDepth_ = tooDeep ? -1 : depth;
    centerKey_ = center;
    sizeKey_ = sizeKey();
    return shape_;
}

Collider::Placement Collider::placement() const {
    const Transform& t = object().transform();
    if (object().parent() == nullptr) {
        // Most scenery stands at the top of the hierarchy; skip the 4x4 products for it.
        return {glm::mat3_cast(t.localRotation), glm::abs(t.localScale), t.localPosition};
    }
    const glm::mat4 m = t.worldMatrix();
    Placement p{glm::mat3(m), glm::vec3(1.0f), glm::vec3(m[3])};
    for (int i = 0; i < 3; ++i) {
        p.scale[i] = glm::length(p.axes[i]);
        // A zero scale flattens the volume; keep its axis usable for the overlap tests.
        p.axes[i] = p.scale[i] > 0.0f ? p.axes[i] / p.scale[i] : glm::vec3(i == 0, i == 1, i == 2);
    }
    return p;
}

Collider::~Collider() {
    // Gone without having been disabled (its engine going down): the world forgets it all the same,
    // so nothing it carries over points here.
    if (entry_ != kNoEntry) {
        engine().physics().takePart(*this, false);
    }
    if (id_ != 0 && object().scene().live()) {
        engine().physics().colliderGone(*this);
    }
}

}  // namespace ws
