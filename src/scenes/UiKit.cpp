/*
 * Builds the scenes' widgets in code: each helper creates a scene object, adds its component and
 * gives it a rectangle and draw order. The larger helpers are layered on the smaller ones, so a
 * loading cover is a labelled panel and a modal sheet a plain one. The returned references let
 * callers adjust or bind a widget further.
 */
#include "scenes/UiKit.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiElement.h"
#include "flow/loadingEnable.h"

namespace ws::uikit {

namespace {
template <class Element>
void place(Element& element, Rect rect, int drawOrder) {
    element.position = {rect.x, rect.y};
    element.size = {rect.w, rect.h};
    element.drawOrder = drawOrder;
}

}  // namespace

Panel& panel(Scene& scene, std::string name, SceneObject* parent, Rect rect, int drawOrder,
             glm::vec4 color, bool active) {
    SceneObject& o = scene.create(std::move(name), parent);
    Panel& p = o.add<Panel>();
    place(p, rect, drawOrder);
    p.color = color;
    o.setActive(active);
    return p;
}

Panel& panelWithLabel(Scene& scene, std::string name, SceneObject* parent, Rect rect,
                      std::string text, int drawOrder, bool active) {
    // The name is copied here, not moved, because the label's name is built from it next.
    Panel& p = panel(scene, name, parent, rect, drawOrder, {0.1f, 0.12f, 0.16f, 0.9f}, active);
    // As a child the text shows and hides with the panel, yet it takes the same rectangle, not an
    // offset. One order higher keeps it above the fill: a panel at 20 has its text at 21.
    label(scene, name + "_text", &p.object(), rect, std::move(text), drawOrder + 1);
    return p;
}

Label& label(Scene& scene, std::string name, SceneObject* parent, Rect rect, std::string text,
             int drawOrder) {
    SceneObject& o = scene.create(std::move(name), parent);
    Label& l = o.add<Label>(std::move(text));
    place(l, rect, drawOrder);
    return l;
}

Button& captionedButton(Scene& scene, std::string name, SceneObject* parent, Rect rect,
                        std::string caption, int drawOrder) {
    SceneObject& o = scene.create(std::move(name), parent);
    Button& b = o.add<Button>();
    place(b, rect, drawOrder);
    b.caption = std::move(caption);
    b.color = {0.85f, 0.55f, 0.15f, 1.0f};
    return b;
}

Button& toggleButton(Scene& scene, std::string name, SceneObject* parent, Rect rect,
                     std::string caption, int drawOrder, SceneObject& target, bool active) {
    Button& b =
        captionedButton(scene, std::move(name), parent, rect, std::move(caption), drawOrder);
    // `active` is the state a press gives the target, not the button's own state.
    b.bindSetActive(target, active);
    return b;
}

Panel& modalSheet(Scene& scene, SceneObject& dialog, int drawOrder) {
    // The sheet is itself active, so the dialog's state alone decides whether it shows. Callers
    // pass an order between the HUD and the dialog, such as 29 for a dialog at 30.
    return panel(scene, dialog.name() + "_hudcover", &dialog,
                 {0.0f, 0.0f, UiElement::kReferenceWidth, UiElement::kReferenceHeight}, drawOrder,
                 {0.0f, 0.0f, 0.0f, 0.25f});
}

SceneObject& loadingCover(Scene& scene, std::string name) {
    Panel& cover =
        panelWithLabel(scene, std::move(name), nullptr,
                       {0.0f, 0.0f, UiElement::kReferenceWidth, UiElement::kReferenceHeight},
                       "Loading...", kCover);
    // Replaces the panel's default colour, whose 0.9 alpha would let the scene show through.
    cover.color = {0.02f, 0.03f, 0.05f, 1.0f};
    cover.object().add<loadingEnable>();
    return cover.object();
}

}  // namespace ws::uikit
