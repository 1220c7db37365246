#pragma once

namespace ws {

class Keyboard;

// Where the frame loop's input comes from: the desktop window's events, a script, a recording.
// Sampled once at the start of every frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void sample(Keyboard& keyboard) = 0;
};

}  // namespace ws
