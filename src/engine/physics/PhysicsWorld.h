#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Shape.h"

namespace ws {

class Collider;
class Engine;
class Scene;
class SceneObject;

// The colliders of the running scene and the events between them, advanced once per fixed step.
//
// Who senses whom. A trigger senses a solid collider when at least one of the two rides on a
// body (a Body on its object or above it), they are on different scene objects and not on the
// same body. Triggers never sense other triggers, and a static trigger never senses static
// scenery. Two solid colliders report contact on the same terms, once, at the first step they
// touch.
//
// Events of one step come in this order:
//   1. leaves, ordered by (trigger id, other id): pairs that touched at the previous step and no
//      longer do, because they moved apart or one side was deactivated, disabled or destroyed;
//   2. for each touching trigger pair, ordered by (trigger id, other id): enter if it is new,
//      then stay, so the step of entering has both;
//   3. contacts between solid colliders that began touching, ordered by (lower id, higher id).
// Ids are Collider::colliderId(), the order in which colliders first became active. Each event
// goes first to the trigger's object (or the lower id's), then to the other's, reaching every
// enabled component of an object active in hierarchy, with the other collider as argument.
//
// The pairs are all worked out before any event goes out, and each delivery checks again that
// both sides still exist and take part, since handlers may switch objects on and off or destroy
// them. A pair whose enter could not be delivered is dropped, so it never leaves without having
// entered. A collider destroyed while inside is presented to the surviving side's leave by a
// stand-in with its name, tag and trigger flag, since its own memory is gone by then.
class PhysicsWorld {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: tests every taking-part collider and delivers the events.
    void step(float dt);

    // Solid volumes that reach into `region`, except those on `self` and the objects under it,
    // replacing the contents of `out`.
    void gatherSolids(const Aabb& region, const SceneObject& self, std::vector<Shape>& out) const;

    std::size_t colliderCount() const;

    // Called by colliders and bodies.
    void add(Collider& collider);
    void takePart(Collider& collider, bool taking);
    void colliderGone(Collider& collider);
    void bodyAdded() { ++bodyEpoch_; }
    void stillnessChanged() { regather_ = true; }

  private:
    struct Entry {
        Ref<Collider> ref;
        std::uint32_t id;
    };
    struct Proxy {
        Collider* collider;
        std::uint32_t id;
        Handle object;
        Handle body;
        bool trigger;
        bool onBody;
        // The collider's own remembered volume: nothing changes it while pairs are worked out.
        const Shape* shape;
        // Which working-out of that volume it is, so a step can tell that nothing moved.
        std::uint64_t shapeVersion;
        friend bool operator==(const Proxy&, const Proxy&) = default;
    };
    // For trigger pairs `first` is the trigger; for contacts the lower id.
    struct Pair {
        std::uint32_t first;
        std::uint32_t second;
        Ref<Collider> a;
        Ref<Collider> b;
        bool entered;
    };
    enum class Kind : unsigned char { Leave, Enter, Stay, Contact };
    struct Event {
        Kind kind;
        std::uint32_t pair;  // index into the list the event was drawn from
    };
    struct Ghost {
        std::uint32_t id;
        Ref<Collider> standIn;
    };

    void gather();
    void gatherAll();
    void gatherFresh();
#ifndef NDEBUG
    void checkCarried() const;
#endif
    void findPairs();
    void diff();
    void deliver();
    void deliverTo(Kind kind, Collider& self, Collider& other);
    Collider* resolve(const Ref<Collider>& ref, std::uint32_t id) const;
    void refreshBody(Collider& collider) const;

    Engine& engine_;
    std::uint32_t nextId_ = 1;
    std::uint64_t bodyEpoch_ = 0;
    std::vector<Entry> entries_;
    std::vector<Proxy> proxies_;
    std::vector<Aabb> boxes_;
    std::vector<std::uint8_t> moving_;  // whether each proxy rides on a body
    std::size_t taking_ = 0;            // how many of the three lists this step uses
    // Most colliders of a level are still scenery off any body, and what is gathered of them
    // holds until one of them is added, put away, destroyed or marked moving, or a body appears:
    // those come first in the lists and are carried over from step to step, and only the rest
    // (fresh_) are gathered again at each step. A collider leaves the list (takePart) before its
    // memory goes, and that gathers everything again, so both hold plain pointers.
    bool regather_ = true;
    std::uint64_t gatheredEpoch_ = 0;
    std::size_t carried_ = 0;
    std::uint64_t carriedVersion_ = 0;  // counts the times the carried ones were gathered
    std::vector<Collider*> fresh_;
    BroadPhase broad_;
    std::vector<Pair> triggers_, triggersBefore_, contacts_, contactsBefore_, leaving_;
    // The colliders as the pairs were last worked out (the carried ones by their version, the
    // rest one by one), and the pairs found then: while every collider takes part as it did,
    // with the same volume, the same pairs touch. Most steps of a level, nothing at all has moved.
    std::uint64_t pairedVersion_ = 0;
    std::vector<Proxy> pairedProxies_;
    std::vector<Pair> foundTriggers_, foundContacts_;
    std::vector<Event> events_;
    std::unique_ptr<Scene> ghostScene_;
    std::vector<Ghost> ghosts_;
};

}  // namespace ws
