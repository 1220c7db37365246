#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/UiElement.h"

namespace ws {

// A filled rectangle of the UI: panel backgrounds, pictures, lock overlays, prompt banners.
class Panel : public Behaviour<Panel, UiElement> {
  public:
    static constexpr std::string_view kClassName = "Panel";
    static void reflect(Reflect<Panel>& r) {
        r.field("position", &Panel::position).field("size", &Panel::size);
        r.field("drawOrder", &Panel::drawOrder).field("color", &Panel::color);
    }
};

}  // namespace ws
