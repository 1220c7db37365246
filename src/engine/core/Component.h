#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Routine.h"

namespace ws {

class Collider;
class Engine;
class SceneObject;

// A behaviour attached to a scene object. The frame loop calls it when it is created (its object
// first active in hierarchy), each time its object becomes active or inactive, once before its
// first frame, each frame while enabled and active, and on trigger-zone and contact events. Game
// components and runtime-provided ones (colliders, labels, lights) are all components; concrete
// classes derive from Behaviour<T>, which gives them their ClassInfo.
class Component : public Tracked {
  public:
    // How the frame loop runs the each-frame steps of a stretch of components, all of one class.
    struct UpdateLoops {
        // Steps list[begin, end), every one known to take part when the stretch was drawn up.
        // Stops after a step that changed which components take part (`changed` is set then),
        // returning where it stopped, so the frame can go on checking each one.
        std::size_t (*dense)(Component* const* list, std::size_t begin, std::size_t end,
                             const bool& changed);
        // Steps those of list[begin, end) that take part now; the list may grow meanwhile, so it
        // is indexed, never held by pointer, and holes are skipped.
        void (*checked)(const std::vector<Component*>& list, std::size_t begin, std::size_t end);
        friend bool operator==(const UpdateLoops&, const UpdateLoops&) = default;
    };

    Component() = default;
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    Engine& engine() const { return *engine_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, created, and on an object active in hierarchy.
    // (Defined in SceneObject.h, which every user of a component includes.)
    inline bool isActiveAndEnabled() const;
    // Started, enabled and on an object active in hierarchy: due its each-frame steps.
    inline bool takesFrameSteps() const;

    virtual const ClassInfo& classInfo() const = 0;
    // Whether the class has an each-frame step of its own; the frame loop visits only those.
    virtual bool overridesUpdate() const { return true; }
    // How the frame loop runs a stretch of components of this class: by default one virtual call
    // each; Behaviour<T> gives one loop per class with the step called directly.
    virtual UpdateLoops updateLoops() const { return {&updateEachDense, &updateEach}; }
    static std::size_t updateEachDense(Component* const* list, std::size_t begin, std::size_t end,
                                       const bool& changed);
    static void updateEach(const std::vector<Component*>& list, std::size_t begin, std::size_t end);

    // Calls this component's handler `handler` after `seconds` of game time. An unknown name
    // writes a log line and schedules nothing.
    void invoke(std::string_view handler, float seconds);
    // Runs the routine's first pass at once; the rest belongs to this component's scene object.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collider&) {}

  protected:
    // Opt into fixedUpdate() calls; only for components that must run at the physics rate.
    void wantFixedUpdate() { wantsFixedUpdate_ = true; }

  private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* object_ = nullptr;
    Engine* engine_ = nullptr;
    bool enabled_ = true;
    // A copy of the object's active-in-hierarchy flag, beside the others the frame loop reads,
    // so stepping a component does not reach into its object.
    bool objectActive_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    // Whether onEnable was the last of onEnable/onDisable delivered.
    bool enableDelivered_ = false;
    bool wantsFixedUpdate_ = false;
    std::uint32_t updateSlot_ = UINT32_MAX;
    std::uint32_t fixedSlot_ = UINT32_MAX;
};

}  // namespace ws
