/*
 * Composes the title picture: where the aircraft stands, the camera looking at it, and a runway
 * with a windsock beside it. Everything is laid out in scene axes, raised by the ground height and
 * mirrored in x last, so the three methods must be given the same height to fit together. The
 * windsock is worked out from the time alone, with no state kept between frames.
 */
#include "frontend/render/TitleCard.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ws::frontend {
namespace {

const glm::mat4 kMirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
constexpr glm::vec3 kPoleAt{-17.0f, 0.0f, 34.0f};
constexpr float kPoleHeight = 6.5f;
constexpr int kSegments = 5;
constexpr float kSegmentLength = 1.1f;
constexpr glm::vec4 kOrange{0.96f, 0.42f, 0.1f, 1.0f};
constexpr glm::vec4 kWhite{0.96f, 0.96f, 0.94f, 1.0f};
constexpr glm::vec4 kPoleColour{0.35f, 0.36f, 0.38f, 1.0f};

// Does to a point what kMirror does to a matrix; the camera needs it to match the mirrored props.
glm::vec3 mirrored(glm::vec3 p) {
    return {-p.x, p.y, p.z};
}

// The ends must differ, or the division by length gives NaNs.
MeshItem cylinder(glm::vec3 from, glm::vec3 to, float diameter, glm::vec4 colour) {
    // The unit cylinder stands along +y, one unit tall and one across.
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    const glm::quat turn(glm::vec3(0.0f, 1.0f, 0.0f), along / length);
    MeshItem item;
    item.kind = MeshKind::Cylinder;
    item.world = kMirror * glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) *
                 glm::mat4_cast(turn) * glm::scale(glm::mat4(1.0f), {diameter, length, diameter});
    item.colour = colour;
    return item;
}

}  // namespace

glm::mat4 TitleCard::aircraftFrame(float groundHeight) {
    return kMirror *
           glm::translate(glm::mat4(1.0f), kAircraftAt + glm::vec3(0.0f, groundHeight, 0.0f)) *
           glm::rotate(glm::mat4(1.0f), glm::radians(kAircraftHeadingDegrees),
                       glm::vec3(0.0f, 1.0f, 0.0f));
}

CameraView TitleCard::camera(float groundHeight) {
    const glm::vec3 up(0.0f, groundHeight, 0.0f);
    const glm::vec3 eye = kAircraftAt + glm::vec3(7.0f, 0.9f, 8.0f) + up;
    const glm::vec3 target = kAircraftAt + glm::vec3(-6.0f, 2.8f, -4.0f) + up;
    return CameraView::lookingAt(mirrored(eye), mirrored(target), 50.0f);
}

void TitleCard::addProps(double seconds, float groundHeight, DrawList& draw) {
    // The runway the aircraft stands on, marked as the menu's is.
    MeshItem runway;
    runway.kind = MeshKind::Box;
    // Tipping the box by -90 degrees lays its 700 length along z, from -50 to 650, with its top
    // 0.015 below the ground height.
    runway.world = kMirror *
                   glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, groundHeight - 0.04f, 300.0f)) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)) *
                   glm::scale(glm::mat4(1.0f), glm::vec3(30.0f, 700.0f, 0.05f));
    runway.pattern = SurfacePattern::RunwayStripes;
    runway.colour = {0.35f, 0.35f, 0.37f, 1.0f};
    runway.textureTiling = {1.0f, 700.0f / 30.0f};
    draw.meshes.push_back(runway);

    const glm::vec3 foot = kPoleAt + glm::vec3(0.0f, groundHeight, 0.0f);
    const glm::vec3 top = foot + glm::vec3(0.0f, kPoleHeight, 0.0f);
    draw.meshes.push_back(cylinder(foot, top + glm::vec3(0.0f, 0.3f, 0.0f), 0.16f, kPoleColour));
    const auto t = static_cast<float>(seconds);
    // The wind swings round a little and gusts: in a lull the sock sags towards its tail.
    const float heading =
        glm::radians(-50.0f + 14.0f * std::sin(t * 0.9f) + 5.0f * std::sin(t * 2.3f + 1.0f));
    // Runs from 0.4 in a lull to 1.0 in a gust.
    const float fill = 0.7f + 0.3f * std::sin(t * 1.4f);
    glm::vec3 at = top;
    for (int i = 0; i < kSegments; ++i) {
        const float k = static_cast<float>(i + 1) / kSegments;
        // The tail (k = 1) hangs 55 * 0.6 + 4 = 37 degrees in the deepest lull and 4 in a full
        // gust.
        const float droop = glm::radians(55.0f * (1.0f - fill) * k + 4.0f);
        const float flutter = glm::radians(6.0f * k * std::sin(t * 7.0f + static_cast<float>(i)));
        const float yaw = heading + flutter;
        // A unit vector, so the segments keep their length however they bend.
        const glm::vec3 dir(std::cos(droop) * std::sin(yaw), -std::sin(droop),
                            std::cos(droop) * std::cos(yaw));
        const glm::vec3 next = at + dir * kSegmentLength;
        // Tapers from 1.15 to 0.6; kSegments must stay above 1 for the division.
        const float diameter = 1.15f - 0.55f * static_cast<float>(i) / (kSegments - 1);
        draw.meshes.push_back(cylinder(at, next, diameter, i % 2 == 0 ? kOrange : kWhite));
        at = next;
    }
}

}  // namespace ws::frontend
