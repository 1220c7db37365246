#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "frontend/ui/UiPainter.h"

namespace ws::web {

class PageControls;
class PagePointer;

/// The phone's controls over a level in flight: a virtual stick lower left (pitch and roll), yaw
/// buttons lower right beside the game's own throttle lever, and a pause button. Fingers are
/// told apart, so the stick and the lever work at once: a finger that lands on a control keeps
/// it until it lifts, any other finger works the game's UI (its buttons and the throttle lever)
/// through the page's pointer. Laid out in CSS pixels from the window's size.
class TouchControls {
  public:
    struct Rect {
        glm::vec2 min;
        glm::vec2 max;
        bool contains(glm::vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
        }
    };

    /// The window's size and whether the controls take part this frame (a level in flight).
    void layout(glm::vec2 window, bool live);
    bool live() const { return live_; }

    /// A finger's events; `id` is the browser's touch identifier.
    void touchStart(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer);
    void touchMove(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer);
    void touchEnd(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer);

    void paint(frontend::UiPainter& painter) const;

    /// "touch.stick", "touch.yaw.left", "touch.yaw.right", "touch.pause", while live.
    std::optional<Rect> rect(std::string_view name) const;

  private:
    enum class Role { None, Stick, YawLeft, YawRight, Pause, Pointer };
    struct Finger {
        int id = -1;
        Role role = Role::None;
    };

    Finger* finger(int id);
    void updateStick(glm::vec2 at, PageControls& controls);
    void updateYaw(PageControls& controls) const;

    bool live_ = false;
    glm::vec2 stickCentre_{0.0f};
    float stickRadius_ = 60.0f;
    glm::vec2 knob_{0.0f};
    Rect yawLeft_{}, yawRight_{}, pause_{};
    std::array<Finger, 10> fingers_{};
};

}  // namespace ws::web
