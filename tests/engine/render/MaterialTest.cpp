/*
 * Checks how far a material change reaches when two renderers are built on one material: writes
 * through sharedMaterial() show in both, writes through material() only in the renderer that made
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace ws {
namespace {

TEST(Material, SharedWritesShowEverywhereAndInstanceWritesStayLocal) {
    Engine engine;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
    engine.catalogue().add("m", [&](Scene& s) {
        auto shared = std::make_shared<Material>();
        a = &s.create("a").add<MeshRenderer>(MeshKind::Plane, shared);
        b = &s.create("b").add<MeshRenderer>(MeshKind::Plane, shared);
    });
    engine.start("m");
    a->sharedMaterial().setTextureScale(Material::kMainTexture, {2.0f, 0.5f});
    EXPECT_EQ(b->sharedMaterial().textureScale(), glm::vec2(2.0f, 0.5f));
    // Here a gets its own copy, made after the scale was set, so it carries (2, 0.5) along while b
    // keeps offset (0, 0).
    a->material().setTextureOffset(Material::kMainTexture, {0.1f, 1.0f});
    EXPECT_EQ(a->material().textureOffset(), glm::vec2(0.1f, 1.0f));
    EXPECT_EQ(b->sharedMaterial().textureOffset(), glm::vec2(0.0f));
    EXPECT_EQ(a->material().textureScale(), glm::vec2(2.0f, 0.5f));  // the copy keeps what it had
}

}  // namespace
}  // namespace ws
