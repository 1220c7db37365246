#include "IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace ws::icon {
namespace {

constexpr glm::vec4 kSkyLow{0.74f, 0.85f, 0.96f, 1.0f};
constexpr glm::vec4 kGrass{0.36f, 0.60f, 0.24f, 1.0f};
constexpr glm::vec4 kGrassFar{0.50f, 0.70f, 0.34f, 1.0f};
constexpr glm::vec4 kPole{0.20f, 0.22f, 0.26f, 1.0f};
constexpr glm::vec4 kOrange{0.95f, 0.42f, 0.11f, 1.0f};
constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.95f, 1.0f};
constexpr float kHorizon = 0.70f;
constexpr int kStripes = 5;

// The sock: its mouth at the pole's top, its tail out in the wind and a little lower.
constexpr glm::vec2 kMouthTop{0.30f, 0.20f};
constexpr glm::vec2 kMouthBottom{0.30f, 0.40f};
constexpr glm::vec2 kTailTop{0.82f, 0.29f};
constexpr glm::vec2 kTailBottom{0.82f, 0.37f};

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Inside the quadrilateral a-b-c-d, given in turn around it (convex).
bool insideQuad(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const std::array<glm::vec2, 4> q{a, b, c, d};
    bool positive = false, negative = false;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const float side = cross(q[(i + 1) % q.size()] - q[i], p - q[i]);
        positive = positive || side > 0.0f;
        negative = negative || side < 0.0f;
    }
    return !(positive && negative);
}

glm::vec4 over(glm::vec4 under, glm::vec4 top) {
    return glm::vec4(glm::mix(glm::vec3(under), glm::vec3(top), top.a), 1.0f);
}

}  // namespace

std::vector<std::uint8_t> IconPainter::paint(int size, bool maskable) {
    const IconPainter painter(maskable);
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p((static_cast<float>(x) + (sx + 0.5f) / kSamples) / size,
                                      (static_cast<float>(y) + (sy + 0.5f) / kSamples) / size);
                    if (painter.insideOutline(p)) {
                        // Premultiplied, so the outline's edge blends with what lies behind.
                        sum += glm::vec4(glm::vec3(painter.colourAt(p)), 1.0f);
                    }
                }
            }
            sum /= static_cast<float>(kSamples * kSamples);
            const glm::vec3 colour = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) {
                out[c] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
            }
            out[3] = static_cast<std::uint8_t>(std::lround(sum.a * 255.0f));
        }
    }
    return pixels;
}

bool IconPainter::insideOutline(glm::vec2 p) const {
    if (maskable_) {
        return true;
    }
    // A rounded square with a little margin, as launchers draw their own icons.
    constexpr float kMargin = 0.04f, kRadius = 0.2f;
    const glm::vec2 q = glm::abs(p - glm::vec2(0.5f)) - glm::vec2(0.5f - kMargin - kRadius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) <= kRadius;
}

glm::vec4 IconPainter::colourAt(glm::vec2 point) const {
    // The maskable icon draws the same picture smaller, inside the launchers' safe circle.
    const glm::vec2 p = maskable_ ? (point - glm::vec2(0.5f)) / 0.8f + glm::vec2(0.5f) : point;
    glm::vec4 c =
        p.y < kHorizon
            ? glm::mix(kSkyTop, kSkyLow, std::clamp(p.y / kHorizon, 0.0f, 1.0f))
            : glm::mix(kGrassFar, kGrass, std::clamp((p.y - kHorizon) / 0.2f, 0.0f, 1.0f));
    // The pole, standing on the grass.
    if (std::abs(p.x - kMouthTop.x + 0.012f) < 0.022f && p.y > kMouthTop.y - 0.03f && p.y < 0.86f) {
        c = kPole;
    }
    // The sock in stripes, orange at the mouth.
    if (insideQuad(p, kMouthTop, kTailTop, kTailBottom, kMouthBottom)) {
        const float along = (p.x - kMouthTop.x) / (kTailTop.x - kMouthTop.x);
        const int stripe = std::clamp(static_cast<int>(along * kStripes), 0, kStripes - 1);
        c = over(c, stripe % 2 == 0 ? kOrange : kWhite);
    }
    return c;
}

}  // namespace ws::icon
