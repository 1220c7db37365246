#pragma once

#include <glm/vec2.hpp>

namespace ws {

class Scene;
class UiElement;

// Sends a tap at a point of the reference layout to the topmost UI element under it that is
// enabled, active in hierarchy and catches taps: highest draw order, and among equal orders the
// one later in hierarchy order (drawn last). Whatever that element is receives the tap, so an
// overlay over a button swallows it. A scene that is being left (a load has been asked for) takes
// no more taps, as behind a loading screen: the player's choice to leave stands; nor does one
// whose taps a game rule holds for the moment (Scene::holdTaps).
class TapRouter {
  public:
    static bool takesTaps(const Scene& scene);
    static UiElement* hitTest(const Scene& scene, glm::vec2 point);
    // The element that took the tap, or nullptr when the tap hit nothing.
    static UiElement* tap(const Scene& scene, glm::vec2 point);
};

}  // namespace ws
