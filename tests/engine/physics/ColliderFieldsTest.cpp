/*
 * Sets the public fields of a box collider, a sphere collider and a character controller by name
 * through their class information. For each table row it looks the field up, writes a value held
 * in a std::any, and then asks a predicate whether the member itself changed.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "support/PhysicsRig.h"

namespace ws {
namespace {

using test::PhysicsRig;

// Scenes are authored by field name; a misspelt or missing registration would leave a zone at
// its default size without any error.
TEST(ColliderFields, ScenesSetThemByName) {
    PhysicsRig rig;
    rig.build([](Scene&) {});
    SceneObject& o = rig.engine.scene().create("o");
    auto& box = o.add<BoxCollider>();
    auto& ball = o.add<SphereCollider>();
    auto& walker = o.add<CharacterController>();
    struct Case {
        Component& component;
        const char* field;
        std::any value;
        // The predicates capture the components by reference, so they see the values as they are
        // after the write.
        std::function<bool()> took;
    };
    // Numbers are passed as doubles while the members are compared with floats, so the write has
    // to convert: 1.8 must arrive as 1.8f.
    const Case cases[] = {
        {box, "size", glm::vec3(3, 4, 5), [&] { return box.size == glm::vec3(3, 4, 5); }},
        {box, "center", glm::vec3(0, 1, 0), [&] { return box.center == glm::vec3(0, 1, 0); }},
        {box, "isTrigger", true, [&] { return box.isTrigger; }},
        {ball, "radius", 2.5, [&] { return ball.radius == 2.5f; }},
        {ball, "center", glm::vec3(1, 0, 0), [&] { return ball.center == glm::vec3(1, 0, 0); }},
        {ball, "isTrigger", true, [&] { return ball.isTrigger; }},
        {walker, "height", 1.8, [&] { return walker.height == 1.8f; }},
        {walker, "radius", 0.3, [&] { return walker.radius == 0.3f; }},
        {walker, "center", glm::vec3(0, 0.9f, 0),
         [&] { return walker.center == glm::vec3(0, 0.9f, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldInfo* field = c.component.classInfo().findField(c.field);
        // This has to be an ASSERT, since the next check dereferences the pointer.
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->write(c.component, c.value));
        EXPECT_TRUE(c.took());
    }
}

}  // namespace
}  // namespace ws
