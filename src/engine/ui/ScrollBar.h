#pragma once

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiElement.h"

namespace ws {

// A scroll bar (slider) of the UI with a value from 0 to 1. A tap or drag sets the value from
// where along the bar it lands (bottom to top when the bar is vertical).
class ScrollBar : public Behaviour<ScrollBar, UiElement> {
  public:
    static constexpr std::string_view kClassName = "ScrollBar";

    float value() const { return value_; }
    void setValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }
    bool vertical = true;

    void tap(glm::vec2 point) override {
        setValue(vertical ? 1.0f - (point.y - position.y) / size.y
                          : (point.x - position.x) / size.x);
    }

    static void reflect(Reflect<ScrollBar>& r) {
        r.field("value", &ScrollBar::value_).field("vertical", &ScrollBar::vertical);
        r.field("position", &ScrollBar::position).field("size", &ScrollBar::size);
        r.field("drawOrder", &ScrollBar::drawOrder);
    }

  private:
    float value_ = 0.0f;
};

}  // namespace ws
