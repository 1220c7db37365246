#pragma once

#include <string>

namespace ws {
class Scene;
class SceneObject;
}  // namespace ws

namespace ws::sim {

// The object tree as JSON, for attaching to bug reports and for diffing two runs: each object's
// name, tag, own and hierarchy active flags, and its components with their enabled flag and
// every registered field as text. Keys keep hierarchy and declaration order, so output is
// stable from run to run.
class SceneDump {
  public:
    static std::string json(const Scene& scene);
    static std::string json(const SceneObject& object);
};

}  // namespace ws::sim
