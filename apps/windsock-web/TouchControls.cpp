/*
 * Turns finger touches into flight controls and pointer input. layout() places the controls for
 * the current window and mode, and the touch handlers, paint() and rect() work from those stored
 * rectangles. A landing finger is given one role in a fixed table of slots, and its later moves
 * and its lift are routed by that role, not by where it is. Stick values go out as the stick
 * finger moves, while yaw, brake and jump are worked out again from the whole table after a finger
 * is added or removed.
 */
#include "TouchControls.h"

#include <algorithm>
#include <cmath>

#include "PageControls.h"
#include "PagePointer.h"

namespace ws::web {
namespace {

constexpr float kTurn = 6.2831853f;
constexpr glm::vec4 kBase{0.05f, 0.07f, 0.1f, 0.35f};
constexpr glm::vec4 kRing{1.0f, 1.0f, 1.0f, 0.55f};
constexpr glm::vec4 kKnob{0.95f, 0.7f, 0.2f, 0.85f};
constexpr glm::vec4 kButton{0.08f, 0.1f, 0.14f, 0.6f};
constexpr glm::vec4 kButtonText{1.0f, 1.0f, 1.0f, 0.95f};

}  // namespace

// Replaces the rectangles and mode flags only: fingers already down keep their roles across a
// call. On foot the lever is dropped, so nothing can grab it there.
void TouchControls::layout(glm::vec2 window, bool live, std::optional<Rect> lever, bool walking) {
    live_ = live;
    walking_ = walking;
    lever_ = walking ? std::nullopt : lever;
    const float h = window.y;
    const float w = window.x;
    stickRadius_ = std::clamp(0.15f * h, 40.0f, 120.0f);
    const float margin = std::max(12.0f, 0.04f * h);
    // Above the instruments' row of read-outs along the bottom left (the lowest 15 % of the
    // reference layout), so the thumb never hides the airspeed.
    const float readouts = 0.15f * h;
    // With a window 400 high, the radius is 60 and the margin 16, which puts the centre at x 16 +
    // 75 = 91 and y 400 - 60 - 66 = 274.
    stickCentre_ = {margin + stickRadius_ * 1.25f, h - readouts - stickRadius_ * 1.1f};
    // The game's throttle lever sits at the right edge (1170..1240 of 1280 reference pixels); the
    // yaw buttons go left of it along the bottom, the pause button at the top right.
    const float button = std::clamp(0.15f * h, kMinTarget, 110.0f);
    // The smaller ratio is the scale of the reference layout: 800 x 400 gives min(0.625, 0.556) =
    // 0.556, so the lever's left edge is 110 * 0.556, about 61 pixels, from the right side.
    const float scale = std::min(w / 1280.0f, h / 720.0f);
    const float leverLeft = w - (1280.0f - 1170.0f) * scale;
    const float y = h - margin - button;
    yawRight_ = {{leverLeft - margin - button, y}, {leverLeft - margin, y + button}};
    yawLeft_ = {{yawRight_.min.x - margin - button, y}, {yawRight_.min.x - margin, y + button}};
    pause_ = {{leverLeft - margin - button, margin}, {leverLeft - margin, margin + button}};
    // The brake spans both yaw buttons, just above them: the thumb slides up to it after landing.
    brake_ = {{yawLeft_.min.x, y - margin * 0.5f - button}, {yawRight_.max.x, y - margin * 0.5f}};
    if (lever_) {
        // The grip is at least 1.4 * 44 = 61.6 pixels wide. A lever 40 wide gains 10.8 on each
        // side, a wider one than 61.6 gains nothing, and the height stays the lever's own.
        const float width = lever_->max.x - lever_->min.x;
        const float grow = std::max(0.0f, 1.4f * kMinTarget - width) * 0.5f;
        grip_ = {{lever_->min.x - grow, lever_->min.y}, {lever_->max.x + grow, lever_->max.y}};
    }
    if (!live_) {
        knob_ = {0.0f, 0.0f};
    }
}

// An empty slot holds the id -1, so finger(-1) finds a free one.
TouchControls::Finger* TouchControls::finger(int id) {
    for (Finger& f : fingers_) {
        if (f.id == id) {
            return &f;
        }
    }
    return nullptr;
}

// Gives the offset from the centre in radii and shortens it to length 1 beyond the ring, keeping
// its direction: at radius 60, a finger 90 pixels to the right gives (1, 0), not (1.5, 0).
// Positive y points down the screen.
void TouchControls::updateStick(glm::vec2 at, PageControls& controls) {
    glm::vec2 d = (at - stickCentre_) / stickRadius_;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length > 1.0f) {
        d /= length;
    }
    knob_ = d;
    controls.setStick(d);
}

// Summing over the fingers lets both buttons cancel to 0, and the clamp keeps two fingers on one
// button at full yaw instead of double.
void TouchControls::updateYaw(PageControls& controls) const {
    float yaw = 0.0f;
    for (const Finger& f : fingers_) {
        yaw += f.role == Role::YawLeft ? -1.0f : f.role == Role::YawRight ? 1.0f : 0.0f;
    }
    controls.setYaw(std::clamp(yaw, -1.0f, 1.0f));
}

void TouchControls::touchStart(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer) {
    Finger* free = finger(-1);
    // With the table full the finger is ignored, and its move and lift find no slot either.
    if (free == nullptr) {
        return;
    }
    // Pointer and Lever both drive the page's one pointer, so a single finger at a time may hold
    // either role.
    const bool pointerTaken = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) {
        return f.role == Role::Pointer || f.role == Role::Lever;
    });
    const glm::vec2 d = at - stickCentre_;
    Role role = Role::None;
    // Compares squares, so the stick takes fingers up to about 1.41 radii from its centre: 85
    // pixels at radius 60. Being tested first, it wins wherever it overlaps another control.
    if (live_ && d.x * d.x + d.y * d.y <= 2.0f * stickRadius_ * stickRadius_) {
        role = Role::Stick;
        updateStick(at, controls);
    } else if (live_ && walking_ && brake_.contains(at)) {
        // On foot the button over the yaw buttons' place jumps.
        role = Role::Jump;
    } else if (live_ && walking_) {
        role = pointerTaken ? Role::None : Role::Pointer;
        if (role == Role::Pointer) {
            pointer.press(at, true);
        }
    } else if (live_ && yawLeft_.contains(at)) {
        role = Role::YawLeft;
    } else if (live_ && yawRight_.contains(at)) {
        role = Role::YawRight;
    } else if (live_ && brake_.contains(at)) {
        role = Role::Brake;
    } else if (live_ && lever_ && !pointerTaken && grip_.contains(at)) {
        role = Role::Lever;
        pointer.press(onLever(at), true);
    } else if (live_ && pause_.contains(at)) {
        role = Role::Pause;
        // Pausing happens once, on landing. The Pause role then keeps this finger from acting as
        // the pointer.
        controls.requestPause();
    } else if (!pointerTaken) {
        role = Role::Pointer;
        pointer.press(at, true);
    }
    *free = {id, role};
    // Both calls scan the table, so they must follow the storing of the new role.
    updateYaw(controls);
    updateBrake(controls);
}

// Centres x on the lever and keeps y, so sliding sideways changes nothing. The lever can vanish
// while a finger holds it, and then the point passes through unchanged.
glm::vec2 TouchControls::onLever(glm::vec2 at) const {
    if (!lever_) {
        return at;
    }
    return {0.5f * (lever_->min.x + lever_->max.x), at.y};
}

void TouchControls::updateBrake(PageControls& controls) const {
    const auto held = [&](Role role) {
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [role](const Finger& f) { return f.role == role; });
    };
    controls.setBrake(held(Role::Brake));
    controls.setJump(held(Role::Jump));
}

// Yaw, brake and jump fingers need nothing here: they count as held until they lift, even after
// sliding off the button.
void TouchControls::touchMove(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer) {
    Finger* f = finger(id);
    if (f == nullptr) {
        return;
    }
    if (f->role == Role::Stick) {
        updateStick(at, controls);
    } else if (f->role == Role::Pointer) {
        pointer.move(at, true);
    } else if (f->role == Role::Lever) {
        pointer.move(onLever(at), true);
    }
}

void TouchControls::touchEnd(int id, glm::vec2 at, PageControls& controls, PagePointer& pointer) {
    Finger* f = finger(id);
    if (f == nullptr) {
        return;
    }
    if (f->role == Role::Stick) {
        knob_ = {0.0f, 0.0f};
        controls.setStick(knob_);
    } else if (f->role == Role::Pointer) {
        pointer.release(at, true);
    } else if (f->role == Role::Lever) {
        pointer.release(onLever(at), true);
    }
    *f = Finger{};
    // The slot has to be emptied first, or the lifted finger would still count as holding its
    // button.
    updateYaw(controls);
    updateBrake(controls);
}

void TouchControls::paint(frontend::UiPainter& painter) const {
    if (!live_) {
        return;
    }
    const float r = stickRadius_;
    // A ring of radius r / 2 and thickness r reaches from the centre to r, so it fills the whole
    // disc. The knob is filled the same way.
    painter.arc(stickCentre_, r * 0.5f, 0.0f, kTurn, kBase, r, 48);
    painter.arc(stickCentre_, r, 0.0f, kTurn, kRing, std::max(2.0f, r * 0.04f), 48);
    const glm::vec2 knob = stickCentre_ + knob_ * r;
    painter.arc(knob, r * 0.2f, 0.0f, kTurn, kKnob, r * 0.4f, 32);
    const auto button = [&](const Rect& rect, const char* caption) {
        painter.rectFilled(rect.min, rect.max, kButton, 10.0f);
        const float size = (rect.max.y - rect.min.y) * 0.36f;
        const glm::vec2 text = painter.textSize(size, 0.0f, caption);
        painter.text(0.5f * (rect.min + rect.max) - 0.5f * text, size, kButtonText, caption, 0.0f);
    };
    if (walking_) {
        button(brake_, "JUMP");
        return;
    }
    button(brake_, "BRAKE");
    button(yawLeft_, "Yaw L");
    button(yawRight_, "Yaw R");
    button(pause_, "II");
}

// Gives nothing for an unknown name or a control that is not showing. The stick's square bounds
// its drawn ring, which is smaller than the area that takes a touch.
std::optional<TouchControls::Rect> TouchControls::rect(std::string_view name) const {
    if (!live_) {
        return std::nullopt;
    }
    if (walking_) {
        if (name == "touch.stick") {
            return Rect{stickCentre_ - glm::vec2(stickRadius_),
                        stickCentre_ + glm::vec2(stickRadius_)};
        }
        if (name == "touch.jump") {
            return brake_;
        }
        return std::nullopt;
    }
    if (name == "touch.stick") {
        return Rect{stickCentre_ - glm::vec2(stickRadius_), stickCentre_ + glm::vec2(stickRadius_)};
    }
    if (name == "touch.yaw.left") {
        return yawLeft_;
    }
    if (name == "touch.yaw.right") {
        return yawRight_;
    }
    if (name == "touch.pause") {
        return pause_;
    }
    if (name == "touch.brake") {
        return brake_;
    }
    // grip_ keeps its last value once the lever is gone, so lever_ decides whether it counts.
    if (name == "touch.throttle" && lever_) {
        return grip_;
    }
    return std::nullopt;
}

}  // namespace ws::web
