#pragma once

#include <deque>

#include <glm/vec2.hpp>

#include "frontend/ui/UiPointer.h"

namespace ws::web {

/// The UI's pointer in the browser, from the mouse or the finger that works the game's buttons:
/// the page's event handlers queue what happened, and each frame takes the queue up to its next
/// press or release, so a tap quicker than a frame still gives one frame down and one up, as a
/// desktop mouse does. After a finger lifts the pointer leaves the screen, so nothing stays
/// highlighted under where it was.
class PagePointer {
  public:
    void move(glm::vec2 at, bool touch) { events_.push_back({Kind::Move, at, touch}); }
    void press(glm::vec2 at, bool touch) { events_.push_back({Kind::Press, at, touch}); }
    void release(glm::vec2 at, bool touch) { events_.push_back({Kind::Release, at, touch}); }

    /// The pointer for this frame, in CSS pixels of the page.
    frontend::UiPointer frame();

  private:
    enum class Kind { Move, Press, Release };
    struct Event {
        Kind kind;
        glm::vec2 at;
        bool touch;
    };

    std::deque<Event> events_;
    glm::vec2 position_{-1.0e6f};
    bool down_ = false;
    bool leave_ = false;
};

}  // namespace ws::web
