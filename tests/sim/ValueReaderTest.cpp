#include "sim/queries/ValueReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/flight/ChaseCamera.h"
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

ValuePath fieldOf(const char* component, const char* member) {
    ValuePath path;
    path.kind = PathKind::ComponentField;
    path.component = component;
    path.member = member;
    path.source = std::string(component) + "." + member;
    return path;
}

// The candidates of a name are remembered while the scene's objects and components stay as they
// are, yet which of them is meant depends on which are active at that read, and a component
// given to an object already there is a new candidate.
TEST(ValueReader, ReadsPickAmongTheRememberedCandidatesAsTheyAreAtThatRead) {
    GameSessionOptions options;
    GameSession session(options);
    Engine& engine = session.engine();
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
    engine.catalogue().add("pads", [&](Scene& s) {
        first = &s.create("pad");
        first->transform().localPosition = {1, 0, 0};
        SceneObject& group = s.create("group");
        second = &s.create("pad", &group);
        second->transform().localPosition = {2, 0, 0};
    });
    ASSERT_TRUE(session.start("pads"));
    engine.frame(1.0 / 60);
    const ValueReader reader(session);
    const ValuePath pad = positionOf("pad");
    const ValuePath distance = fieldOf("ChaseCamera", "distance");
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* pad;       // nullptr: two of them are active, or none
        const char* distance;  // nullptr: no camera to read
    };
    const Step steps[] = {
        {"both active", [] {}, nullptr, nullptr},
        {"the second switched off", [&] { second->setActive(false); }, "1 0 0", nullptr},
        {"the other way round",
         [&] {
             second->setActive(true);
             first->setActive(false);
         },
         "2 0 0", nullptr},
        {"a camera given to the second", [&] { second->add<ChaseCamera>().distance = 3.5f; },
         "2 0 0", "3.5"},
        {"another given to the first, which is off",
         [&] { first->add<ChaseCamera>().distance = 8.0f; }, "2 0 0", "3.5"},
        {"the first on again, the second off",
         [&] {
             first->setActive(true);
             second->setActive(false);
         },
         "1 0 0", "8"},
        {"both off", [&] { first->setActive(false); }, nullptr, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (int read = 0; read < 2; ++read) {
            if (step.pad) {
                EXPECT_EQ(reader.read(pad).text, step.pad);
            } else {
                EXPECT_THROW(reader.read(pad), AmbiguousName);
            }
            if (step.distance) {
                EXPECT_EQ(reader.read(distance).text, step.distance);
            } else if (first->get<ChaseCamera>()) {
                EXPECT_THROW(reader.read(distance), AmbiguousName);
            } else {
                EXPECT_FALSE(reader.read(distance).found);
            }
        }
    }
}

}  // namespace
}  // namespace ws::sim
