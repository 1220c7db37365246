#pragma once

#include "engine/core/Behaviour.h"

namespace ws {

// A loading cover that hides itself a moment after its scene opens, long enough to hide the
// scene settling in. It is timed once per scene: shown again later, it stays up.
class loadingEnable : public Behaviour<loadingEnable> {
  public:
    static constexpr std::string_view kClassName = "loadingEnable";
    static constexpr float kCoverSeconds = 2.0f;

    void start() override;
    void dispear();

    static void reflect(Reflect<loadingEnable>& r);
};

}  // namespace ws
