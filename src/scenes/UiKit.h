#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Button.h"

namespace ws {

class Label;
class Panel;
class Scene;
class SceneObject;

// Small helpers the scene builders share, so each builder reads as a list of what is on screen.
// Rectangles are in the 1280x720 reference layout, origin top left.
namespace uikit {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 100.0f;
    float h = 40.0f;
};

// Draw orders, bottom to top: a layer's taps never reach what lies beneath it.
inline constexpr int kHud = 10;
inline constexpr int kPanel = 20;
inline constexpr int kDialog = 30;
inline constexpr int kCover = 100;

// A filled rectangle; active unless told otherwise.
Panel& panel(Scene& scene, std::string name, SceneObject* parent, Rect rect, int drawOrder,
             glm::vec4 color = {0.1f, 0.12f, 0.16f, 0.9f}, bool active = true);
// A panel with one line of text across its middle, as prompts and dialogs show.
Panel& panelWithLabel(Scene& scene, std::string name, SceneObject* parent, Rect rect,
                      std::string text, int drawOrder, bool active = true);
// A text label that taps pass through.
Label& label(Scene& scene, std::string name, SceneObject* parent, Rect rect, std::string text,
             int drawOrder);
// A button with a caption and nothing bound to it yet.
Button& captionedButton(Scene& scene, std::string name, SceneObject* parent, Rect rect,
                        std::string caption, int drawOrder);
// A button with a caption, bound to the handler `handler` of `target` (with an argument when
// given): a member function its class registers as a handler, known by that name.
template <class T, class B>
Button& button(Scene& scene, std::string name, SceneObject* parent, Rect rect, std::string caption,
               int drawOrder, T& target, void (B::*handler)()) {
    Button& b =
        captionedButton(scene, std::move(name), parent, rect, std::move(caption), drawOrder);
    b.bind(target, handler);
    return b;
}
template <class T, class B, class Arg>
Button& button(Scene& scene, std::string name, SceneObject* parent, Rect rect, std::string caption,
               int drawOrder, T& target, void (B::*handler)(Arg), std::string argument) {
    Button& b =
        captionedButton(scene, std::move(name), parent, rect, std::move(caption), drawOrder);
    b.bind(target, handler, std::move(argument));
    return b;
}
// A button that shows or hides a dialog.
Button& toggleButton(Scene& scene, std::string name, SceneObject* parent, Rect rect,
                     std::string caption, int drawOrder, SceneObject& target, bool active);
// A see-through sheet across the whole screen, shown and hidden with `dialog` and drawn just
// beneath it, so while the dialog is up nothing under it takes a tap.
Panel& modalSheet(Scene& scene, SceneObject& dialog, int drawOrder);
// A full-screen cover that hides itself shortly after the scene opens.
SceneObject& loadingCover(Scene& scene, std::string name);

}  // namespace uikit
}  // namespace ws
