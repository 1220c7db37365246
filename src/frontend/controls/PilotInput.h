#pragma once

#include "frontend/controls/PlayerSettings.h"
#include "frontend/render/SceneDrawing.h"
#include "platform/InputSource.h"

namespace ws {
class Engine;
}

namespace ws::frontend {

/// A front end's controls as the host frame drives them: fed to the engine's keyboard as its
/// input source, applied to the game before each engine frame, told the player's settings, and
/// asked which camera and whether the course map the player wants.
class PilotInput : public InputSource {
  public:
    /// While an ad covers the screen the game's keys and buttons do nothing: the level behind it
    /// neither pauses nor resumes, flies nor changes its view.
    virtual void setCovered(bool covered) = 0;
    /// Call before each engine frame with the real frame time.
    virtual void apply(Engine& engine, double realSeconds) = 0;
    /// Bindings, feel and camera from the player's settings; takes effect at the next frame.
    virtual void useSettings(const PlayerSettings& settings) = 0;
    virtual ViewMode view() const = 0;
    /// Whether the player wants the course map.
    virtual bool mapShown() const = 0;
};

}  // namespace ws::frontend
