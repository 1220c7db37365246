#pragma once

#include <array>

#include "frontend/ui/UiListWriter.h"
#include "presentation/hud/HudReadout.h"

namespace ws::frontend {

/// The pilot's instruments as window items, from a HudReadout: a row of read-outs along the
/// bottom left (airspeed, height, climb, throttle) with the stall warning light, a compass tape
/// under the countdown with the bearing marker of the next target, the target's name, distance
/// and turn, and, in the landing zone, a ring that fills with the zone's hold. Every state is said
/// in words or shapes as well as colour. Laid out in the 1280 x 720 reference space.
class FlightInstruments {
  public:
    /// Id of the window's own, non-interactive items.
    static constexpr int kItemId = 1'000'000;

    /// `realSeconds` makes the stall light flash.
    void add(const HudReadout& hud, double realSeconds, UiListWriter& out);

  private:
    void addReadouts(const HudReadout& hud, double realSeconds, UiListWriter& out);
    void addCompass(const HudReadout& hud, UiListWriter& out);
    void addTarget(const HudReadout& hud, UiListWriter& out);
    void addHoldRing(const HudReadout& hud, UiListWriter& out);

    // Kept between frames so the texts reuse their memory.
    std::array<char, 96> buffer_{};
    std::array<char, 48> holdText_{};
};

}  // namespace ws::frontend
