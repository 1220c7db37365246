#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "sim/recording/Recording.h"

namespace ws::sim {

// How one level is flown by the autopilot from a fresh session.
struct LevelFlightOptions {
    double frameSeconds = 1.0 / 60.0;
    // Pauses the level (its own pause button) this many seconds of game time into the flight,
    // and resumes it after `pauseSeconds` of real time.
    std::optional<double> pauseAt;
    double pauseSeconds = 10.0;
    // Keeps the aircraft's path for a picture of the flight.
    bool keepPath = false;
    // Records the flight's inputs, frames and step controls for a replay.
    bool record = false;
};

// What came of it, as the level check reports it.
struct LevelFlightResult {
    enum class Outcome { Completed, TimedOut, LowAltitude, Obstacle, Unfinished };

    int level = 0;
    float countdown = 0.0f;
    // Countdown seconds used up when the level ended, and what was left of it.
    float timeTaken = 0.0f;
    float timeToSpare = 0.0f;
    // Lowest height of the aircraft over the ground area of a low-altitude zone, and the top of
    // that zone; absent when the flight never passed over one.
    std::optional<float> lowestOverLowZone;
    float lowZoneTop = 0.0f;
    int waypointsHit = 0;
    int waypointCount = 0;
    Outcome outcome = Outcome::Unfinished;
    double gameTime = 0.0;
    std::uint64_t frames = 0;
    std::uint64_t endState = 0;
    // Where the aircraft was, twice a second of game time.
    std::vector<glm::vec3> path;
    std::optional<Recording> recording;
    // The guidance prompts still on screen when the flight ended, by their scene names.
    std::vector<std::string> promptsLeft;

    bool completed() const { return outcome == Outcome::Completed; }
    static std::string outcomeName(Outcome outcome);
};

// Flies one level the way a player with the autopilot would: picks it, opens the level scene,
// presses the briefing's play button on the first frame, hands the aircraft to the autopilot
// and runs frames until the level is complete or failed or its countdown is out.
class LevelFlight {
  public:
    static LevelFlightResult fly(int level, const LevelFlightOptions& options = {});
    // Takes off by hand as the README shows it (full throttle, a firm pull at flying speed, a
    // gentle one to 50 m, then hands off) and flies on for a while; the result names the
    // take-off prompts still on screen then. Only the prompts are checked: nobody lands.
    static LevelFlightResult handTakeOff(int level, const LevelFlightOptions& options = {});
};

}  // namespace ws::sim
