#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/GameSession.h"
#include "sim/recording/Recording.h"

namespace ws::sim {

// Plays a recorded session again: a fresh session set up as the recorded one began, then frame
// by frame the recorded inputs and frame times. Where the autopilot flew, the recorded controls
// of each physics step fly instead, so the replay runs without it and still ends in the same
// state (the recording's end-state fingerprint says which).
class SessionReplayer {
  public:
    explicit SessionReplayer(Recording recording);

    const Recording& recording() const { return recording_; }
    // The options a session must be built with to replay this recording.
    GameSessionOptions sessionOptions() const;
    // Puts the picked level, the date and the preferences in place and loads the first scene.
    // False when the scene does not load.
    bool begin(GameSession& session);

    bool done() const { return next_ >= recording_.frames.size(); }
    std::size_t frameIndex() const { return next_; }
    // Gives the next frame's inputs and runs it. Throws RecordingError when an input cannot be
    // given (the session has parted from the recorded one).
    void playFrame(GameSession& session);
    // Gives the inputs recorded after the last frame, once every frame has played. Throws as
    // playFrame does.
    void playLastInputs(GameSession& session);
    // Plays every remaining frame and the last inputs; returns the fingerprint of the state the
    // replay ends in.
    std::uint64_t playAll(GameSession& session);

  private:
    void give(GameSession& session, const std::vector<InputEvent>& events);
    void autopilotOn(GameSession& session);
    // Where the replay is, as messages name it.
    std::string place() const;

    Recording recording_;
    // The pilot's assists as the recording has them at the frame being played.
    FlightAssists assists_ = FlightAssists::none();
    std::size_t next_ = 0;
};

}  // namespace ws::sim
