#pragma once

#include <cstddef>

#include "frontend/render/DrawList.h"
#include "frontend/ui/UiInput.h"
#include "frontend/ui/UiList.h"

namespace ws::desktop {

/// A fixed little airfield that exercises every part of the drawing path until the game's scenes
/// feed the window: a tiled runway on checkered grass, scrolling water, a box aircraft, four
/// blinking runway lights, a translucent landing zone, a billboard, and a HUD with a countdown,
/// a button, a banner and scroll bars. Built once; update() only patches values in place, which
/// is also how a scene translation should treat its lists.
class DemoScene {
  public:
    DemoScene();

    /// Moves the animated parts to time t (seconds since start).
    void update(double t);
    /// Applies the overlay's clicks and drags, as the game's UI routing will.
    void apply(const frontend::UiInput& input);

    const frontend::DrawList& drawList() const { return draw_; }
    const frontend::UiList& uiList() const { return ui_; }

  private:
    void buildWorld();
    void buildUi();
    void addAircraft();
    void addRunwayLight(glm::vec3 base);

    frontend::DrawList draw_;
    frontend::UiList ui_;
    std::size_t waterIndex_ = 0;
    std::size_t aircraftFirst_ = 0;
    std::size_t aircraftCount_ = 0;
    std::size_t propellerIndex_ = 0;
    std::size_t lampFirst_ = 0;  // bulbs are every second mesh from here (post, bulb, ...)
    std::size_t glowFirst_ = 0;
    std::size_t timerIndex_ = 0;
    int shownSeconds_ = -1;
};

}  // namespace ws::desktop
