#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

namespace ws {

// A marker pair used while laying out a course: it shows its red half, hides its green half, and
// notes in the log when the aircraft passes through.
class trigerenter : public Behaviour<trigerenter> {
  public:
    static constexpr std::string_view kClassName = "trigerenter";

    SceneObject* Redobject = nullptr;
    SceneObject* greenobject = nullptr;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflect<trigerenter>& r);
};

}  // namespace ws
