#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace ws {

// A rectangle of the on-screen UI in the reference layout (1280x720, origin top left, y down),
// drawn in order of `drawOrder` (higher on top; equal orders in hierarchy order). Every UI piece
// is one; a plain element is a panel or picture that still catches taps, which is how an overlay
// keeps taps from the button beneath it.
class UiElement : public Component {
  public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;
    // The least height and width of anything a finger taps: a phone held sideways shows the
    // layout at about 0.54, and this makes the 44 CSS px a thumb is sure to hit.
    static constexpr float kMinTarget = 82.0f;

    glm::vec2 position{0.0f};  // top-left corner
    glm::vec2 size{100.0f, 40.0f};
    int drawOrder = 0;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // False for decoration that taps pass through.
    bool catchesTaps = true;

    bool contains(glm::vec2 point) const {
        return point.x >= position.x && point.y >= position.y && point.x < position.x + size.x &&
               point.y < position.y + size.y;
    }
    glm::vec2 centre() const { return position + size * 0.5f; }

    // What a tap on this element does; a panel does nothing but swallow it.
    virtual void tap(glm::vec2 /*point*/) {}
};

}  // namespace ws
