/*
 * Checks that FixedTiling sets a material's texture scale once, from its object's scale times
 * tileScale, and ignores later changes of size. The texture scale lives on the shared material, so
 * objects that share one overwrite each other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "presentation/FixedTiling.h"
#include "support/Stage.h"

namespace ws {
namespace {

TEST(FixedTiling, TilesOnceFromTheObjectsScaleOnItsSharedMaterial) {
    GameSession s(stage::options());
    auto runway = std::make_shared<Material>();
    auto grass = std::make_shared<Material>();
    SceneObject* strip = nullptr;
    stage::open(s, [&](Scene& scene) {
        SceneObject& field = scene.create("ground");
        field.transform().localScale = {20.0f, 5.0f, 1.0f};
        field.add<MeshRenderer>(MeshKind::Plane, grass);
        field.add<FixedTiling>();

        // Two strips share one material: the one set last shows on both.
        SceneObject& first = scene.create("runway");
        first.transform().localScale = {40.0f, 10.0f, 3.0f};
        first.add<MeshRenderer>(MeshKind::Plane, runway);
        first.add<FixedTiling>().tileScale = 0.5f;
        strip = &scene.create("taxiway");
        strip->transform().localScale = {8.0f, 2.0f, 9.0f};
        strip->add<MeshRenderer>(MeshKind::Plane, runway);
        strip->add<FixedTiling>().tileScale = 0.5f;
    });
    s.runFrames(1);
    // Width and height of the object's x and y scale are taken at a tenth by default: 20 gives 2
    // and 5 gives 0.5. The z scale plays no part.
    EXPECT_FLOAT_EQ(grass->textureScale("_MainTex").x, 2.0f);
    EXPECT_FLOAT_EQ(grass->textureScale("_MainTex").y, 0.5f);
    // The taxiway, created last, wins with 8 * 0.5 = 4 and 2 * 0.5 = 1; the runway alone would
    // have given 20 and 5.
    EXPECT_EQ(runway->textureScale("_MainTex"), glm::vec2(4.0f, 1.0f));

    // Tiling again at this size would give 50 by 50, so the unchanged 4 by 1 shows that it happens
    // once.
    strip->transform().localScale = {100.0f, 100.0f, 1.0f};
    s.runFrames(5);
    EXPECT_EQ(runway->textureScale("_MainTex"), glm::vec2(4.0f, 1.0f));
}

}  // namespace
}  // namespace ws
