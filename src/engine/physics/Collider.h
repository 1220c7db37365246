#pragma once

#include <array>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Shape.h"

namespace ws {

class Body;

// A volume on a scene object that the physics world tests against the others each step: solid,
// to be walked on and bumped into, or a trigger, to sense what passes through it. Its size and
// centre are in the object's local space and follow the object's world transform, scale
// included. It takes part while it is enabled and its object is active in hierarchy.
class Collider : public Component {
  public:
    glm::vec3 center{0.0f};
    bool isTrigger = false;

    // The volume in world space as the object now stands.
    virtual Shape worldShape() const = 0;
    // The same, remembered: scenery does not move, yet the world asks every step, so the volume
    // is worked out again only when a transform on the way up to the root, the centre or the
    // collider's own size has changed since the last time.
    const Shape& cachedShape() const {
        if (still_ && shapeVersion_ != 0) {
            checkStillHolds();
            return shape_;
        }
        return refreshShape();
    }
    const Aabb& cachedBounds() const { return bounds_; }

    // Scenery that nothing moves can say so, and its volume is then kept without looking up its
    // transforms at all; the world keeps what it gathered of it from one step to the next, its
    // trigger flag included. Whatever moves, turns or resizes it or changes that flag afterwards
    // calls markMoving() first (doing so before is a bug, which debug builds stop at, naming the
    // object).
    void markStill();
    void markMoving();
    bool still() const { return still_; }

    // Order of first activation; the world orders its events by it.
    std::uint32_t colliderId() const { return id_; }

    void awake() final;
    // The world lists only colliders taking part, so a step never looks at the put-away ones.
    void onEnable() final;
    void onDisable() final;
    ~Collider() override;

  protected:
    // Where the object stands in the world: its unit axes, its size along each, its origin.
    struct Placement {
        glm::mat3 axes;
        glm::vec3 scale;
        glm::vec3 origin;
        glm::vec3 toWorld(const glm::vec3& local) const { return origin + axes * (scale * local); }
    };
    Placement placement() const;
    // The collider's own size, as far as it shapes the volume (box size, sphere radius).
    virtual glm::vec4 sizeKey() const = 0;

  private:
    friend class PhysicsWorld;

    struct TransformKey {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        friend bool operator==(const TransformKey&, const TransformKey&) = default;
    };
    static constexpr int kCachedDepth = 4;
    void setStill(bool still);
    bool shapeStillHolds() const;
    const Shape& refreshShape() const;
#ifdef NDEBUG
    void checkStillHolds() const {}
#else
    void checkStillHolds() const;
#endif
    mutable std::array<TransformKey, kCachedDepth> shapeKeys_{};
    mutable int shapeDepth_ = -1;
    mutable glm::vec3 centerKey_{0.0f};
    mutable glm::vec4 sizeKey_{0.0f};
    mutable Shape shape_{};
    mutable std::uint64_t shapeVersion_ = 0;
    mutable Aabb bounds_{};
    bool still_ = false;

    std::uint32_t id_ = 0;
    // Where the world lists this collider while it takes part.
    static constexpr std::uint32_t kNoEntry = UINT32_MAX;
    std::uint32_t entry_ = kNoEntry;
    // Which body, if any, carries this collider, as worked out when the world last looked.
    std::uint64_t bodyEpoch_ = UINT64_MAX;
    Ref<Body> body_;
    bool onBody_ = false;
};

}  // namespace ws
