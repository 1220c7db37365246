#include "engine/physics/Collider.h"

#include <algorithm>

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

const Shape& Collider::cachedShape() const {
    std::array<TransformKey, kCachedDepth> keys;
    int depth = 0;
    bool tooDeep = false;
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (depth == kCachedDepth) {
            tooDeep = true;  // too deep to remember cheaply
            break;
        }
        const Transform& t = o->transform();
        keys[static_cast<std::size_t>(depth++)] = {t.localPosition, t.localRotation, t.localScale};
    }
    const glm::vec4 size = sizeKey();
    if (!tooDeep && depth == shapeDepth_ && center == centerKey_ && size == sizeKey_ &&
        std::equal(keys.begin(), keys.begin() + depth, shapeKeys_.begin())) {
        return shape_;
    }
    shape_ = worldShape();
    bounds_ = shape_.bounds();
    shapeKeys_ = keys;
    shapeDepth_ = tooDeep ? -1 : depth;
    centerKey_ = center;
    sizeKey_ = size;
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
    if (id_ != 0 && object().scene().live()) {
        engine().physics().colliderGone(*this);
    }
}

}  // namespace ws
