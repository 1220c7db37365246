#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Keyboard.h"

namespace ws {
namespace {

// A key goes down in the first frame it is held, and only then, however the frames between
// changes run: several quiet frames in a row must not leave a key-down standing.
TEST(Keyboard, AKeyGoesDownOnlyInTheFirstFrameItIsHeld) {
    struct Frame {
        bool w;      // whether "w" is held when the frame begins
        bool space;  // and "space"
        bool wDown;  // what the frame reports as gone down
        bool spaceDown;
    };
    const std::vector<Frame> frames = {
        {false, false, false, false}, {true, false, true, false},   {true, false, false, false},
        {true, false, false, false},  {true, true, false, true},    {false, true, false, false},
        {false, false, false, false}, {false, false, false, false}, {true, true, true, true},
        {true, true, false, false},
    };
    Keyboard keys;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        keys.setHeld("w", frames[i].w);
        keys.setHeld("space", frames[i].space);
        keys.beginFrame();
        EXPECT_EQ(keys.held("w"), frames[i].w);
        EXPECT_EQ(keys.wentDown("w"), frames[i].wDown);
        EXPECT_EQ(keys.wentDown("space"), frames[i].spaceDown);
    }
}

}  // namespace
}  // namespace ws
