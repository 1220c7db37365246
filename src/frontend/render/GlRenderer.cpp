/*
 * Turns a DrawList into one frame of OpenGL calls. The constructor builds the shapes, the programs
 * and their uniform locations; render() then works in a fixed order: view volume, lamps, frame
 * uniforms, ground, opaque meshes, dressing, sky, translucent things. The order matters, since
 * lamps are culled against frustum_, and both the frame uniforms and variantFor() read the lamps
 * gathered. A surface's pattern and the lamps near it give a variant, which a table maps to a
 * shader program. boundLit_ remembers which lit program is bound, so code that binds another kind
 * of program has to set it back to -1 before useLit() runs again.
 */
#include "frontend/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <optional>
#include <string>

#include "frontend/render/MeshFactory.h"
#include "frontend/render/ShaderSources.h"

namespace ws::frontend {
namespace {

// glGetString returns null on an error, and building a std::string from null is undefined, so a
// "?" stands in.
const char* glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "?";
}

// Tied to kLitVariantCount by a static_assert in the constructor; a new pattern needs new entries
// in both tables below as well.
constexpr int kPatternCount = 4;

// Packs the pattern above one lamp bit, so a pattern numbered 2 gives 4 without lamps and 5 with
// them. hasLamps() and the division by 2 in setItemUniforms() undo this, so the three must change
// together.
int litVariant(SurfacePattern pattern, bool lights) {
    return static_cast<int>(pattern) * 2 + (lights ? 1 : 0);
}

// The low bit of a variant is its lamp bit, as litVariant() packs it.
bool hasLamps(int variant) {
    return variant % 2 == 1;
}

/// What each lit program is built for: its pattern, and whether it has the point-light loop.
struct LitBuild {
    SurfacePattern pattern;
    bool lights;
};
// A position in this table is the program number that kLitProgramOf, lit_ and litUniforms_ use, so
// reordering it means renumbering kLitProgramOf. There is no entry for a plain surface with lamps:
// that variant goes to entry 3.
constexpr std::array<LitBuild, 7> kLitBuilds{{{SurfacePattern::None, false},
                                              {SurfacePattern::Checker, false},
                                              {SurfacePattern::RunwayStripes, false},
                                              {SurfacePattern::Checker, true},
                                              {SurfacePattern::RunwayStripes, true},
                                              {SurfacePattern::WaterRipples, false},
                                              {SurfacePattern::WaterRipples, true}}};

/// The program each variant (pattern * 2 + lamps) is drawn with. Lamp-lit plain surfaces share
/// the lamp-lit checker's program with its squares weighed out, a few instructions a pixel on
/// what is already lit per pixel. (Water with and without lamps would share too, its loop run
/// zero times, but a loop runs once for every pixel on a software rasteriser, which put a tenth
/// on the frame's CPU time at 1920 x 1080.)
constexpr std::array<int, 8> kLitProgramOf{0, 3, 1, 3, 2, 4, 5, 6};

// The variant must be 0 to 7, as the index is not checked. Variants 1 (plain with lamps) and 3
// (checker with lamps) both give program 3.
int litProgram(int variant) {
    return kLitProgramOf[static_cast<std::size_t>(variant)];
}

// Builds the preprocessor lines that specialise the one lit shader source. Program 3 has lamps, so
// it gets LIGHTS 1 and GOURAUD 0; program 0 gets LIGHTS 0 and GOURAUD 1. Each line ends in a
// newline, as GlProgram requires.
std::string litDefines(int program) {
    const LitBuild& build = kLitBuilds[static_cast<std::size_t>(program)];
    // Rippled water bends its normal at every pixel, so only it keeps per-pixel sunlight.
    const bool corners = !build.lights && build.pattern != SurfacePattern::WaterRipples;
    return "#define PATTERN " + std::to_string(static_cast<int>(build.pattern)) +
           "\n#define LIGHTS " + std::to_string(build.lights ? 1 : 0) + "\n#define GOURAUD " +
           std::to_string(corners ? 1 : 0) + "\n";
}

// Measures from the shape's own origin, not from the middle of its vertices, because inView()
// centres the sphere on the transformed origin. A shape without vertices gets a reach of 0.
float reachOf(const MeshData& data) {
    float reach = 0.0f;
    for (const MeshData::Vertex& v : data.vertices) {
        reach = std::max(reach, glm::length(v.position));
    }
    return reach;
}

/// The most a transform stretches any direction, to carry a radius through it.
float largestScale(const glm::mat4& m) {
    // Each column is where one local axis lands, so its length is the scale along that axis.
    // Comparing squares leaves a single square root: a scale of (2, 1, 3) gives 4, 1 and 9, hence
    // 3. The result bounds every direction as long as the axes stay perpendicular, as they do
    // under rotation and scaling.
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])),
                               glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

/// The sphere around a box given in the axes `toWorld` carries into the world.
void sphereAround(const glm::mat4& toWorld, glm::vec3 lo, glm::vec3 hi, glm::vec3& centre,
                  float& radius) {
    centre = glm::vec3(toWorld * glm::vec4((lo + hi) * 0.5f, 1.0f));
    // Half the diagonal reaches every corner from the middle: a box of 4 by 0 by 3 has a diagonal
    // of 5 and so a radius of 2.5 before scaling.
    radius = glm::length(hi - lo) * 0.5f * largestScale(toWorld);
}

/// The unit vector towards the sun, worked out once a frame rather than once a pixel.
glm::vec3 towardsSun(const Environment& env) {
    // A sun direction of almost no length cannot be normalised without dividing by nearly zero, so
    // the sun is then put straight overhead.
    const float length = glm::length(env.sunDirection);
    return length > 1e-6f ? env.sunDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

/// The pixels (x, y, width, height) that can hold the sun's disc, or nothing when it is out of
/// view. The disc reaches acos(1 - 1/150), 6.6 degrees, from the sun's centre; the box is taken
/// round eight points a third further out, which a perspective cannot bend past.
std::optional<glm::ivec4> sunDiscBox(const glm::mat4& viewProjection, glm::vec3 sun,
                                     glm::ivec2 viewport) {
    constexpr float kReach = 0.1157f * 1.33f;
    // The cross product shrinks to nothing when its two vectors are parallel, so a sun high or low
    // in the sky is crossed with the x axis instead of the y axis. side and up then span the plane
    // across the sun's direction.
    const glm::vec3 side = glm::normalize(
        glm::cross(sun, std::abs(sun.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
    const glm::vec3 up = glm::cross(side, sun);
    glm::vec2 lo(1e9f);
    glm::vec2 hi(-1e9f);
    // Eight steps of an eighth of a turn (0.7853982 radians) walk round a cone about the sun, and
    // lo and hi grow to hold each projected point.
    for (int k = 0; k < 8; ++k) {
        const float turn = static_cast<float>(k) * 0.7853982f;
        const glm::vec3 edge = sun * std::cos(kReach) +
                               (side * std::cos(turn) + up * std::sin(turn)) * std::sin(kReach);
        // With w = 0 the point is a direction, so the camera's position drops out and the sun
        // stays infinitely far away.
        const glm::vec4 clip = viewProjection * glm::vec4(edge, 0.0f);
        if (clip.w <= 1e-4f) {
            // Part of the disc lies beside or behind the eye: keep the whole screen.
            return glm::ivec4(0, 0, viewport.x, viewport.y);
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    // Clamping squeezes a box that lies wholly off one side to zero width: x from 1.2 to 1.5
    // becomes 1 to 1, which the test below reports as out of view.
    lo = glm::clamp(lo, -1.0f, 1.0f);
    hi = glm::clamp(hi, -1.0f, 1.0f);
    if (lo.x >= hi.x || lo.y >= hi.y) {
        return std::nullopt;
    }
    const glm::vec2 size(viewport);
    // Maps -1..1 to pixels, rounding the low corner down and the high corner up so that partly
    // covered pixels stay in. At a width of 1920, x from -0.1 to 0.1 becomes 864 to 1056, a box
    // 192 wide.
    const glm::ivec2 a(glm::floor((lo * 0.5f + 0.5f) * size));
    const glm::ivec2 b(glm::ceil((hi * 0.5f + 0.5f) * size));
    return glm::ivec4(a, b - a);
}

}  // namespace

// The sky's two programs come from the same sources and differ by their defines. COLUMNS and ROWS
// are compiled in here, and drawSky() derives its vertex count from the same constants, so the
// shader and the draw call agree.
GlRenderer::GlRenderer()
    : sky_(shader_sources::kSkyVertex, shader_sources::kSkyFragment,
           "#define DISC 0\n#define COLUMNS " + std::to_string(kSkyColumns) + "\n#define ROWS " +
               std::to_string(kSkyRows) + "\n"),
      sunDisc_(shader_sources::kSkyVertex, shader_sources::kSkyFragment, "#define DISC 1\n"),
      billboardProgram_(shader_sources::kBillboardVertex, shader_sources::kBillboardFragment),
      quad_(MeshFactory::quad()) {
    static_assert(kLitVariantCount == 2 * kPatternCount);
    // The reach is measured while the vertices are still in main memory; data is gone once the
    // loop moves on.
    for (int kind = 0; kind < kMeshKindCount; ++kind) {
        const MeshData data = MeshFactory::make(static_cast<MeshKind>(kind));
        meshReach_[static_cast<std::size_t>(kind)] = reachOf(data);
        meshes_[static_cast<std::size_t>(kind)] = GlMesh(data);
    }
    // A core profile context refuses to draw with no vertex array bound, even when the shader
    // reads no attributes, so the sky needs this empty one.
    glGenVertexArrays(1, &emptyVertexArray_);

    static_assert(kLitBuilds.size() == kLitProgramCount);
    static_assert(kLitProgramOf.size() == kLitVariantCount);
    // A uniform that a program lacks gets location -1, which glUniform calls silently ignore. That
    // lets every program share one struct and one set of upload code.
    for (int program = 0; program < kLitProgramCount; ++program) {
        const auto i = static_cast<std::size_t>(program);
        lit_[i] = GlProgram(shader_sources::kLitVertex, shader_sources::kLitFragment,
                            litDefines(program));
        const GlProgram& p = lit_[i];
        // Filled by position, so this order must match the members of LitUniforms exactly; a swap
        // would still compile, as they are all GLint.
        litUniforms_[i] = {
            p.uniform("uModel"),      p.uniform("uViewProjection"),     p.uniform("uNormalMatrix"),
            p.uniform("uColour"),     p.uniform("uTextureOffset"),      p.uniform("uTextureTiling"),
            p.uniform("uEmission"),   p.uniform("uCameraPosition"),     p.uniform("uSunDirection"),
            p.uniform("uSunColour"),  p.uniform("uAmbientSky"),         p.uniform("uAmbientGround"),
            p.uniform("uLightCount"), p.uniform("uLightPositionRange"), p.uniform("uLightColour"),
            p.uniform("uFogColour"),  p.uniform("uFogRange"),           p.uniform("uChecker")};
    }
    // Entry 0 belongs to the sky grid and entry 1 to the disc, the order drawSky() goes by.
    for (std::size_t i = 0; i < skyUniforms_.size(); ++i) {
        const GlProgram& p = i == 0 ? sky_ : sunDisc_;
        skyUniforms_[i] = {p.uniform("uInverseViewProjection"),
                           p.uniform("uCameraPosition"),
                           p.uniform("uZenith"),
                           p.uniform("uHorizon"),
                           p.uniform("uSunDirection"),
                           p.uniform("uSunColour")};
    }
    const GlProgram& b = billboardProgram_;
    // By position again: the order must be that of the members of BillboardUniforms.
    billboardUniforms_ = {b.uniform("uViewProjection"), b.uniform("uCentre"),
                          b.uniform("uSize"),           b.uniform("uCameraRight"),
                          b.uniform("uCameraUp"),       b.uniform("uTint"),
                          b.uniform("uGlow"),           b.uniform("uCameraPosition"),
                          b.uniform("uFogColour"),      b.uniform("uFogRange")};
}

GlRenderer::~GlRenderer() {
    // Calls OpenGL, so the context must still be current when the renderer is destroyed.
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

// Needs a current context. Without multisampling GL_SAMPLES is 0, and the text says "0x
// multisampling".
std::string GlRenderer::describeContext() {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return std::string(glText(GL_RENDERER)) + ", OpenGL " + glText(GL_VERSION) + ", " +
           std::to_string(samples) + "x multisampling";
}

void GlRenderer::render(const DrawList& list, glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    // A minimised window can be 0 pixels high; raising both sides to at least 1 avoids dividing by
    // zero.
    const float aspect =
        static_cast<float>(std::max(viewport.x, 1)) / static_cast<float>(std::max(viewport.y, 1));
    const glm::mat4 viewProjection =
        list.camera.projectionMatrix(aspect) * list.camera.viewMatrix();
    // Has to come before gatherLights() and every inView() call, which would otherwise cull
    // against the previous frame's view.
    frustum_ = ViewFrustum::of(viewProjection);

    // The scissor box and the depth mask limit glClear too, so both are reset first; a mask left
    // off would keep the old depths. Colour is not cleared, because the sky pass comes later to
    // fill what is uncovered.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    // LEQUAL also passes a fragment whose depth equals the stored one, the cleared far value
    // included.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Gathers the lamps first, since the next call uploads them to the programs.
    gatherLights(list);
    setFrameUniforms(list, viewProjection);
    // Without an instance buffer, copies sit where their transform puts them, unscaled.
    glVertexAttrib4f(4, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(5, 1.0f, 1.0f, 1.0f, 1.0f);

    const Environment& env = list.environment;
    if (env.showGround) {
        MeshItem ground;
        ground.kind = MeshKind::Plane;
        // Centred under the camera in whole tiles, so the ground never ends and never swims.
        const float tile = std::max(env.groundTileSize, 0.01f);
        // With tiles of 10 and the camera at x = 47 the centre is 40, and it stays there until the
        // camera reaches 50. floor rounds down below zero as well, so x = -3 gives -10.
        const glm::vec2 centre =
            glm::floor(glm::vec2(list.camera.position.x, list.camera.position.z) / tile) * tile;
        const float scale = env.groundExtent / 5.0f;
        ground.world = glm::scale(
            glm::translate(glm::mat4(1.0f), glm::vec3(centre.x, env.groundHeight, centre.y)),
            glm::vec3(scale, 1.0f, scale));
        ground.colour = glm::vec4(env.groundColour, 1.0f);
        ground.pattern = env.groundPattern;
        // An extent of 1000 with tiles of 10 gives a tiling of 200 each way.
        ground.textureTiling = glm::vec2(2.0f * env.groundExtent / tile);
        // Pull the ground back in depth so planes laid on it (runways, water) always win.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glDisable(GL_CULL_FACE);
        glm::vec3 at;
        float reach = 0.0f;
        // inView() fills in at and reach, so it must run before variantFor() reads them.
        if (inView(ground, at, reach)) {
            drawMesh(ground, variantFor(ground.pattern, at, reach));
        }
        glEnable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    drawOpaque(list);
    drawDressing(list);

    // The sky last among the opaque: only the pixels nothing covered are shaded.
    glDepthMask(GL_FALSE);
    drawSky(list, viewProjection, viewport);
    // drawSky() bound its own programs without telling useLit(). Left stale, boundLit_ could make
    // useLit() skip a bind, and the next mesh's uniforms would go to the wrong program.
    boundLit_ = -1;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    drawTranslucent(list, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Whatever draws next (the UI) binds its own program.
    boundLit_ = -1;
}

// Sorts the visible opaque meshes by a packed 64-bit key and then draws them, so changes of
// program are few. opaque_ keeps its capacity between frames.
void GlRenderer::drawOpaque(const DrawList& list) {
    opaque_.clear();
    for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshItem& item = list.meshes[i];
        glm::vec3 centre;
        float radius = 0.0f;
        if (item.translucent || !inView(item, centre, radius)) {
            continue;
        }
        const int variant = variantFor(item.pattern, centre, radius);
        // From the top, an entry holds the program (bit 44 up), the variant (40 to 43), the shape
        // (32 to 39) and the list index (0 to 31). Variant 1 in program 3 with shape 2 gives the
        // key 0x3102. The fields hold only while variants stay below 16 and shapes below 256.
        const auto key = (static_cast<std::uint64_t>(litProgram(variant)) << 4 |
                          static_cast<std::uint64_t>(variant))
                             << 8 |
                         static_cast<std::uint64_t>(item.kind);
        opaque_.push_back(key << 32 | i);
    }
    // Program, then shape: each program is bound once and each shape's buffers once within it;
    // the list order breaks ties, so the picture does not flicker between frames.
    std::sort(opaque_.begin(), opaque_.end());
    for (const std::uint64_t entry : opaque_) {
        // The cast drops the high half and leaves the list index.
        const MeshItem& item = list.meshes[static_cast<std::uint32_t>(entry)];
        // The shift binds tighter than the mask, so this reads bits 40 to 43, the variant packed
        // above.
        const int variant = static_cast<int>(entry >> 40 & 0xF);
        // Planes are seen from below too (water from a low camera, signs), so both faces draw.
        if (item.kind == MeshKind::Plane || item.kind == MeshKind::Propeller) {
            glDisable(GL_CULL_FACE);
            drawMesh(item, variant);
            glEnable(GL_CULL_FACE);
        } else {
            drawMesh(item, variant);
        }
    }
}

// Draws the terrain, then the trees, then the buildings, all placed by dressingWorld. GPU copies
// are kept between frames. A list without dressing draws nothing here and leaves the earlier
// copies in place.
void GlRenderer::drawDressing(const DrawList& list) {
    const WorldDressing* dressing = list.dressing;
    if (dressing == nullptr) {
        return;
    }
    // Both are compared, as two different dressings may carry the same version number. Data
    // changed without a new version is not uploaded again.
    if (dressing != dressingSource_ || dressing->version() != dressingVersion_) {
        terrain_ = GlMesh(dressing->terrain());
        meshes_[static_cast<std::size_t>(MeshKind::Tree)].setInstances(dressing->trees());
        meshes_[static_cast<std::size_t>(MeshKind::Building)].setInstances(dressing->buildings());
        // Starts inside out so that the first building sets both corners. With no buildings it
        // stays inside out, which is why the draw further down checks for an empty list first.
        buildingsLo_ = glm::vec3(1e9f);
        buildingsHi_ = glm::vec3(-1e9f);
        for (const MeshData::Instance& b : dressing->buildings()) {
            const glm::vec3 foot(b.place);
            const glm::vec3 size(b.size);
            // A turned block reaches at most its diagonal from its middle.
            buildingsLo_ = glm::min(buildingsLo_, foot - glm::vec3(size.x, 0.0f, size.z));
            buildingsHi_ = glm::max(buildingsHi_, foot + size);
        }
        dressingSource_ = dressing;
        dressingVersion_ = dressing->version();
    }
    // Carries the transform and the default surface values for setItemUniforms(). Terrain, trees
    // and buildings are drawn directly and not through drawMesh(), so its kind does not choose a
    // mesh.
    MeshItem land;
    land.kind = MeshKind::Plane;
    land.world = list.dressingWorld;
    // Because drawMesh() is bypassed, the winding for a mirrored world is set once here for all
    // three and put back at the end.
    glFrontFace(glm::determinant(glm::mat3(land.world)) < 0.0f ? GL_CW : GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    // One bit per variant, shared by the terrain, trees and buildings. This works because all
    // three use the same item uniforms and no other mesh is drawn in between.
    unsigned landReady = 0;
    drawLand(list, land, landReady);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Only the tiles of trees near enough to see and in view.
    const glm::vec3 eye = list.camera.position;
    // The camera looks along its own negative z axis, which the rotation turns into the world.
    const glm::vec3 ahead =
        glm::mat3_cast(glm::normalize(list.camera.orientation)) * glm::vec3(0.0f, 0.0f, -1.0f);
    // One tile is added because a tile is judged by a single point, and trees in it can stand
    // nearer than that. With fogEnd at 1800 the limit is 1800 plus a tile.
    const float reach = std::min(list.environment.fogEnd, 2500.0f) + WorldDressing::kTreeTile;
    const GlMesh& trees = meshes_[static_cast<std::size_t>(MeshKind::Tree)];
    for (const WorldDressing::Tile& tile : dressing->treeTiles()) {
        const glm::vec3 centre(list.dressingWorld * glm::vec4(tile.x, 0.0f, tile.z, 1.0f));
        const glm::vec3 to = centre - eye;
        const float flat = std::hypot(to.x, to.z);
        // Runs from cheap to dear: too far, then behind, then the box against the view. The middle
        // test drops a tile lying more than three quarters of a tile behind along the flattened
        // view direction; multiplying by that direction's length saves normalising it. Tiles
        // within one tile of the camera skip it.
        if (flat > reach ||
            (flat > WorldDressing::kTreeTile &&
             glm::dot(glm::vec2(to.x, to.z), glm::vec2(ahead.x, ahead.z)) <
                 -WorldDressing::kTreeTile * 0.75f * glm::length(glm::vec2(ahead.x, ahead.z))) ||
            !frustum_.seesBox(list.dressingWorld, tile.lo, tile.hi)) {
            continue;
        }
        glm::vec3 at;
        float radius = 0.0f;
        sphereAround(list.dressingWorld, tile.lo, tile.hi, at, radius);
        useLand(land, variantFor(SurfacePattern::None, at, radius), landReady);
        // first and count pick out this tile's run among the instances uploaded from trees().
        trees.drawInstances(tile.first, tile.count);
    }
    if (!dressing->buildings().empty() &&
        frustum_.seesBox(list.dressingWorld, buildingsLo_, buildingsHi_)) {
        glm::vec3 at;
        float radius = 0.0f;
        sphereAround(list.dressingWorld, buildingsLo_, buildingsHi_, at, radius);
        // The buildings are one draw call, so a lamp that reaches the sphere around them puts them
        // all in the lamp-lit variant.
        useLand(land, variantFor(SurfacePattern::None, at, radius), landReady);
        meshes_[static_cast<std::size_t>(MeshKind::Building)].drawInstances();
    }
    glFrontFace(GL_CCW);
}

// Uniforms stay with their program, so the land's are sent on the first use of a variant and later
// uses merely bind. Variant 1 is tracked by the bit of value 2.
void GlRenderer::useLand(const MeshItem& land, int variant, unsigned& ready) {
    const unsigned bit = 1u << static_cast<unsigned>(variant);
    if ((ready & bit) == 0) {
        setItemUniforms(land, variant);
        ready |= bit;
    } else {
        useLit(variant);
    }
}

void GlRenderer::drawLand(const DrawList& list, const MeshItem& land, unsigned& ready) {
    // Chunks in view, joined into runs of neighbours in the index buffer that share a program.
    std::uint32_t runFirst = 0;
    std::uint32_t runCount = 0;
    // No variant is -1, so the first visible chunk starts a run; flush() then finds a count of 0
    // and draws nothing.
    int runVariant = -1;
    const auto flush = [&] {
        if (runCount > 0) {
            useLand(land, runVariant, ready);
            terrain_.drawRange(runFirst, runCount);
        }
        runCount = 0;
    };
    for (const WorldDressing::Chunk& chunk : list.dressing->terrainChunks()) {
        if (!frustum_.seesBox(land.world, chunk.lo, chunk.hi)) {
            continue;
        }
        glm::vec3 at;
        float radius = 0.0f;
        sphereAround(land.world, chunk.lo, chunk.hi, at, radius);
        const int variant = variantFor(SurfacePattern::None, at, radius);
        // A run goes on while the next chunk starts where it ends. Chunks of 600 indices at 0, 600
        // and 1800 give one draw of 0 to 1199 and a second from 1800. A culled chunk leaves such a
        // gap and so ends the run.
        if (variant != runVariant || chunk.first != runFirst + runCount) {
            flush();
            runFirst = chunk.first;
            runVariant = variant;
        }
        runCount += chunk.count;
    }
    // The last run has no following chunk to end it, so it is drawn here.
    flush();
}

// Collects the visible translucent meshes and billboards in one list, so that both kinds are
// sorted together and blend correctly over each other. Expects render() to have set boundLit_ to
// -1 beforehand.
void GlRenderer::drawTranslucent(const DrawList& list, const glm::mat4& viewProjection) {
    translucent_.clear();
    const glm::vec4 eye(list.camera.position, 1.0f);
    for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshItem& item = list.meshes[i];
        glm::vec3 centre;
        float radius = 0.0f;
        if (!item.translucent || !inView(item, centre, radius)) {
            continue;
        }
        // A volume the camera is inside would only cut the view into panes.
        if (item.kind == MeshKind::Box || item.kind == MeshKind::Sphere) {
            // In the mesh's own axes the camera counts as inside when each coordinate is within
            // half a unit. For a box scaled to 4 a side, a camera 1.5 from its middle along one
            // axis gives 0.375 and the box is skipped. Spheres use the same cube test. The
            // transform must be invertible.
            const glm::vec3 local(glm::inverse(item.world) * eye);
            if (glm::all(glm::lessThan(glm::abs(local), glm::vec3(0.5f)))) {
                continue;
            }
        }
        translucent_.push_back({glm::distance(centre, list.camera.position), i, false});
    }
    for (std::uint32_t i = 0; i < list.billboards.size(); ++i) {
        const Billboard& b = list.billboards[i];
        // Half the diagonal covers the billboard however it is turned: 3 by 4 gives a radius of
        // 2.5.
        if (!frustum_.seesSphere(b.position, 0.5f * glm::length(b.size))) {
            continue;
        }
        translucent_.push_back({glm::distance(b.position, list.camera.position), i, true});
    }
    if (translucent_.empty()) {
        return;
    }
    // Farthest first, because blending mixes a colour with what is already in the framebuffer.
    // Meshes are ranked by the distance to their centre, not to their nearest face.
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });

    const Environment& env = list.environment;
    const glm::mat3 cameraAxes = glm::mat3_cast(glm::normalize(list.camera.orientation));
    // These values are the same for every billboard and stay in the program while lit meshes are
    // drawn in between, so they are sent once.
    billboardProgram_.use();
    glUniformMatrix4fv(billboardUniforms_.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(billboardUniforms_.cameraRight, 1, glm::value_ptr(cameraAxes[0]));
    glUniform3fv(billboardUniforms_.cameraUp, 1, glm::value_ptr(cameraAxes[1]));
    glUniform3fv(billboardUniforms_.cameraPosition, 1, glm::value_ptr(list.camera.position));
    glUniform3fv(billboardUniforms_.fogColour, 1, glm::value_ptr(env.skyHorizon));
    // Keeps the end at least 1 past the start, so the fog range cannot be empty: 0 and 0 become 0
    // and 1. setFrameUniforms() does the same, which keeps meshes and billboards in step.
    glUniform2f(billboardUniforms_.fogRange, env.fogStart, std::max(env.fogEnd, env.fogStart + 1));

    glEnable(GL_BLEND);
    // Depth is still tested, so opaque surfaces hide what lies behind them, but it is not written,
    // so translucent layers do not cut each other out.
    glDepthMask(GL_FALSE);
    bool billboardBound = true;
    for (const Translucent& entry : translucent_) {
        if (entry.billboard) {
            if (!billboardBound) {
                billboardProgram_.use();
                // The billboard program was bound without useLit(), so the remembered lit program
                // no longer holds.
                boundLit_ = -1;
                billboardBound = true;
            }
            glDisable(GL_CULL_FACE);
            drawBillboard(list.billboards[entry.index]);
        } else {
            billboardBound = false;
            const MeshItem& item = list.meshes[entry.index];
            // Closed volumes show only their near faces, so one layer of tint lies over the view.
            if (item.kind == MeshKind::Plane || item.kind == MeshKind::Disc) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            // Set for each mesh, since a glowing billboard drawn before it may have left additive
            // blending on.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glm::vec3 centre;
            float radius = 0.0f;
            // Called again just for the centre and radius; the item already passed the view test
            // when it was collected.
            inView(item, centre, radius);
            drawMesh(item, variantFor(item.pattern, centre, radius));
        }
    }
}

// Draws the gradient over the whole screen, then adds the sun's disc inside its pixel box. The
// depth test stays on, so covered pixels are rejected. Leaves a sky program bound and culling off,
// which render() puts right.
void GlRenderer::drawSky(const DrawList& list, const glm::mat4& viewProjection,
                         glm::ivec2 viewport) {
    const Environment& env = list.environment;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec3 sun = towardsSun(env);
    glBindVertexArray(emptyVertexArray_);
    for (std::size_t i = 0; i < skyUniforms_.size(); ++i) {
        const SkyUniforms& u = skyUniforms_[i];
        const bool disc = i == 1;
        const std::optional<glm::ivec4> box =
            disc ? sunDiscBox(viewProjection, sun, viewport) : std::nullopt;
        // The disc is the last pass, so leaving the loop skips nothing else.
        if (disc && !box) {
            break;
        }
        (disc ? sunDisc_ : sky_).use();
        glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(list.camera.position));
        glUniform3fv(u.zenith, 1, glm::value_ptr(env.skyZenith));
        glUniform3fv(u.horizon, 1, glm::value_ptr(env.skyHorizon));
        glUniform3fv(u.sunDirection, 1, glm::value_ptr(sun));
        glUniform3fv(u.sunColour, 1, glm::value_ptr(env.sunColour));
        if (disc) {
            glEnable(GL_SCISSOR_TEST);
            // Confines the large triangle to the disc's box, so the disc shader runs on few
            // pixels.
            glScissor(box->x, box->y, box->z, box->w);
            glEnable(GL_BLEND);
            // Adds the disc's colour to the gradient already drawn instead of replacing it.
            glBlendFunc(GL_ONE, GL_ONE);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDisable(GL_BLEND);
            glDisable(GL_SCISSOR_TEST);
        } else {
            // Two triangles for each cell: 24 * 16 * 6 is 2304 vertices.
            glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
        }
    }
}

// Fills the lamp arrays from the front. At most kMaxLights are kept, the first visible ones in
// list order, not the nearest or brightest. When lamps are off the count stays 0, and variantFor()
// then picks no lamp-lit variant.
void GlRenderer::gatherLights(const DrawList& list) {
    lightCount_ = 0;
    if (!lampLightInDaylight_ && !list.environment.lowLight) {
        return;
    }
    for (const PointLight& light : list.lights) {
        if (lightCount_ == kMaxLights) {
            break;
        }
        // A lamp whose reach lies wholly outside the view lights nothing that shows.
        if (light.intensity <= 0.0f || light.range <= 0.0f ||
            !frustum_.seesSphere(light.position, light.range)) {
            continue;
        }
        const auto i = static_cast<std::size_t>(lightCount_++);
        lightPositionRange_[i] = glm::vec4(light.position, light.range);
        // Intensity is multiplied in here, once a frame, so the shader needs no separate value for
        // it.
        lightColour_[i] = light.colour * light.intensity;
    }
}

// Uniform values belong to a program and are not shared, so each lit program gets its own copy of
// the frame's camera, sun and fog.
void GlRenderer::setFrameUniforms(const DrawList& list, const glm::mat4& viewProjection) {
    const Environment& env = list.environment;
    const glm::vec3 sun = towardsSun(env);
    for (int program = 0; program < kLitProgramCount; ++program) {
        const LitUniforms& u = litUniforms_[static_cast<std::size_t>(program)];
        lit_[static_cast<std::size_t>(program)].use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(u.cameraPosition, 1, glm::value_ptr(list.camera.position));
        glUniform3fv(u.sunDirection, 1, glm::value_ptr(sun));
        glUniform3fv(u.sunColour, 1, glm::value_ptr(env.sunColour));
        glUniform3fv(u.ambientSky, 1, glm::value_ptr(env.ambientSky));
        glUniform3fv(u.ambientGround, 1, glm::value_ptr(env.ambientGround));
        glUniform3fv(u.fogColour, 1, glm::value_ptr(env.skyHorizon));
        glUniform2f(u.fogRange, env.fogStart, std::max(env.fogEnd, env.fogStart + 1.0f));
        if (kLitBuilds[static_cast<std::size_t>(program)].lights) {
            // With no lamps there is nothing to upload, and old values do no harm because no
            // lamp-lit variant is chosen.
            if (lightCount_ > 0) {
                glUniform4fv(u.lightPositionRange, lightCount_,
                             glm::value_ptr(lightPositionRange_[0]));
                glUniform3fv(u.lightColour, lightCount_, glm::value_ptr(lightColour_[0]));
            }
        }
    }
    // The loop leaves the last program bound, and recording it keeps useLit() in step with the
    // context.
    boundLit_ = kLitProgramCount - 1;
}

// Compares programs, not variants, so going from variant 1 to 3 binds nothing. The uniforms that
// tell those two apart are left to setItemUniforms().
void GlRenderer::useLit(int variant) {
    const int program = litProgram(variant);
    if (program != boundLit_) {
        lit_[static_cast<std::size_t>(program)].use();
        boundLit_ = program;
    }
}

int GlRenderer::variantFor(SurfacePattern pattern, glm::vec3 centre, float radius) const {
    bool lit = false;
    for (int i = 0; i < lightCount_ && !lit; ++i) {
        const glm::vec4& light = lightPositionRange_[static_cast<std::size_t>(i)];
        // Two spheres overlap when their centres are closer than the sum of their radii, compared
        // in squares to avoid a root. A radius of 3 and a range of 10 reach a lamp 12 away, as 144
        // is below 169. One such lamp settles it and ends the loop.
        const float reach = radius + light.w;
        const glm::vec3 to = glm::vec3(light) - centre;
        lit = glm::dot(to, to) < reach * reach;
    }
    return litVariant(pattern, lit);
}

// The sphere is centred on the item's origin, where reachOf() measured from. centre and radius are
// set even when the answer is false.
bool GlRenderer::inView(const MeshItem& item, glm::vec3& centre, float& radius) const {
    centre = glm::vec3(item.world[3]);
    radius = meshReach_[static_cast<std::size_t>(item.kind)] * largestScale(item.world);
    return frustum_.seesSphere(centre, radius);
}

// Binds the program first, because glUniform calls write to whichever program is bound.
void GlRenderer::setItemUniforms(const MeshItem& item, int variant) {
    useLit(variant);
    const LitUniforms& u = litUniforms_[static_cast<std::size_t>(litProgram(variant))];
    // Where variants share a program, what tells them apart is set with each surface.
    if (u.lightCount >= 0) {
        glUniform1i(u.lightCount, hasLamps(variant) ? lightCount_ : 0);
    }
    if (u.checker >= 0) {
        // variant / 2 recovers the pattern: variant 3 gives 1, the checker, while variant 1 gives
        // 0, so a plain surface sharing program 3 has its squares weighed out.
        glUniform1f(u.checker,
                    variant / 2 == static_cast<int>(SurfacePattern::Checker) ? 1.0f : 0.0f);
    }
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
    // stretching x by 2 must halve a normal's x part. The upper 3 by 3 part of the transform
    // therefore has to be invertible.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(u.colour, 1, glm::value_ptr(item.colour));
    glUniform2fv(u.textureOffset, 1, glm::value_ptr(item.textureOffset));
    glUniform2fv(u.textureTiling, 1, glm::value_ptr(item.textureTiling));
    glUniform1f(u.emission, item.emission);
}

// Leaves counter-clockwise as the front face, the state other draws count on. Culling and blending
// are the caller's to set.
void GlRenderer::drawMesh(const MeshItem& item, int variant) {
    setItemUniforms(item, variant);
    // A mirroring transform (a scene authored with a left-handed axis convention) turns the
    // winding around, so its outside faces would otherwise be culled.
    glFrontFace(glm::determinant(glm::mat3(item.world)) < 0.0f ? GL_CW : GL_CCW);
    meshes_[static_cast<std::size_t>(item.kind)].draw();
    glFrontFace(GL_CCW);
}

// Expects billboardProgram_ to be bound with its shared uniforms set, as drawTranslucent()
// arranges; sends just what differs from one billboard to the next.
void GlRenderer::drawBillboard(const Billboard& billboard) {
    const BillboardUniforms& u = billboardUniforms_;
    const bool glow = billboard.shape == BillboardShape::Glow;
    if (glow) {
        // A glow adds its light to what is behind it, while other shapes cover it in proportion to
        // their alpha.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform3fv(u.centre, 1, glm::value_ptr(billboard.position));
    glUniform2fv(u.size, 1, glm::value_ptr(billboard.size));
    glUniform4fv(u.tint, 1, glm::value_ptr(billboard.tint));
    // Passes the shape's number, not the glow flag above, so the shader can tell all shapes apart.
    glUniform1i(u.glow, static_cast<int>(billboard.shape));
    quad_.draw();
}

}  // namespace ws::frontend
