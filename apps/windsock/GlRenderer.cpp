/*
 * Turns one DrawList into GL calls, in an order that depth testing and blending depend on: ground,
 * opaque meshes, dressing, sky, then translucent items from far to near. render() sets the
 * per-frame uniforms once, and the draw helpers rely on them and on the state it leaves, such as
 * the bound lit program and back-face culling. Front faces are counter-clockwise between draws,
 * and a helper that flips this for a mirrored transform sets it back. The sort buffers and light
 * arrays are members, reused from frame to frame.
 */
#include "GlRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tuple>

#include "MeshFactory.h"
#include "ShaderSources.h"

namespace ws::desktop {
namespace {

// glGetString returns null when it fails, and a std::string must not be built from null.
const char* glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "?";
}

}  // namespace

GlRenderer::GlRenderer()
    : lit_(shader_sources::kLitVertex, shader_sources::kLitFragment),
      sky_(shader_sources::kSkyVertex, shader_sources::kSkyFragment),
      billboardProgram_(shader_sources::kBillboardVertex, shader_sources::kBillboardFragment),
      quad_(MeshFactory::quad()) {
    // The enum value doubles as the index into meshes_, so the kinds must run from 0 to
    // kMeshKindCount - 1 without gaps.
    for (int kind = 0; kind < kMeshKindCount; ++kind) {
        meshes_[static_cast<std::size_t>(kind)] =
            GlMesh(MeshFactory::make(static_cast<MeshKind>(kind)));
    }
    // A core profile does not draw without a bound vertex array, even when no attribute is read;
    // drawSky() binds this one.
    glGenVertexArrays(1, &emptyVertexArray_);

    // The values fill LitUniforms in the order its fields are declared, so the two lists must be
    // changed together. All the fields are GLint, and the compiler would not notice a swap. A name
    // that is not an active uniform gives -1, which the glUniform calls silently ignore.
    litUniforms_ = {lit_.uniform("uModel"),
                    lit_.uniform("uViewProjection"),
                    lit_.uniform("uNormalMatrix"),
                    lit_.uniform("uColour"),
                    lit_.uniform("uPattern"),
                    lit_.uniform("uTextureOffset"),
                    lit_.uniform("uTextureTiling"),
                    lit_.uniform("uEmission"),
                    lit_.uniform("uCameraPosition"),
                    lit_.uniform("uSunDirection"),
                    lit_.uniform("uSunColour"),
                    lit_.uniform("uAmbientSky"),
                    lit_.uniform("uAmbientGround"),
                    lit_.uniform("uLightCount"),
                    lit_.uniform("uLightPositionRange"),
                    lit_.uniform("uLightColour"),
                    lit_.uniform("uFogColour"),
                    lit_.uniform("uFogRange")};
    skyUniforms_ = {sky_.uniform("uInverseViewProjection"),
                    sky_.uniform("uCameraPosition"),
                    sky_.uniform("uZenith"),
                    sky_.uniform("uHorizon"),
                    sky_.uniform("uSunDirection"),
                    sky_.uniform("uSunColour")};
    const GlProgram& b = billboardProgram_;
    billboardUniforms_ = {b.uniform("uViewProjection"), b.uniform("uCentre"),
                          b.uniform("uSize"),           b.uniform("uCameraRight"),
                          b.uniform("uCameraUp"),       b.uniform("uTint"),
                          b.uniform("uGlow"),           b.uniform("uCameraPosition"),
                          b.uniform("uFogColour"),      b.uniform("uFogRange")};
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &emptyVertexArray_);
}

std::string GlRenderer::describeContext() {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return std::string(glText(GL_RENDERER)) + ", OpenGL " + glText(GL_VERSION) + ", " +
           std::to_string(samples) + "x multisampling";
}

void GlRenderer::render(const DrawList& list, glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    // A side of 0 counts as 1, which avoids a division by zero: 1280 x 720 gives about 1.78 and 0
    // x 0 gives 1.
    const float aspect =
        static_cast<float>(std::max(viewport.x, 1)) / static_cast<float>(std::max(viewport.y, 1));
    const glm::mat4 viewProjection =
        list.camera.projectionMatrix(aspect) * list.camera.viewMatrix();

    glDisable(GL_BLEND);
    // glClear obeys the scissor test and the depth mask, so both are reset before it; with the
    // mask off, the depth clear would do nothing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a fragment lying exactly at the cleared depth of 1.0 still shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // glUniform calls write to the program in use, so lit_ must be bound before setFrameUniforms()
    // and drawMesh().
    lit_.use();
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
        // With 10-unit tiles, a camera at x = 27 puts the centre at 20, and one at x = -3 puts it
        // at -10, because floor rounds down on both sides of zero.
        const glm::vec2 centre =
            glm::floor(glm::vec2(list.camera.position.x, list.camera.position.z) / tile) * tile;
        // An extent of 500 gives a scale of 100. The tiling below counts tiles over twice the
        // extent, which fits a plane mesh that reaches 5 units either side of its centre.
        const float scale = env.groundExtent / 5.0f;
        ground.world = glm::scale(
            glm::translate(glm::mat4(1.0f), glm::vec3(centre.x, env.groundHeight, centre.y)),
            glm::vec3(scale, 1.0f, scale));
        ground.colour = glm::vec4(env.groundColour, 1.0f);
        ground.pattern = env.groundPattern;
        ground.textureTiling = glm::vec2(2.0f * env.groundExtent / tile);
        // Pull the ground back in depth so planes laid on it (runways, water) always win.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        glDisable(GL_CULL_FACE);
        drawMesh(ground);
        glEnable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    drawOpaque(list);
    drawDressing(list);

    // The sky last among the opaque: only the pixels nothing covered are shaded.
    glDepthMask(GL_FALSE);
    // Depth writes stay off from here to the end of render(), so the sky and the translucent items
    // are tested against the opaque depth without changing it.
    drawSky(list, viewProjection);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    translucent_.clear();
    const glm::vec4 eye(list.camera.position, 1.0f);
    for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshItem& item = list.meshes[i];
        if (!item.translucent) {
            continue;
        }
        // A volume the camera is inside would only cut the view into panes.
        if (item.kind == MeshKind::Box || item.kind == MeshKind::Sphere) {
            // Takes the eye into the item's own space, where the shape is taken to reach 0.5 from
            // its origin on each axis. For a box scaled to 4 at the world origin, an eye at x =
            // 1.5 becomes 0.375 and the box is skipped; at x = 3 it becomes 0.75 and the box is
            // drawn.
            const glm::vec3 local(glm::inverse(item.world) * eye);
            if (glm::all(glm::lessThan(glm::abs(local), glm::vec3(0.5f)))) {
                continue;
            }
        }
        // The fourth column is the translation, so a mesh is sorted by its origin, not by its
        // nearest face.
        const glm::vec3 centre(item.world[3]);
        translucent_.push_back({glm::distance(centre, list.camera.position), i, false});
    }
    for (std::uint32_t i = 0; i < list.billboards.size(); ++i) {
        translucent_.push_back(
            {glm::distance(list.billboards[i].position, list.camera.position), i, true});
    }
    if (translucent_.empty()) {
        // The early exit has to turn depth writes back on itself.
        glDepthMask(GL_TRUE);
        return;
    }
    // Blending mixes with what is already in the framebuffer, so farther layers go first. The
    // comparison must stay strict, as std::sort requires; >= would break it for equal distances.
    std::sort(translucent_.begin(), translucent_.end(),
              [](const Translucent& a, const Translucent& b) { return a.distance > b.distance; });

    // The columns of this rotation are the camera's right, up and backward axes in world space.
    // mat3_cast expects a unit quaternion, hence the normalising.
    const glm::mat3 cameraAxes = glm::mat3_cast(glm::normalize(list.camera.orientation));
    billboardProgram_.use();
    glUniformMatrix4fv(billboardUniforms_.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(billboardUniforms_.cameraRight, 1, glm::value_ptr(cameraAxes[0]));
    glUniform3fv(billboardUniforms_.cameraUp, 1, glm::value_ptr(cameraAxes[1]));
    glUniform3fv(billboardUniforms_.cameraPosition, 1, glm::value_ptr(list.camera.position));
    glUniform3fv(billboardUniforms_.fogColour, 1, glm::value_ptr(env.skyHorizon));
    // Keeps the fog range from closing to nothing: a start and end of 300 become 300 and 301.
    // setFrameUniforms() applies the same rule to the lit program, so both fog alike.
    glUniform2f(billboardUniforms_.fogRange, env.fogStart, std::max(env.fogEnd, env.fogStart + 1));

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Tracks the bound program so that a run of like entries needs no switch. It starts false
    // because billboardProgram_ was bound above to receive its uniforms.
    bool litBound = false;
    for (const Translucent& entry : translucent_) {
        if (entry.billboard) {
            if (litBound) {
                billboardProgram_.use();
                litBound = false;
            }
            glDisable(GL_CULL_FACE);
            drawBillboard(list.billboards[entry.index]);
        } else {
            if (!litBound) {
                // The frame uniforms set earlier are still there, since uniform values belong to
                // the program and survive a switch.
                lit_.use();
                litBound = true;
            }
            const MeshItem& item = list.meshes[entry.index];
            // Closed volumes show only their near faces, so one layer of tint lies over the view.
            if (item.kind == MeshKind::Plane || item.kind == MeshKind::Disc) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            // Set again for each mesh because a glow billboard before it leaves additive blending
            // on.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            drawMesh(item);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::drawOpaque(const DrawList& list) {
    opaque_.clear();
    for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
        if (!list.meshes[i].translucent) {
            opaque_.push_back(i);
        }
    }
    // Shape, then pattern: each shape's buffers are bound once and like surfaces follow on.
    std::sort(opaque_.begin(), opaque_.end(), [&](std::uint32_t a, std::uint32_t b) {
        // The index as last key keeps list order among meshes of the same shape and pattern, which
        // std::sort alone does not promise.
        const MeshItem& x = list.meshes[a];
        const MeshItem& y = list.meshes[b];
        return std::tie(x.kind, x.pattern, a) < std::tie(y.kind, y.pattern, b);
    });
    for (const std::uint32_t i : opaque_) {
        const MeshItem& item = list.meshes[i];
        // Planes are seen from below too (water from a low camera, signs), so both faces draw.
        if (item.kind == MeshKind::Plane || item.kind == MeshKind::Propeller) {
            glDisable(GL_CULL_FACE);
            drawMesh(item);
            glEnable(GL_CULL_FACE);
        } else {
            drawMesh(item);
        }
    }
}

void GlRenderer::drawDressing(const DrawList& list) {
    const WorldDressing* dressing = list.dressing;
    if (dressing == nullptr) {
        return;
    }
    // Both address and version are compared: another dressing may carry the same version number,
    // and the same object may have moved on to a new one. If neither differs, the buffers from an
    // earlier frame are drawn again.
    if (dressing != dressingSource_ || dressing->version() != dressingVersion_) {
        terrain_ = GlMesh(dressing->terrain());
        meshes_[static_cast<std::size_t>(MeshKind::Tree)].setInstances(dressing->trees());
        meshes_[static_cast<std::size_t>(MeshKind::Building)].setInstances(dressing->buildings());
        dressingSource_ = dressing;
        dressingVersion_ = dressing->version();
    }
    MeshItem land;
    land.kind = MeshKind::Plane;
    land.world = list.dressingWorld;
    // A negative determinant means the transform mirrors. The setting and the uniforms below also
    // serve the trees and buildings, so it is undone only at the end.
    glFrontFace(glm::determinant(glm::mat3(land.world)) < 0.0f ? GL_CW : GL_CCW);
    const LitUniforms& u = litUniforms_;
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(land.world));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(land.world));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(u.colour, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform1i(u.pattern, 0);
    glUniform1f(u.emission, 0.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    terrain_.draw();
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Only the tiles of trees near enough to see and not behind the camera.
    const glm::vec3 eye = list.camera.position;
    // The camera looks along its own negative z axis.
    const glm::vec3 ahead =
        glm::mat3_cast(glm::normalize(list.camera.orientation)) * glm::vec3(0.0f, 0.0f, -1.0f);
    // Distances are measured to tile centres, so one tile width is added to keep tiles that only
    // partly reach into range. A fogEnd of 4000 gives 2500 plus kTreeTile.
    const float reach = std::min(list.environment.fogEnd, 2500.0f) + WorldDressing::kTreeTile;
    const GlMesh& trees = meshes_[static_cast<std::size_t>(MeshKind::Tree)];
    for (const WorldDressing::Tile& tile : dressing->treeTiles()) {
        const glm::vec3 centre(list.dressingWorld * glm::vec4(tile.x, 0.0f, tile.z, 1.0f));
        const glm::vec3 to = centre - eye;
        // Distance over the ground only; the camera's height does not count.
        const float flat = std::hypot(to.x, to.z);
        // The second test drops tiles whose centre lies more than 0.75 of a tile width behind the
        // camera, measured along the flattened view direction. Scaling the limit by that
        // direction's length, instead of normalising, avoids dividing by zero: looking straight
        // down, both sides are 0 and the tile stays. Tiles within one tile width are kept whatever
        // the direction, as the camera may stand among their trees.
        if (flat > reach ||
            (flat > WorldDressing::kTreeTile &&
             glm::dot(glm::vec2(to.x, to.z), glm::vec2(ahead.x, ahead.z)) <
                 -WorldDressing::kTreeTile * 0.75f * glm::length(glm::vec2(ahead.x, ahead.z)))) {
            continue;
        }
        // A tile is a run within the instances uploaded from trees(), so its range holds only for
        // the dressing that was uploaded last.
        trees.drawInstances(tile.first, tile.count);
    }
    meshes_[static_cast<std::size_t>(MeshKind::Building)].drawInstances();
    glFrontFace(GL_CCW);
}

void GlRenderer::drawSky(const DrawList& list, const glm::mat4& viewProjection) {
    const Environment& env = list.environment;
    glEnable(GL_DEPTH_TEST);
    // With culling off, the winding of the sky triangle does not matter.
    glDisable(GL_CULL_FACE);
    sky_.use();
    const glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(skyUniforms_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyUniforms_.cameraPosition, 1, glm::value_ptr(list.camera.position));
    glUniform3fv(skyUniforms_.zenith, 1, glm::value_ptr(env.skyZenith));
    glUniform3fv(skyUniforms_.horizon, 1, glm::value_ptr(env.skyHorizon));
    glUniform3fv(skyUniforms_.sunDirection, 1, glm::value_ptr(env.sunDirection));
    glUniform3fv(skyUniforms_.sunColour, 1, glm::value_ptr(env.sunColour));
    glBindVertexArray(emptyVertexArray_);
    // No vertex data is supplied, so the vertex shader must place the three corners itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::setFrameUniforms(const DrawList& list, const glm::mat4& viewProjection) {
    const Environment& env = list.environment;
    const LitUniforms& u = litUniforms_;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(u.cameraPosition, 1, glm::value_ptr(list.camera.position));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(env.sunDirection));
    glUniform3fv(u.sunColour, 1, glm::value_ptr(env.sunColour));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(env.ambientSky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(env.ambientGround));
    glUniform3fv(u.fogColour, 1, glm::value_ptr(env.skyHorizon));
    glUniform2f(u.fogRange, env.fogStart, std::max(env.fogEnd, env.fogStart + 1.0f));

    int count = 0;
    // Takes the first kMaxLights lights that shine, in list order; dark ones use no slot. If the
    // first 3 of 20 have intensity 0 and the rest shine, lights 3 to 18 are sent.
    for (const PointLight& light : list.lights) {
        if (count == kMaxLights) {
            break;
        }
        if (light.intensity <= 0.0f || light.range <= 0.0f) {
            continue;
        }
        const auto i = static_cast<std::size_t>(count++);
        lightPositionRange_[i] = glm::vec4(light.position, light.range);
        lightColour_[i] = light.colour * light.intensity;
    }
    glUniform1i(u.lightCount, count);
    if (count > 0) {
        // Only count entries are sent. Later slots may hold values from an earlier frame, so
        // uLightCount has to bound their use.
        glUniform4fv(u.lightPositionRange, count, glm::value_ptr(lightPositionRange_[0]));
        glUniform3fv(u.lightColour, count, glm::value_ptr(lightColour_[0]));
    }
}

void GlRenderer::drawMesh(const MeshItem& item) {
    const LitUniforms& u = litUniforms_;
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them. It needs an invertible transform, so no axis may be
    // scaled to 0.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.world));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(u.colour, 1, glm::value_ptr(item.colour));
    glUniform1i(u.pattern, static_cast<GLint>(item.pattern));
    glUniform2fv(u.textureOffset, 1, glm::value_ptr(item.textureOffset));
    glUniform2fv(u.textureTiling, 1, glm::value_ptr(item.textureTiling));
    glUniform1f(u.emission, item.emission);
    // A mirroring transform (a scene authored with a left-handed axis convention) turns the
    // winding around, so its outside faces would otherwise be culled.
    glFrontFace(glm::determinant(glm::mat3(item.world)) < 0.0f ? GL_CW : GL_CCW);
    meshes_[static_cast<std::size_t>(item.kind)].draw();
    glFrontFace(GL_CCW);
}

void GlRenderer::drawBillboard(const Billboard& billboard) {
    const BillboardUniforms& u = billboardUniforms_;
    const bool glow = billboard.shape == BillboardShape::Glow;
    if (glow) {
        // Adds the glow to what lies behind it, so overlapping glows brighten; the other shapes
        // cover the background by their alpha.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform3fv(u.centre, 1, glm::value_ptr(billboard.position));
    glUniform2fv(u.size, 1, glm::value_ptr(billboard.size));
    glUniform4fv(u.tint, 1, glm::value_ptr(billboard.tint));
    // Passes the shape's number, not the glow flag above, so BillboardShape's values must agree
    // with the shader.
    glUniform1i(u.glow, static_cast<int>(billboard.shape));
    quad_.draw();
}

}  // namespace ws::desktop
