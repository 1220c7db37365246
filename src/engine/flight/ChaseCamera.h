#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ws {

// Keeps its object (usually the one holding the camera) behind and above a target, looking a
// little ahead of it. It trails the target with exponential smoothing over the frame time, so
// the lag is the same at any frame rate, and it follows the target's heading but not its bank or
// pitch, so rolling the aircraft does not roll the horizon.
class ChaseCamera : public Behaviour<ChaseCamera> {
  public:
    static constexpr std::string_view kClassName = "ChaseCamera";

    // A handle: the target may be despawned while the camera lives on; the camera then stays.
    Ref<SceneObject> target;
    float distance = 14.0f;    // m behind the target
    float height = 4.0f;       // m above it
    float lookAhead = 10.0f;   // m in front of the target the camera aims at
    float followTime = 0.25f;  // s; time constant of the trailing

    // Jumps straight to the resting place behind the target, as after a restart.
    void snap();

    void start() override;
    void update() override;

    static void reflect(Reflect<ChaseCamera>& r);

  private:
    bool restingPlace(glm::vec3& position, glm::vec3& aim) const;
};

}  // namespace ws
