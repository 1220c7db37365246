/*
 * Holds the shader text for lit meshes, the sky and billboards, the first two as templates that
 * the preprocessor cuts down to one variant per program. GOURAUD, PATTERN, LIGHTS, DISC, COLUMNS
 * and ROWS have to be inserted after the #version line, which GLSL wants first. A flag that is off
 * still needs the value 0, since #if on an undefined name is an error. Both sources of a pair need
 * the same values, because the flags decide which outputs and inputs exist. The sky's grid takes
 * COLUMNS x ROWS x 6 vertices and no buffer.
 */
#pragma once

// GLSL 3.30 core sources of GlRenderer's programs, kept apart so the renderer reads as C++. They
// stay within what GLSL ES 3.00 allows, so a WebGL 2 build only swaps the #version line.

namespace ws::frontend::shader_sources {

// A copy is scaled, turned and offset before uModel applies; a quarter turn (c = 0, s = 1) takes
// +z to +x. A draw that isn't instanced must still set aSize to ones, since GL's default constant
// attribute (0, 0, 0, 1) would shrink the mesh to a point. Ambient light blends by normal.y: all
// sky at 1, half and half at 0, all ground at -1. vToCamera is passed as a vector because it
// interpolates linearly, while its length would not. The emission mix for PATTERN 0 repeats the
// one in the fragment source's fogged(), so the two have to change together.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
// Per copy when drawn instanced, else constant: offset and turn about +Y, scale and shade.
layout(location = 4) in vec4 aPlace;
layout(location = 5) in vec4 aSize;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
#if GOURAUD
// Lit at the corners where no lamp reaches: sunlight changes slowly across a face, so only the
// fog's distance and the surface's pattern are left to the pixels, which a software rasteriser
// pays for one by one.
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec3 vToCamera;
#if PATTERN == 0
// An unpatterned surface's whole colour is settled at the corners, so a pixel interpolates
// seven values instead of sixteen.
uniform vec4 uColour;
uniform float uEmission;
out vec4 vShade;
#else
out vec3 vLight;
out vec3 vHighlight;
out float vUp;
#endif
#else
out vec3 vWorld;
out vec3 vNormal;
#endif
#if !GOURAUD || PATTERN != 0
out vec2 vUv;
out vec4 vColour;
#endif
vec3 turned(vec3 v, float c, float s) { return vec3(c * v.x + s * v.z, v.y, c * v.z - s * v.x); }
void main() {
    float c = cos(aPlace.w);
    float s = sin(aPlace.w);
    vec3 local = turned(aPosition * aSize.xyz, c, s) + aPlace.xyz;
    vec4 world = uModel * vec4(local, 1.0);
#if GOURAUD
    vec3 normal = normalize(uNormalMatrix * turned(aNormal, c, s));
    vToCamera = uCameraPosition - world.xyz;
    vec3 view = normalize(vToCamera);
    vec3 light = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5) +
                 uSunColour * max(dot(normal, uSunDirection), 0.0);
    float shine = pow(max(dot(normal, normalize(uSunDirection + view)), 0.0), 24.0);
    vec3 highlight = uSunColour * 0.08 * shine;
#if PATTERN == 0
    vec3 lit = uColour.rgb * aColour.rgb * aSize.w * light + highlight;
    vShade = vec4(mix(lit, uColour.rgb * 1.2, uEmission), uColour.a * aColour.a);
#else
    vLight = light;
    vHighlight = highlight;
    vUp = abs(normal.y);
#endif
#else
    vWorld = world.xyz;
    vNormal = uNormalMatrix * turned(aNormal, c, s);
#endif
#if !GOURAUD || PATTERN != 0
    vUv = aUv;
    vColour = aColour * vec4(vec3(aSize.w), 1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// The flags leave exactly one main. Only the one without GOURAUD loops over lamps and ripples
// water (PATTERN 3), so surfaces needing either must be built with GOURAUD 0. uLightCount may not
// exceed kMaxLights, the size of the arrays. A lamp fades with r2, the squared share of its range:
// at half range r2 is 0.25 and attenuation 1 / (1 + 3) = 0.25; past r2 = 0.75 the clamp pulls it
// down to reach zero exactly at the range, so no edge shows. Fog eases out: halfway through
// uFogRange gives 0.75. The two ends of that range must differ, or fogAt divides by zero.
inline constexpr const char* kLitFragment = R"(#version 330 core
const int kMaxLights = 16;
#if GOURAUD
in vec3 vToCamera;
#if PATTERN == 0
in vec4 vShade;
#else
in vec3 vLight;
in vec3 vHighlight;
in float vUp;
#endif
#else
in vec3 vWorld;
in vec3 vNormal;
#endif
#if !GOURAUD || PATTERN != 0
in vec2 vUv;
in vec4 vColour;
#endif
uniform vec4 uColour;
uniform vec2 uTextureOffset;
uniform vec2 uTextureTiling;
uniform float uEmission;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPositionRange[kMaxLights];
uniform vec3 uLightColour[kMaxLights];
uniform vec3 uFogColour;
uniform vec2 uFogRange;
#if PATTERN == 1 && LIGHTS
// 1 on checkered surfaces, 0 on plain ones, which share this program where lamps reach them.
uniform float uChecker;
#endif
out vec4 fragColour;

// A hash of products and fractions only: sine costs a software rasteriser a long polynomial.
float hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

// A line of the given half width around 0 in coordinate x, smoothed over one pixel so distant
// stripes shimmer less.
float line(float x, float halfWidth) {
    float w = fwidth(x);
    return 1.0 - smoothstep(halfWidth - w, halfWidth + w, abs(x));
}

float waterHeight(vec2 p) {
    return sin(p.x * 6.2832 + sin(p.y * 3.1) * 1.5) * 0.5 + sin(p.y * 9.0 - p.x * 2.0) * 0.3 +
           sin((p.x + p.y) * 15.0) * 0.15;
}

// The surface's own colour where its pattern paints it; `top` says the face looks up or down.
vec3 patterned(vec3 albedo, bool top) {
#if PATTERN == 1
    vec2 cell = floor(vUv * uTextureTiling + uTextureOffset);
    float checker = mod(cell.x + cell.y, 2.0);
    float squares = mix(0.90, 1.0, checker) * mix(0.96, 1.04, hash(cell));
#if LIGHTS
    squares = mix(1.0, squares, uChecker);
#endif
    albedo *= squares;
#elif PATTERN == 2
    if (top) {
        // A runway's top: U across the strip, V along it, in tiles of the strip's width (a
        // negative tiling.x swaps them). Solid edge lines, a dashed centre line, threshold bars
        // at each end and touchdown marks.
        vec2 st = uTextureTiling.x < 0.0 ? vUv.yx : vUv;
        float strip = abs(uTextureTiling.y);
        float across = st.x;
        float along = st.y * strip;
        float fromEnd = min(along, strip - along);
        float edges = max(line(across - 0.035, 0.01), line(across - 0.965, 0.01));
        float dash = step(fract(along * 0.8), 0.5) * line(across - 0.5, 0.007);
        dash *= step(1.4, fromEnd);
        float bars = step(fromEnd, 0.9) * step(0.1, fromEnd) * step(0.5, fract(across * 16.0)) *
                     step(0.09, across) * step(across, 0.91);
        float touchdown = step(1.6, fromEnd) * step(fromEnd, 2.6) *
                          step(0.5, fract(fromEnd * 2.0)) *
                          (step(0.2, across) * step(across, 0.32) + step(0.68, across) * step(across, 0.8));
        float marks = clamp(max(max(edges, dash), max(bars, touchdown)), 0.0, 1.0);
        float grain = mix(0.975, 1.02, hash(floor(vec2(across * 60.0, along * 60.0))));
        float wear = mix(0.86, 1.0, smoothstep(0.0, 0.18, abs(across - 0.5)));
        albedo = mix(albedo * grain * wear, vec3(0.92), marks * 0.9);
    }
#endif
    return albedo;
}

// How much of the horizon's colour a surface this far off takes.
float fogAt(float distance) {
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return 1.0 - (1.0 - fog) * (1.0 - fog);
}

#if GOURAUD && PATTERN == 0
void main() {
    fragColour = vec4(mix(vShade.rgb, uFogColour, fogAt(length(vToCamera))), vShade.a);
}
#else
vec4 fogged(vec3 colour, float distance) {
    colour = mix(colour, uColour.rgb * 1.2, uEmission);
    return vec4(mix(colour, uFogColour, fogAt(distance)), uColour.a * vColour.a);
}
#endif

#if GOURAUD && PATTERN != 0
void main() {
    vec3 albedo = patterned(uColour.rgb * vColour.rgb, vUp > 0.5);
    fragColour = fogged(albedo * vLight + vHighlight, length(vToCamera));
}
#elif !GOURAUD
void main() {
    vec3 normal = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 albedo = patterned(uColour.rgb * vColour.rgb, abs(normal.y) > 0.5);
    float specular = 0.08;
#if PATTERN == 3
    float shininess = 90.0;
    {
        vec2 uv = vUv * uTextureTiling + uTextureOffset;
        float e = 0.02;
        float h = waterHeight(uv);
        vec2 slope = vec2(waterHeight(uv + vec2(e, 0.0)) - h, waterHeight(uv + vec2(0.0, e)) - h) / e;
        normal = normalize(normal + vec3(slope.x, 0.0, slope.y) * 0.06);
        albedo *= 0.85 + 0.15 * h;
        specular = 0.9;
    }
#endif

    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 view = toCamera / max(distance, 1e-4);
    vec3 sun = uSunDirection;  // uploaded normalised
    vec3 light = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    light += uSunColour * max(dot(normal, sun), 0.0);
    float towardsHighlight = max(dot(normal, normalize(sun + view)), 0.0);
#if PATTERN == 3
    float shine = pow(towardsHighlight, shininess);
#else
    // The 24th power by squaring: a software rasteriser pays dearly for pow's log and exp.
    float shine = towardsHighlight * towardsHighlight * towardsHighlight;
    shine *= shine;
    shine *= shine;
    shine *= shine;
#endif
    vec3 highlight = uSunColour * specular * shine;
#if LIGHTS
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPositionRange[i].xyz - vWorld;
        float d2 = dot(toLight, toLight);
        float r2 = d2 / (uLightPositionRange[i].w * uLightPositionRange[i].w);
        float attenuation = clamp((1.0 - r2) * 4.0, 0.0, 1.0) / (1.0 + 12.0 * r2);
        vec3 l = toLight * inversesqrt(max(d2, 1e-6));
        float facing = max(dot(normal, l), 0.0) * 0.8 + 0.2;
        light += uLightColour[i] * attenuation * facing;
    }
#endif
    fragColour = fogged(albedo * light + highlight, distance);
}
#endif
)";

// The sky is built twice from these: with DISC 0 as a grid over the screen whose corners carry
// the gradient and the sun's glow, so its pixels only blend colours (most of a picture in flight
// is sky, and a software rasteriser pays for every instruction at every pixel); with DISC 1 as
// one triangle adding the sun's disc, drawn only in a scissor box around it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
#if DISC
out vec4 vFar;
#else
const int kColumns = COLUMNS;
const int kRows = ROWS;
out vec3 vColour;
#endif
void main() {
#if DISC
    // One triangle that covers the screen, with no vertex buffer.
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
#else
    // Two triangles a cell, with no vertex buffer: corners (0,0) (1,0) (1,1) (0,0) (1,1) (0,1).
    int cell = gl_VertexID / 6;
    int k = gl_VertexID - cell * 6;
    vec2 corner = vec2(k == 1 || k == 2 || k == 4 ? 1.0 : 0.0, k == 2 || k >= 4 ? 1.0 : 0.0);
    vec2 at = vec2(float(cell - (cell / kColumns) * kColumns), float(cell / kColumns)) + corner;
    vec2 ndc = at / vec2(float(kColumns), float(kRows)) * 2.0 - 1.0;
#endif
    // The point on the far plane behind the corner, in world space before the divide: linear
    // across the screen, so it interpolates exactly and the pixels skip the matrix.
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
#if DISC
    vFar = far;
#else
    vec3 direction = normalize(far.xyz / far.w - uCameraPosition);
    vec3 colour = mix(uHorizon, uZenith, pow(clamp(direction.y, 0.0, 1.0), 0.55));
    // The glow is the 12th power of the cosine towards the sun, by squaring.
    float glow = max(dot(direction, uSunDirection), 0.0);  // uploaded normalised
    glow = glow * glow * glow;
    glow *= glow;
    glow *= glow;
    vColour = colour + uSunColour * glow * 0.18;
#endif
    // At the far plane, drawn last among the opaque, so only what nothing else covers is shaded.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The divide by w waits until here because only the undivided point interpolates linearly. The
// disc is 1.0 at the sun's centre before the 1.5 gain; at 1 - cos = 1/300 it is 0.5, which two
// squarings bring to 0.0625, and it ends at 1 - cos = 1/150, about 6.6 degrees out. A scissor box
// smaller than that would cut its rim. The max has to come before the squarings, which would
// otherwise turn negative values positive and light the rest of the sky. Outside the disc the
// result is opaque black, so this pass must be blended by adding, or it would blot out the
// gradient.
inline constexpr const char* kSkyFragment = R"(#version 330 core
#if DISC
in vec4 vFar;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
#else
in vec3 vColour;
#endif
out vec4 fragColour;
void main() {
#if DISC
    vec3 direction = normalize(vFar.xyz / vFar.w - uCameraPosition);
    // (1 - d/4)^4 for d = 600 (1 - cos): close to the cosine's 600th power, with no logarithm.
    float disc = max(1.0 - 150.0 * (1.0 - dot(direction, uSunDirection)), 0.0);
    disc *= disc;
    disc *= disc;
    fragColour = vec4(uSunColour * disc * 1.5, 1.0);
#else
    fragColour = vec4(vColour, 1.0);
#endif
}
)";

// Spreads the quad along the camera's right and up axes, so every sprite lies parallel to the
// picture whatever way the camera turns. With centre (0, 10, 0), size (4, 2) and axes +x and +y,
// the corner (0.5, 0.5) lands at (2, 11, 0). Both axes must have unit length, or they would scale
// the sprite as well, and aPosition.z is ignored. Attribute locations 0 and 2 are those of
// kLitVertex, so a mesh laid out for that shader fits this one. The world position is handed on
// rather than a distance, since distance isn't linear across a quad and a large sprite would fog
// wrongly.
inline constexpr const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform vec2 uSize;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec3 world = uCentre + uCameraRight * aPosition.x * uSize.x + uCameraUp * aPosition.y * uSize.y;
    vUv = aUv;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// uGlow picks the shape: 1 a light's glow, 2 a soft puff, 3 a hoop, anything else a plain
// rectangle. The round shapes measure r from UV (0.5, 0.5), so r is 1 at the middle of an edge and
// about 1.41 in a corner, with UVs from 0 to 1. A glow at r = 0.5 keeps 0.5 to the power 2.2,
// about 0.22 of its alpha. The hoop discards pixels outside its band, so they touch neither colour
// nor depth. The fog repeats fogAt in kLitFragment and has to change with it, or sprites would
// stand out from the meshes beside them.
inline constexpr const char* kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uTint;
uniform int uGlow;
uniform vec3 uCameraPosition;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / (uFogRange.y - uFogRange.x),
                      0.0, 1.0);
    fog = 1.0 - (1.0 - fog) * (1.0 - fog);
    if (uGlow == 1) {
        float r = length(vUv - 0.5) * 2.0;
        float glow = pow(clamp(1.0 - r, 0.0, 1.0), 2.2);
        // Additive: fog dims the glow rather than tinting it.
        fragColour = vec4(uTint.rgb, uTint.a * glow * (1.0 - fog));
    } else if (uGlow == 2) {
        float r = length(vUv - 0.5) * 2.0;
        float puff = smoothstep(1.0, 0.2, r);
        fragColour = vec4(mix(uTint.rgb, uFogColour, fog), uTint.a * puff);
    } else if (uGlow == 3) {
        float r = length(vUv - 0.5) * 2.0;
        if (r > 1.0 || r < 0.78) {
            discard;
        }
        // A light rim inside and out, so the hoop reads against sky and ground alike.
        float rim = smoothstep(0.84, 0.78, r) + smoothstep(0.94, 1.0, r);
        fragColour = vec4(mix(mix(uTint.rgb, vec3(1.0), rim * 0.6), uFogColour, fog), uTint.a);
    } else {
        fragColour = vec4(mix(uTint.rgb, uFogColour, fog), uTint.a);
    }
}
)";

}  // namespace ws::frontend::shader_sources
