#pragma once

#include "engine/flight/FlightAssists.h"
#include "engine/flight/FlightInputs.h"

namespace ws {

class FlightModel;

// Turns what the pilot's hands ask for into what the aircraft is flown with, one physics step at a
// time, by the assists switched on (see FlightAssists). It keeps what the assists remember between
// steps: how far the keys have ramped the stick in, the climb and speed held since the stick came
// back to centre. With every assist off it hands the pilot's inputs on untouched.
class AssistLaw {
  public:
    // How long a key must be held to throw the stick fully over, and how long the stick takes to
    // come back from there once the key is let go.
    static constexpr float kRampInSeconds = 0.3f;
    static constexpr float kRampOutSeconds = 0.25f;
    // The stick counts as centred this close to the middle: a thumb resting on a touch stick
    // or a worn controller drifts a little.
    static constexpr float kCentred = 0.06f;
    // The bank a fully rolled stick holds with the level hold on, and how quickly the wings get
    // there (time constant).
    static constexpr float kMaxBankDegrees = 45.0f;
    static constexpr float kBankSeconds = 0.6f;
    // Climbs and descents shallower than this are taken for level flight when the stick centres;
    // steeper ones are held, up to the limits.
    static constexpr float kLevelSnapDegrees = 2.5f;
    // With the level hold on, a fully pitched stick turns the held climb this fast, never more
    // than the lead ahead of the climb flown.
    static constexpr float kPathRateDegrees = 25.0f;
    static constexpr float kPathLeadDegrees = 10.0f;
    static constexpr float kMaxClimbDegrees = 12.0f;
    static constexpr float kMaxDescentDegrees = 15.0f;
    // Angle of attack asked for per radian of climb-angle error, and per radian per second of
    // its change (damping).
    static constexpr float kPathGain = 0.6f;
    static constexpr float kPathDamping = 0.35f;
    // Trim: the slowest speed it holds, above the stall, and how much climb it gives up per m/s
    // below the held speed when the level hold is on too.
    static constexpr float kTrimMargin = 8.0f;
    static constexpr float kTrimBand = 2.0f;
    static constexpr float kTrimEase = 0.025f;  // rad of climb per m/s
    // The most of the wing's critical angle of attack the holds ever ask for.
    static constexpr float kMaxAlpha = 0.85f;

    // `keys`: the stick comes from keys (all or nothing), so the ramp applies to it.
    FlightInputs step(const FlightInputs& pilot, bool keys, const FlightAssists& on,
                      const FlightModel& model, float dt);

    // Forgets what was held, as when the aircraft is parked or handed over.
    void reset();

  private:
    void ramp(FlightInputs& stick, const FlightInputs& pilot, float dt);
    // The pitch that flies the held climb; a pitched stick turns the climb held.
    float holdPath(const FlightModel& model, const FlightAssists& on, float pitch, bool centred,
                   float dt);
    // The roll that brings the bank to the one a stick rolled by `roll` asks for.
    float levelWings(const FlightModel& model, float roll) const;

    FlightInputs ramped_;
    bool pathHeld_ = false;
    float heldPath_ = 0.0f;  // radians of climb
    float lastPath_ = 0.0f;
    bool heldLevel_ = false;
    float heldHeight_ = 0.0f;
    bool trimHeld_ = false;
    float trimSpeed_ = 0.0f;
    bool wasCentred_ = true;
};

}  // namespace ws
