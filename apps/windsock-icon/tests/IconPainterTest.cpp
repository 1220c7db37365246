#include "IconPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace ws::icon {
namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(const std::vector<std::uint8_t>& pixels, int size, int x, int y) {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool orange(const Rgba& c) {
    return c.r > 200 && c.g > 80 && c.g < 140 && c.b < 60;
}

// The sock's orange stripes: their bounding box as fractions of the icon.
struct Box {
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    int count = 0;
};

Box orangeBox(const std::vector<std::uint8_t>& pixels, int size) {
    Box box;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (orange(at(pixels, size, x, y))) {
                const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
                box = {std::min(box.x0, fx), std::min(box.y0, fy), std::max(box.x1, fx),
                       std::max(box.y1, fy), box.count + 1};
            }
        }
    }
    return box;
}

TEST(IconPainter, EachSizeAndKindHasItsPixelsOutlineAndSock) {
    struct Case {
        int size;
        bool maskable;
        int cornerAlpha;  // at the very corner
    };
    for (const Case c : {Case{48, false, 0}, Case{192, false, 0}, Case{512, false, 0},
                         Case{192, true, 255}, Case{512, true, 255}}) {
        SCOPED_TRACE(testing::Message() << c.size << (c.maskable ? " maskable" : ""));
        const auto pixels = IconPainter::paint(c.size, c.maskable);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(c.size) * c.size * 4);
        EXPECT_EQ(at(pixels, c.size, 0, 0).a, c.cornerAlpha);
        EXPECT_EQ(at(pixels, c.size, c.size - 1, c.size - 1).a, c.cornerAlpha);
        const Rgba middle = at(pixels, c.size, c.size / 2, c.size / 2);
        EXPECT_EQ(middle.a, 255);
        // Sky at the top middle, grass near the bottom middle.
        const Rgba sky = at(pixels, c.size, c.size / 2, c.size / 8);
        EXPECT_GT(sky.b, sky.r + 60);
        const Rgba grass = at(pixels, c.size, c.size * 3 / 4, c.size * 9 / 10);
        EXPECT_GT(grass.g, grass.b + 40);
        EXPECT_GT(orangeBox(pixels, c.size).count, c.size * c.size / 100);
    }
}

TEST(IconPainter, MaskableKeepsTheSockInsideTheSafeCircle) {
    const int size = 512;
    const Box box = orangeBox(IconPainter::paint(size, true), size);
    ASSERT_GT(box.count, 0);
    // Every launcher's mask shows at least the circle of 80% of the icon's width.
    for (const float x : {box.x0, box.x1}) {
        for (const float y : {box.y0, box.y1}) {
            EXPECT_LE(std::hypot(x - 0.5f, y - 0.5f), 0.4f) << x << "," << y;
        }
    }
    // And it is the same drawing as the plain icon's, only smaller.
    const Box plain = orangeBox(IconPainter::paint(size, false), size);
    EXPECT_NEAR((box.x1 - box.x0) / (plain.x1 - plain.x0), 0.8f, 0.03f);
}

}  // namespace
}  // namespace ws::icon
