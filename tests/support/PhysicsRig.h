/*
 * Gives physics tests a small scene and a readable record of its events. A test creates objects
 * through build, puts a Sensor holding the rig's journal on those it watches, then calls step and
 * compares the returned lines. The helpers differ in what they add: zone a trigger box, block a
 * solid box, and probe a sphere with a Body.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

namespace ws::test {

using Journal = std::vector<std::string>;

// Writes every trigger and contact event its object receives as "self event other[tag]".
class Sensor : public Behaviour<Sensor> {
  public:
    static constexpr std::string_view kClassName = "Sensor";

    // Only a reference is kept, so the journal must outlive the sensor.
    explicit Sensor(Journal& journal) : journal_(journal) {}

    void onTriggerEnter(Collider& other) override {
        note("enter", other);
        // The event is noted before the callback runs, so its line comes ahead of those the
        // callback causes. The check is needed because calling an empty std::function throws.
        if (onEnter) {
            onEnter(other);
        }
    }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("leave", other); }
    void onCollisionEnter(Collider& other) override { note("contact", other); }

    bool showTags = false;
    std::function<void(Collider&)> onEnter;

  private:
    void note(const char* what, Collider& other) {
        std::string line = object().name() + " " + what + " " + other.object().name();
        if (showTags) {
            line += "[" + other.object().tag() + "]";
        }
        journal_.push_back(line);
    }
    Journal& journal_;
};

// An engine with one scene built by the test, stepped one physics step per frame.
class PhysicsRig {
  public:
    PhysicsRig() { engine.log().setEcho(false); }

    void build(std::function<void(Scene&)> builder) {
        // The builder must be in the catalogue under this name before start asks for it.
        engine.catalogue().add("test", std::move(builder));
        engine.start("test");
    }
    // One frame of exactly one physics step; returns the events of that step and clears them.
    Journal step() {
        // Clearing first drops lines written before this step, such as those from changes made
        // between steps. The caller gets a copy, and the same lines stay in journal until the next
        // step.
        journal.clear();
        engine.frame(Clock::kFixedStep);
        return journal;
    }

    SceneObject& zone(Scene& s, const char* name, glm::vec3 at, glm::vec3 size) {
        SceneObject& o = s.create(name);
        o.transform().localPosition = at;
        auto& box = o.add<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        return o;
    }
    SceneObject& probe(Scene& s, const char* name, glm::vec3 at, float radius = 0.5f) {
        SceneObject& o = s.create(name);
        o.transform().localPosition = at;
        o.add<Body>();
        o.add<SphereCollider>().radius = radius;
        return o;
    }
    SceneObject& block(Scene& s, const char* name, glm::vec3 at, glm::vec3 size) {
        SceneObject& o = s.create(name);
        o.transform().localPosition = at;
        o.add<BoxCollider>().size = size;
        return o;
    }

    Engine engine;
    Journal journal;
};

}  // namespace ws::test
