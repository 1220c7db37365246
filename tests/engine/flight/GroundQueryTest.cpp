#include "engine/flight/GroundQuery.h"

#include <gtest/gtest.h>

#include <optional>

namespace ws {
namespace {

struct HeightCase {
    float x;
    float z;
    std::optional<float> expected;
};

class GroundHeight : public testing::TestWithParam<HeightCase> {};

// Sea at 0, a runway at 2 m, a tower block at 30 m overlapping the runway's far end, and a
// hangar roof authored with its corners the other way round.
TEST_P(GroundHeight, HighestSurfaceUnderThePointWins) {
    GroundQuery ground = GroundQuery::flat(0.0f);
    ground.addPatch({-20.0f, -500.0f, 20.0f, 500.0f, 2.0f});
    ground.addPatch({10.0f, 450.0f, 60.0f, 520.0f, 30.0f});
    ground.addPatch({-50.0f, 10.0f, -80.0f, -10.0f, 8.0f});
    const HeightCase c = GetParam();
    EXPECT_EQ(ground.heightAt(c.x, c.z), c.expected) << c.x << ", " << c.z;
}

INSTANTIATE_TEST_SUITE_P(
    Points, GroundHeight,
    testing::Values(HeightCase{0.0f, 0.0f, 2.0f}, HeightCase{20.0f, 500.0f, 30.0f},
                    HeightCase{0.0f, 500.0f, 2.0f}, HeightCase{50.0f, 510.0f, 30.0f},
                    HeightCase{-65.0f, 0.0f, 8.0f}, HeightCase{300.0f, 0.0f, 0.0f}));

TEST(GroundQueryOpenAir, HasNoGroundExceptOnItsPatches) {
    GroundQuery ground;
    EXPECT_FALSE(ground.heightAt(0.0f, 0.0f).has_value());
    ground.addPatch({-5.0f, -5.0f, 5.0f, 5.0f, 100.0f});
    EXPECT_EQ(ground.heightAt(0.0f, 0.0f), 100.0f);
    EXPECT_FALSE(ground.heightAt(6.0f, 0.0f).has_value());
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {

// Grass all round, a paved runway on it, and a paved roof standing above both.
TEST(GroundSurface, TheHighestGroundDecidesAndAPatchWinsATie) {
    GroundQuery ground = GroundQuery::flat(0.0f, GroundQuery::Surface::Grass);
    ground.addPatch({-15.0f, -50.0f, 15.0f, 450.0f, 0.0f});
    ground.addPatch({40.0f, 0.0f, 60.0f, 20.0f, 6.0f, GroundQuery::Surface::Grass});
    struct Case {
        float x, z;
        GroundQuery::Surface expected;
    };
    const Case table[] = {
        {0.0f, 0.0f, GroundQuery::Surface::Paved},    // on the runway, level with the grass
        {0.0f, 600.0f, GroundQuery::Surface::Grass},  // past its end
        {20.0f, 0.0f, GroundQuery::Surface::Grass},   // beside it
        {50.0f, 10.0f, GroundQuery::Surface::Grass},  // on the raised turf
    };
    for (const Case& c : table) {
        EXPECT_EQ(ground.surfaceAt(c.x, c.z), c.expected) << c.x << ", " << c.z;
    }
    EXPECT_EQ(GroundQuery::flat(0.0f).surfaceAt(1e4f, 1e4f), GroundQuery::Surface::Paved);
}

}  // namespace
}  // namespace ws
