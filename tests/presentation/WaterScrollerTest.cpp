/*
 * Checks how a scrolling water plane moves its texture and which camera it switches to depth
 * rendering. A Lake builds the small stage, the tests run quarter-second frames, and the offset is
 * read back from the material the plane holds at that moment. The x offset is expected to equal
 * the speed, while y is the speed times game time. A second plane on the same material shows
 * whether a change leaks out of the first plane's own copy.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/WaterScroller.h"
#include "support/Stage.h"

namespace ws {
namespace {

// A water plane and a second plane that starts with the same material, seen through the second of
// two cameras: the first is marked main but sits on an inactive object.
struct Lake {
    Lake(float scrollSpeed, bool shaderSupported) {
        water->shaderSupported = shaderSupported;
        stage::open(s, [=, this](Scene& scene) {
            SceneObject& parked = scene.create("parked camera");
            parkedCamera = &parked.add<Camera>();
            parked.setActive(false);
            camera = &scene.create("Main Camera").add<Camera>();
            // Starts at 4 so that the supported cases, which expect 5, prove that the scroller
            // adds to the mode and does not overwrite it.
            camera->depthTextureMode = 4;
            SceneObject& plane = scene.create("water");
            renderer = &plane.add<MeshRenderer>(MeshKind::Plane, water);
            plane.add<WaterScroller>().scrollSpeed = scrollSpeed;
            pond = &scene.create("pond").add<MeshRenderer>(MeshKind::Plane, water);
        });
    }
    GameSession s{stage::options()};
    std::shared_ptr<Material> water = std::make_shared<Material>();
    Camera* parkedCamera = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* renderer = nullptr;
    MeshRenderer* pond = nullptr;

    glm::vec2 offset() const { return renderer->sharedMaterial().textureOffset("_MainTex"); }
};

TEST(WaterScroller, OffsetFollowsGameTimeAndTheCameraRendersDepthForSupportedShaders) {
    struct Case {
        const char* name;
        float speed;
        bool supported;
        glm::vec2 offsetAtTenSeconds;
        int depthMode;
    };
    // After ten seconds a speed of 0.1 gives x = 0.1 and y = 0.1 * 10 = 1.0, and -0.5 gives y =
    // -5.0, so an offset outside 0 to 1 is kept as it is.
    const Case cases[] = {
        {"default speed, never wrapped", 0.1f, true, {0.1f, 1.0f}, 5},
        {"standing still", 0.0f, true, {0.0f, 0.0f}, 5},
        {"backwards", -0.5f, true, {-0.5f, -5.0f}, 5},
        {"unsupported shader still scrolls", 0.1f, false, {0.1f, 1.0f}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lake lake(c.speed, c.supported);
        // 40 frames of 0.25 s make exactly 10 s; 0.25 is a power of two, so the sum has no
        // rounding error.
        lake.s.runFrames(40, 0.25);
        ASSERT_DOUBLE_EQ(lake.s.engine().clock().gameTime(), 10.0);
        const glm::vec2 offset = lake.offset();
        EXPECT_FLOAT_EQ(offset.x, c.offsetAtTenSeconds.x);
        EXPECT_FLOAT_EQ(offset.y, c.offsetAtTenSeconds.y);
        EXPECT_EQ(lake.camera->depthTextureMode, c.depthMode);
        EXPECT_EQ(lake.parkedCamera->depthTextureMode, 0);
        // The water took its own copy of the material; the one it shared stays put.
        EXPECT_NE(lake.renderer->materialHandle(), lake.water);
        EXPECT_EQ(lake.pond->materialHandle(), lake.water);
        EXPECT_EQ(lake.water->textureOffset("_MainTex"), glm::vec2(0.0f));
    }
}

TEST(WaterScroller, FrozenGameTimeHoldsTheOffset) {
    Lake lake(0.1f, true);
    lake.s.runFrames(8, 0.25);
    lake.s.engine().clock().setTimeScale(0.0f);
    lake.s.runFrames(100, 0.25);
    // 8 frames of 0.25 s are 2 s, so y is 0.1 * 2 = 0.2. Had the 100 frozen frames counted, 27 s
    // would give 2.7.
    EXPECT_FLOAT_EQ(lake.offset().y, 0.2f);
}

}  // namespace
}  // namespace ws
