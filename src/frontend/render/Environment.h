#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "frontend/render/MeshItem.h"

namespace ws::frontend {

/// The parts of the picture that belong to no object: the sky gradient, the sun, ambient light,
/// distance fog and the endless ground under the level. Fog fades towards the sky's horizon
/// colour, so distant geometry melts into the sky instead of ending at a hard edge.
struct Environment {
    glm::vec3 skyZenith{0.25f, 0.50f, 0.90f};
    glm::vec3 skyHorizon{0.74f, 0.85f, 0.96f};
    /// Direction from the ground towards the sun; need not be normalised.
    glm::vec3 sunDirection{0.4f, 0.8f, 0.3f};
    glm::vec3 sunColour{1.0f, 0.95f, 0.85f};
    glm::vec3 ambientSky{0.42f, 0.48f, 0.58f};
    glm::vec3 ambientGround{0.26f, 0.24f, 0.20f};
    /// Distance at which fog starts and distance at which it hides everything.
    float fogStart = 60.0f;
    float fogEnd = 1400.0f;

    bool showGround = true;
    /// Dawn, dusk or night, when a lamp's light on the surfaces it reaches shows.
    bool lowLight = false;
    float groundHeight = 0.0f;
    /// Half the side of the square ground plane, centred under the camera's start.
    float groundExtent = 3000.0f;
    glm::vec3 groundColour{0.36f, 0.55f, 0.24f};
    SurfacePattern groundPattern = SurfacePattern::Checker;
    /// Side of one checker square of the ground, in world units.
    float groundTileSize = 8.0f;

    /// The sky a level names ("skyday", "skydawn", "skydusk", "skynight"), with the sun where
    /// the level puts it; anything else gives the plain day.
    static Environment forSky(std::string_view name, glm::vec3 sunDirection, glm::vec3 sunColour,
                              float intensity) {
        Environment e;
        e.sunDirection = sunDirection;
        e.sunColour = sunColour * intensity;
        e.fogStart = 400.0f;
        e.fogEnd = 5200.0f;
        e.lowLight = name == "skydawn" || name == "skydusk" || name == "skynight";
        if (name == "skydawn") {
            e.skyZenith = {0.32f, 0.45f, 0.75f};
            e.skyHorizon = {0.98f, 0.78f, 0.62f};
            e.ambientSky = {0.42f, 0.42f, 0.52f};
            e.ambientGround = {0.28f, 0.22f, 0.2f};
        } else if (name == "skydusk") {
            e.skyZenith = {0.2f, 0.22f, 0.48f};
            e.skyHorizon = {0.96f, 0.55f, 0.36f};
            e.ambientSky = {0.36f, 0.3f, 0.42f};
            e.ambientGround = {0.24f, 0.17f, 0.15f};
        } else if (name == "skynight") {
            e.skyZenith = {0.02f, 0.03f, 0.09f};
            e.skyHorizon = {0.1f, 0.13f, 0.24f};
            e.ambientSky = {0.16f, 0.19f, 0.3f};
            e.ambientGround = {0.07f, 0.07f, 0.1f};
            e.fogEnd = 4000.0f;
        }
        return e;
    }
};

}  // namespace ws::frontend
