/*
 * Puts a ThrottleInput and a ScrollBar in an Airfield scene, sets the bar, runs one frame and
 * reads the throttle back from the aircraft's inputs. The cases vary where the bar lives and
 * whether the input is enabled.
 */
#include "engine/flight/ThrottleInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/ScrollBar.h"
#include "support/Airfield.h"

namespace ws {
namespace {

using test::Airfield;

struct ThrottleCase {
    const char* name;
    bool enabled;
    bool barElsewhere;
    float expected;
};

class ThrottleLever : public testing::TestWithParam<ThrottleCase> {};

TEST_P(ThrottleLever, HandsTheBarValueToTheAircraftOnlyWhileEnabled) {
    const ThrottleCase c = GetParam();
    Airfield field;
    // Differs from the bar's 0.7, so the disabled case can tell an untouched throttle from one
    // handed over.
    field.aircraft->setThrottle(0.2f);
    Scene& scene = field.engine.scene();
    SceneObject& lever = scene.create("throttle");
    ScrollBar& bar = c.barElsewhere ? scene.create("bar").add<ScrollBar>() : lever.add<ScrollBar>();
    ThrottleInput& input = lever.add<ThrottleInput>();
    input.aircraft = field.aircraft;
    // With the bar on the lever itself, scrollBar stays unassigned, so that case passes only if
    // the input finds the bar on its own object.
    if (c.barElsewhere) {
        input.scrollBar = &bar;
    }
    input.setEnabled(c.enabled);
    bar.setValue(0.7f);
    field.engine.frame(1.0 / 60);
    EXPECT_EQ(field.aircraft->inputs().throttle, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrottleLever,
                         testing::Values(ThrottleCase{"BarOnItsObject", true, false, 0.7f},
                                         ThrottleCase{"BarNamedByTheScene", true, true, 0.7f},
                                         ThrottleCase{"Disabled", false, false, 0.2f}),
                         [](const testing::TestParamInfo<ThrottleCase>& param) {
                             // GoogleTest puts this in the test's name, so each case name must be
                             // unique and free of spaces.
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace ws
