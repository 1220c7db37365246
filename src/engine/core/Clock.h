#pragma once

namespace ws {

// The frame loop's clocks. The host supplies the real length of each frame; the time scale turns
// it into game time. Physics runs in fixed steps of scaled time, as many per frame as the
// accumulated time calls for. A slow frame's game time is capped, the same for physics and for
// everything that reads the frame time, so a frame runs a bounded number of steps.
class Clock {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr double kMaxCatchUp = 1.0 / 3.0;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Scaled seconds since the previous frame; the step length while a physics step runs.
    float frameTime() const { return inFixedStep_ ? kFixedStep : frameTime_; }
    float realFrameTime() const { return realFrameTime_; }
    double gameTime() const { return gameTime_; }
    double realTime() const { return realTime_; }

    // Advances the clocks by one frame of `realSeconds` and returns the physics steps it owes.
    int beginFrame(double realSeconds);
    // Forgets the physics time still owed, so a frame frozen part way through does not make up
    // its remaining steps once the time scale is raised again.
    void dropCatchUp() { accumulator_ = 0.0; }
    // A physics step froze game time part way through the frame: for everything that runs after
    // it, this is a frame of zero game time, and game time stands where the steps run left it.
    void freezeRestOfFrame(int stepsRun);
    void enterFixedStep() { inFixedStep_ = true; }
    void leaveFixedStep() { inFixedStep_ = false; }

  private:
    float timeScale_ = 1.0f;
    float frameTime_ = 0.0f;
    float realFrameTime_ = 0.0f;
    double gameTime_ = 0.0;
    double frameAdvance_ = 0.0;
    double realTime_ = 0.0;
    double accumulator_ = 0.0;
    bool inFixedStep_ = false;
};

}  // namespace ws
