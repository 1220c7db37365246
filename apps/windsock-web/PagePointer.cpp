/*
 * Replays queued mouse and touch events into one pointer state per frame, keeping position and
 * button state between calls.
 */
#include "PagePointer.h"

namespace ws::web {

frontend::UiPointer PagePointer::frame() {
    frontend::UiPointer pointer;
    // Acts on the call after a finger's release, so the frame reporting the release keeps its
    // position.
    if (leave_ && events_.empty()) {
        position_ = glm::vec2(-1.0e6f);
        pointer.moved = true;
    }
    leave_ = false;
    bool changed = false;
    while (!events_.empty()) {
        const Event event = events_.front();
        // Tested before the pop, so the event stays queued for the next call.
        if (event.kind != Kind::Move && changed) {
            break;  // the next press or release gets a frame of its own
        }
        events_.pop_front();
        pointer.moved = pointer.moved || event.at != position_;
        position_ = event.at;
        if (event.kind == Kind::Press && !down_) {
            down_ = true;
            pointer.pressed = true;
            changed = true;
        } else if (event.kind == Kind::Release && down_) {
            down_ = false;
            pointer.released = true;
            changed = true;
            leave_ = event.touch;
        }
    }
    pointer.position = position_;
    pointer.down = down_;
    return pointer;
}

}  // namespace ws::web
