#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ws::frontend {

/// The built-in shapes the renderer uploads once. Sizes follow the usual engine primitives so a
/// scene's scale carries over unchanged: Box and AircraftPart are 1 x 1 x 1, Sphere has diameter 1,
/// Cylinder has diameter 1 and height 2 (along Y), Plane is 10 x 10 in the XZ plane facing +Y.
/// AircraftPart is a box that narrows towards +Z, so a fuselage or a wing tip reads as one.
/// Fuselage is a rounded body along Z (1 long, 1 across) with a blunt nose at +Z and a tail
/// that narrows and rises at -Z; Propeller is two blades in the XY plane, 1 across; Tree is a
/// trunk under a crown, 1 wide and 1 tall from y = 0; Building is a unit box standing on y = 0
/// with darker roof and windows; Disc is a flat round patch facing +Y whose rim fades out;
/// Mound is a rounded hill filling the unit box from its floor to its top. Tower, BridgeDeck and
/// Pylon fill the unit box as Box does, in their own colours (the material should be white):
/// a mast in red and white bands with steel corner legs and galleries; a deck along Z with a
/// road, centre dashes and railings a little above its top; a concrete pier with joint rings
/// and a red-and-white head.
enum class MeshKind : std::uint8_t {
    Box,
    Cylinder,
    Plane,
    Sphere,
    AircraftPart,
    Fuselage,
    Propeller,
    Tree,
    Building,
    Disc,
    Mound,
    Tower,
    BridgeDeck,
    Pylon,
};
inline constexpr int kMeshKindCount = 14;

/// Patterns computed in the fragment shader from the mesh's texture coordinates, so nothing is
/// loaded from disk: a two-tone checker (grass), runway markings (edge lines and a dashed centre
/// line; U runs across the strip, V along it) and animated-looking water ripples.
enum class SurfacePattern : std::uint8_t { None, Checker, RunwayStripes, WaterRipples };

/// One drawn mesh: a shape placed in the world with its material. This is what a scene renderer
/// with a material turns into each frame; textureOffset and textureTiling play the role of the
/// main texture's offset and scale, so scrolling water is only a changing offset.
struct MeshItem {
    MeshKind kind = MeshKind::Box;
    /// Object-to-world transform (right-handed, Y up, metres).
    glm::mat4 world{1.0f};
    /// Base colour, multiplied with the pattern. Alpha matters only when translucent.
    glm::vec4 colour{1.0f};
    SurfacePattern pattern = SurfacePattern::None;
    glm::vec2 textureOffset{0.0f};
    glm::vec2 textureTiling{1.0f};
    /// 0 = lit by sun and lights only, 1 = shows its colour at full strength (lamps, bulbs).
    float emission = 0.0f;
    /// Drawn after all opaque geometry, back to front, blended, without writing depth and with
    /// both faces visible: for trigger-zone volumes and glass.
    bool translucent = false;
};

}  // namespace ws::frontend
