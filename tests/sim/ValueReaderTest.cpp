#include "sim/queries/ValueReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/GameSession.h"
#include "sim/queries/AmbiguousName.h"

namespace ws::sim {
namespace {

ValuePath positionOf(const char* name) {
    ValuePath path;
    path.kind = PathKind::ObjectPosition;
    path.object = name;
    path.source = std::string(name) + ".position";
    return path;
}

// A name read once is remembered, yet the answer must follow the scene: an object of the same
// name created later, the object destroyed, the scene replaced.
TEST(ValueReader, ANameReadEveryFrameFollowsTheSceneAsItChanges) {
    GameSessionOptions options;
    GameSession session(options);
    Engine& engine = session.engine();
    for (const char* scene : {"first", "second"}) {
        engine.catalogue().add(scene, [scene](Scene& s) {
            SceneObject& group = s.create("group");
            group.setActive(false);
            SceneObject& pad = s.create("pad", &group);
            pad.transform().localPosition = {std::string(scene) == "first" ? 1.0f : 2.0f, 0, 0};
        });
    }
    ASSERT_TRUE(session.start("first"));
    engine.frame(1.0 / 60);
    const ValueReader reader(session);
    const ValuePath path = positionOf("pad");
    EXPECT_EQ(reader.read(path).text, "1 0 0");
    EXPECT_EQ(reader.read(path).text, "1 0 0");

    // A second, active "pad": the active one is meant now.
    SceneObject& other = engine.scene().create("pad");
    other.transform().localPosition = {7, 0, 0};
    EXPECT_EQ(reader.read(path).text, "7 0 0");
    // Gone again: the first is the only one once more.
    engine.scene().destroy(other);
    engine.frame(1.0 / 60);
    EXPECT_EQ(reader.read(path).text, "1 0 0");

    engine.loadScene("second", LoadMode::Blocking);
    engine.frame(1.0 / 60);
    EXPECT_EQ(reader.read(path).text, "2 0 0");
}

}  // namespace
}  // namespace ws::sim
