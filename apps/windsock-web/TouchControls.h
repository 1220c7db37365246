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
/// buttons lower right beside the game's own throttle lever with a brake button above them, and a
/// pause button. The lever's grip is widened to a thumb's width: a finger landing beside the
/// lever works it as if it had landed on it. Fingers are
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
    /// The minimum size of anything a thumb must hit, CSS pixels.
    static constexpr float kMinTarget = 44.0f;

    /// The window's size, whether the controls take part this frame (a level in flight), and the
    /// game's throttle lever on screen, when it shows.
    /// `walking`: on foot in free roam, where only the stick (walking) and a jump button show.
    void layout(glm::vec2 window, bool live, std::optional<Rect> lever = std::nullopt,
                bool walking = false);
    bool live() const { return live_; }

    /// A finger's events; `id` is the browser's touch identifier.
    void touchStart(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer);
    void touchMove(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer);
    void touchEnd(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer);

    void paint(frontend::UiPainter& painter) const;

    /// "touch.stick", "touch.yaw.left", "touch.yaw.right", "touch.brake", "touch.pause" and
    /// "touch.throttle" (the lever's widened grip), while live in flight; "touch.stick" and
    /// "touch.jump" on foot.
    std::optional<Rect> rect(std::string_view name) const;

  private:
    enum class Role { None, Stick, YawLeft, YawRight, Brake, Jump, Pause, Pointer, Lever };
    struct Finger {
        int id = -1;
        Role role = Role::None;
    };

    Finger* finger(int id);
    void updateStick(glm::vec2 at, PageControls& controls);
    void updateYaw(PageControls& controls) const;
    void updateBrake(PageControls& controls) const;
    /// A point in the grip moved onto the lever, where the game's UI takes it.
    glm::vec2 onLever(glm::vec2 at) const;

    bool live_ = false;
    bool walking_ = false;
    glm::vec2 stickCentre_{0.0f};
    float stickRadius_ = 60.0f;
    glm::vec2 knob_{0.0f};
    Rect yawLeft_{}, yawRight_{}, brake_{}, pause_{};
    std::optional<Rect> lever_;
    Rect grip_{};
    std::array<Finger, 10> fingers_{};
};

}  // namespace ws::web
