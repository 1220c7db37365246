/*
 * Checks when components are created, enabled, started, updated and disabled as their scene, their
 * object or their own switch changes. Each test registers scenes as builder functions, starts one
 * and steps the engine by hand. The probes add "name:step" entries to a shared journal, which is
 * mostly compared whole, so that a surplus or misplaced step fails as well as a lacking one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/Probe.h"

namespace ws {
namespace {

using test::Probe;
using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { engine.log().setEcho(false); }

    Engine engine;
    Journal journal;
};

TEST_F(LifecycleTest, CreationStepsOfAWholeSceneRunBeforeAnyStartStep) {
    engine.catalogue().add("a", [&](Scene& s) {
        s.create("one").add<Probe>(journal);
        SceneObject& hidden = s.create("hidden");
        // Switched off before the probe is added, so none of its steps may show up in either
        // expectation below.
        hidden.setActive(false);
        hidden.add<Probe>(journal);
        s.create("two").add<Probe>(journal);
    });
    engine.start("a");
    // Awake and enable run together for one object before the next object's turn; start waits for
    // the first frame.
    EXPECT_EQ(journal, (Journal{"one:awake", "one:enable", "two:awake", "two:enable"}));
    engine.frame(1.0 / 60);
    EXPECT_EQ(journal, (Journal{"one:awake", "one:enable", "two:awake", "two:enable", "one:start",
                                "two:start"}));
}

TEST_F(LifecycleTest, AnObjectActivatedLaterIsCreatedThenAndStartsBeforeItsFirstFrame) {
    SceneObject* hidden = nullptr;
    engine.catalogue().add("a", [&](Scene& s) {
        hidden = &s.create("hidden");
        hidden->setActive(false);
        hidden->add<Probe>(journal).recordUpdates = true;
    });
    engine.start("a");
    engine.frame(0.1);
    EXPECT_TRUE(journal.empty());
    hidden->setActive(true);
    // setActive runs both steps before it returns. Start is left to the next frame, where it comes
    // ahead of the update.
    EXPECT_EQ(journal, (Journal{"hidden:awake", "hidden:enable"}));
    engine.frame(0.1);
    EXPECT_EQ(journal, (Journal{"hidden:awake", "hidden:enable", "hidden:start", "hidden:update"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndUnloadDisablesWhatIsStillActive) {
    SceneObject* parent = nullptr;
    engine.catalogue().add("a", [&](Scene& s) {
        parent = &s.create("parent");
        parent->add<Probe>(journal);
        s.create("child", parent).add<Probe>(journal);
    });
    engine.catalogue().add("b", [](Scene&) {});
    engine.start("a");
    engine.frame(0.1);
    journal.clear();

    parent->setActive(false);
    EXPECT_EQ(journal, (Journal{"parent:disable", "child:disable"}));
    EXPECT_FALSE(parent->children()[0]->activeInHierarchy());
    // The child's own switch stays on; it is inactive only through its parent, so switching the
    // parent on is enough to bring it back.
    EXPECT_TRUE(parent->children()[0]->activeSelf());
    parent->setActive(true);
    // Drops the steps of the switching off and on, so that the next expectation shows the unload
    // alone.
    journal.clear();

    engine.loadScene("b", LoadMode::Blocking);
    engine.frame(0.1);
    EXPECT_EQ(journal, (Journal{"parent:disable", "child:disable"}));
    EXPECT_EQ(engine.sceneName(), "b");
}

TEST_F(LifecycleTest, ADisabledComponentGetsNoFrameStepAndNoStartUntilEnabled) {
    Probe* probe = nullptr;
    engine.catalogue().add("a", [&](Scene& s) {
        probe = &s.create("p").add<Probe>(journal);
        probe->recordUpdates = true;
        // Disabled inside the builder, before the scene's creation steps run. Awake still comes,
        // as it needs only an active object, while enable, start and update wait for the
        // component's own switch.
        probe->setEnabled(false);
    });
    engine.start("a");
    engine.frame(0.1);
    EXPECT_EQ(journal, (Journal{"p:awake"}));
    probe->setEnabled(true);
    engine.frame(0.1);
    EXPECT_EQ(journal, (Journal{"p:awake", "p:enable", "p:start", "p:update"}));
}

TEST_F(LifecycleTest, DestroyedObjectLeavesAtTheEndOfTheFrameAndItsRefGoesStale) {
    SceneObject* victim = nullptr;
    engine.catalogue().add("a", [&](Scene& s) {
        victim = &s.create("victim");
        victim->add<Probe>(journal);
    });
    engine.start("a");
    Ref<SceneObject> ref(victim);
    engine.scene().destroy(*victim);
    // destroy leaves the object in place until the frame ends, so the reference still holds here.
    // After the frame it must read as empty instead of dangling.
    EXPECT_TRUE(ref);
    engine.frame(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal.back(), "victim:disable");
    EXPECT_EQ(engine.scene().find("victim"), nullptr);
}

TEST_F(LifecycleTest, FindsObjectsByNameAndPath) {
    engine.catalogue().add("a", [&](Scene& s) {
        // Two objects share the name "onyes", one under the panel and one at the root. The path
        // picks the child, and the bare name finds the child too, as its path shows.
        SceneObject& panel = s.create("panel");
        s.create("onyes", &panel);
        s.create("onyes");
    });
    engine.start("a");
    Scene& s = engine.scene();
    // Asserted, because the next line dereferences the result.
    ASSERT_NE(s.find("panel/onyes"), nullptr);
    EXPECT_EQ(s.find("panel/onyes")->parent()->name(), "panel");
    EXPECT_EQ(s.find("onyes")->path(), "panel/onyes");
    EXPECT_EQ(s.find("panel/missing"), nullptr);
    EXPECT_EQ(s.find("nothing"), nullptr);
}

}  // namespace
}  // namespace ws
