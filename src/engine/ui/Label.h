#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiElement.h"

namespace ws {

// A text label of the UI. Text is UTF-8. Labels don't catch taps unless told to.
class Label : public Behaviour<Label, UiElement> {
  public:
    static constexpr std::string_view kClassName = "Label";

    Label() { catchesTaps = false; }
    explicit Label(std::string initial) : text(std::move(initial)) { catchesTaps = false; }

    std::string text;
    float fontSize = 24.0f;

    static void reflect(Reflect<Label>& r) {
        r.field("text", &Label::text).field("fontSize", &Label::fontSize);
        r.field("position", &Label::position).field("size", &Label::size);
        r.field("drawOrder", &Label::drawOrder).field("color", &Label::color);
    }
};

}  // namespace ws
