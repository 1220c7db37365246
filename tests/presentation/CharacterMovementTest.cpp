#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Authoring.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "presentation/CharacterMovement.h"
#include "support/Stage.h"

namespace ws {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A floor with its top at y = 0 and its edge at x = 15, and a walker standing on it facing +x
// (turned a quarter right), so its own forward is world +x and its own left world +z.
struct Walk {
    explicit Walk(glm::vec3 at = {0.0f, 0.0f, 0.0f}, float yawDegrees = 90.0f) {
        stage::open(s, [=, this](Scene& scene) {
            SceneObject& floor = scene.create("floor");
            floor.transform().localPosition = {0.0f, -0.5f, 0.0f};
            floor.add<BoxCollider>().size = {30.0f, 1.0f, 30.0f};
            walker = &scene.create("walker");
            walker->transform().localPosition = at + glm::vec3(0.0f, 1.0f, 0.0f);
            walker->transform().localRotation =
                glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
            walker->add<Body>();
            controller = &walker->add<CharacterController>();
            movement = &walker->add<CharacterMovement>();
        });
        settle();
    }
    void settle() { frames(30); }
    void hold(const std::vector<std::string>& keys, bool down) {
        for (const std::string& k : keys) {
            s.engine().keyboard().setHeld(k, down);
        }
    }
    void frames(int n) { s.runFrames(n, kFrame); }
    glm::vec3 at() const { return walker->transform().position(); }
    std::string vertical() const { return fieldText(*movement, "moveDirection"); }
    float verticalSpeed() const {
        const std::string v = vertical();
        return std::stof(v.substr(v.find(' ') + 1));
    }

    GameSession s{stage::options()};
    SceneObject* walker = nullptr;
    CharacterController* controller = nullptr;
    CharacterMovement* movement = nullptr;
};

void expectNear(glm::vec3 got, glm::vec3 want, float tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(CharacterMovement, WalksOneDirectionAtATimeInItsOwnAxes) {
    struct Case {
        std::vector<std::string> keys;
        glm::vec3 perSecond;
    };
    const Case cases[] = {
        {{"w"}, {7, 0, 0}},
        {{"s"}, {-7, 0, 0}},
        {{"a"}, {0, 0, 7}},
        {{"d"}, {0, 0, -7}},
        {{"w", "s"}, {7, 0, 0}},
        {{"a", "d"}, {0, 0, 7}},
        {{"w", "a"}, {7, 0, 0}},
        {{"s", "d"}, {-7, 0, 0}},
        {{"left shift"}, {0, 0, 0}},
        {{"w", "left shift"}, {14, 0, 0}},
        {{"d", "left shift"}, {0, 0, -14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        Walk w;
        ASSERT_TRUE(w.controller->isGrounded());
        const glm::vec3 from = w.at();
        w.hold(c.keys, true);
        w.frames(30);
        expectNear(w.at() - from, c.perSecond * 0.5f, 0.02f);
        EXPECT_TRUE(w.controller->isGrounded());
    }
}

TEST(CharacterMovement, GravityPullsTheVerticalSpeedDownToMinusGravityAndNoFurther) {
    Walk w;
    w.frames(120);
    const float speed = w.verticalSpeed();
    EXPECT_LE(speed, -10.0f);
    EXPECT_GT(speed, -10.0f - 10.0f * static_cast<float>(kFrame));
    EXPECT_NEAR(w.at().y, 1.0f, 0.01f);
}

TEST(CharacterMovement, SpaceJumpsOnlyOnTheGroundAndOnlyAsItGoesDown) {
    Walk w;
    // Space with w: the jump takes the frame, and no walking happens in it.
    w.hold({"w", "space"}, true);
    const float x = w.at().x;
    w.frames(1);
    EXPECT_EQ(w.vertical(), "0 7 0");
    EXPECT_FLOAT_EQ(w.at().x, x);
    w.hold({"w"}, false);
    // Held, not pressed again: the rise goes on under gravity.
    w.frames(1);
    EXPECT_FALSE(w.controller->isGrounded());
    const float y = w.at().y;
    EXPECT_GT(y, 1.05f);
    w.hold({"space"}, false);
    w.frames(1);
    const float before = w.verticalSpeed();
    // A fresh press in the air does nothing but the usual pull of gravity; nor do s, a and d.
    w.hold({"space", "s", "a", "d"}, true);
    const glm::vec3 inAir = w.at();
    w.frames(1);
    EXPECT_FLOAT_EQ(w.verticalSpeed(), before - 10.0f * static_cast<float>(kFrame));
    EXPECT_FLOAT_EQ(w.at().x, inAir.x);
    EXPECT_FLOAT_EQ(w.at().z, inAir.z);
}

TEST(CharacterMovement, OffALedgeOnlyForwardKeepsGoing) {
    struct Case {
        const char* key;
        float yaw;  // facing +x for w, -x for s, so both head for the edge at x = 15
        bool keepsGoing;
    };
    const Case cases[] = {
        {"w", 90.0f, true},
        {"s", -90.0f, false},
        {"a", 180.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Walk w({13.0f, 0.0f, 0.0f}, c.yaw);
        w.hold({c.key}, true);
        w.frames(60);
        EXPECT_FALSE(w.controller->isGrounded());
        EXPECT_LT(w.at().y, 0.0f);
        if (c.keepsGoing) {
            // A second at 7 units a second, on the ground and in the air alike.
            EXPECT_NEAR(w.at().x, 20.0f, 0.1f);
        } else {
            EXPECT_GT(w.at().x, 14.4f);
            EXPECT_LT(w.at().x, 15.7f);
        }
    }
}

TEST(CharacterMovement, FrozenTimeMovesNothing) {
    Walk w;
    const std::string vertical = w.vertical();
    const glm::vec3 from = w.at();
    w.s.engine().clock().setTimeScale(0.0f);
    w.hold({"w", "left shift"}, true);
    w.frames(30);
    EXPECT_EQ(w.vertical(), vertical);
    EXPECT_EQ(w.at(), from);
}

}  // namespace
}  // namespace ws
