#pragma once

// GLSL that both desktop OpenGL 3.3 and OpenGL ES 3.0 accept; Program adds the version line. A stage is
// built from parts: the shared colour and fog functions, then its own body. Colours arrive as seen on
// screen (sRGB), are lit in linear space and leave encoded for the screen; after a line
// "#define CHEAP_ENCODE" the encoding takes square roots instead of a power.

namespace platform::gl::shaders {

inline constexpr const char* kColour = R"(
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}
vec3 ToScreen(vec3 c) {
    c = clamp(c, 0.0, 1.0);
#ifdef CHEAP_ENCODE
    // Within a quarter of a level of the curve below, for a rasteriser that shades every sample on the
    // CPU, where a power is dear and a square root is one instruction.
    vec3 r1 = sqrt(c), r2 = sqrt(r1), r3 = sqrt(r2);
    vec3 curve = 0.662002687 * r1 + 0.684122060 * r2 - 0.323583601 * r3 - 0.0225411470 * c;
#else
    vec3 curve = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
#endif
    return mix(c * 12.92, curve, step(0.0031308, c));
}
)";

// Blends by distance from the camera, in linear colour, so it must run before ToScreen. With start
// 10 and end 50, a point 30 away gets half fog. The 0.001 floor avoids dividing by zero when start
// and end are equal; uFog.z at 0 turns fog off.
inline constexpr const char* kFog = R"(
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog; // start, end, on
vec3 Fogged(vec3 c, vec3 world) {
    float d = distance(world, uCameraPosition);
    float f = uFog.z * clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(c, uFogColor, f);
}
)";

// Every mesh is drawn as copies (often one): each copy's placement and colour come with it.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 aTint;     // linear
layout(location = 5) in vec4 aModelX;   // the model matrix's rows
layout(location = 6) in vec4 aModelY;
layout(location = 7) in vec4 aModelZ;
layout(location = 8) in vec3 aNormalX;  // the normal matrix's columns
layout(location = 9) in vec3 aNormalY;
layout(location = 10) in vec3 aNormalZ;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;  // the point in shadow map coordinates (the map's projection keeps w at 1)
flat out vec4 vTint;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelX, p), dot(aModelY, p), dot(aModelZ, p));
    vWorld = world;
    vNormal = mat3(aNormalX, aNormalY, aNormalZ) * aNormal;
    vColor = vec4(ToLinear(aColor.rgb), aColor.a);
    vTint = aTint;
    vShadow = (uShadowMatrix * vec4(world, 1.0)).xyz;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// After the lines "#define SHADOW_TAPS n" (0 for no shadows, 1 for hard ones, 9 for soft ones, 4 where
// that is too dear) and "#define SUN_SEEN n": 0 filters the shadow map here; 1 does so and writes only
// the sun's visibility, once a pixel; 2 reads the visibility the pixel's earlier pass wrote.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
flat in vec4 vTint;          // linear
uniform vec4 uSurface;       // lit, emissive, vertex colours, receives shadows
uniform float uAmbientByNormal;  // sky light from above, ground light from below; else their mean
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;      // linear, times the intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec4 uShadow;        // on, soft, strength, texel (map units)
uniform vec3 uShadowReach;   // world size of a texel, distance where shadows start fading, where they end
uniform sampler2D uSunSeen;  // one value a pixel, in the target's pixels
layout(location = 0) out vec4 fragColor;

float Tap(vec3 p, vec2 offset) {
    return texture(uShadowMap, vec3(p.xy + offset * uShadow.w, p.z));
}

// Each filter is its own program: a rasteriser that shades on the CPU runs the code of every branch.
float Filtered(vec3 p) {
#if SHADOW_TAPS == 9
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) lit += Tap(p, vec2(float(x), float(y)) * 1.25);
    return lit / 9.0;
#elif SHADOW_TAPS == 4
    // About as wide as the nine.
    return 0.25 * (Tap(p, vec2(-1.0, -1.0)) + Tap(p, vec2(1.0, -1.0)) + Tap(p, vec2(-1.0, 1.0)) + Tap(p, vec2(1.0, 1.0)));
#else
    return Tap(p, vec2(0.0));
#endif
}

// 1 in full sun, down to 1 - strength in the shadow of something.
float SunVisibility(vec3 n, float facing) {
#if SHADOW_TAPS == 0
    return 1.0;
#elif SUN_SEEN == 2
    return texelFetch(uSunSeen, ivec2(gl_FragCoord.xy), 0).r;
#else
    if (uSurface.w < 0.5 || facing <= 0.0) return 1.0;
    // Pushed off the surface along its normal, more where the sun grazes it, so that no face
    // shadows itself.
    vec3 p = vShadow + mat3(uShadowMatrix) * (n * uShadowReach.x * (1.0 + 2.0 * (1.0 - facing)));
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = Filtered(p);
    float d = distance(vWorld, uCameraPosition);
    float fade = clamp((d - uShadowReach.y) / max(uShadowReach.z - uShadowReach.y, 0.001), 0.0, 1.0);
    return 1.0 - uShadow.z * (1.0 - lit) * (1.0 - fade);
#endif
}

vec3 SurfaceNormal() {
    vec3 n = vNormal;
    if (dot(n, n) < 1e-8) n = cross(dFdx(vWorld), dFdy(vWorld));  // a mesh without normals: faceted
    n = normalize(n);
    // The side toward the viewer (back faces of double-sided surfaces, the derivative's sign).
    if (dot(n, uCameraPosition - vWorld) < 0.0) n = -n;
    return n;
}

void main() {
    vec4 base = vTint;
    if (uSurface.z > 0.5) base *= vColor;
    vec3 color = base.rgb;
    float sunSeen = 1.0;
    if (uSurface.x > 0.5) {
        vec3 n = SurfaceNormal();
        float facing = max(dot(n, uSunDirection), 0.0);
        sunSeen = SunVisibility(n, facing);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, uAmbientByNormal > 0.5 ? n.y * 0.5 + 0.5 : 0.5);
        color = base.rgb * (ambient + uSunColor * facing * sunSeen);
    }
    if (uSurface.y > 0.5) color += base.rgb;
#if SUN_SEEN == 1
    fragColor = vec4(sunSeen);
#else
    fragColor = vec4(ToScreen(Fogged(color, vWorld)), base.a);
#endif
}
)";

inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 5) in vec4 aModelX;
layout(location = 6) in vec4 aModelY;
layout(location = 7) in vec4 aModelZ;
uniform mat4 uViewProjection;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(aModelX, p), dot(aModelY, p), dot(aModelZ, p), 1.0);
}
)";

// Depth is written without any shader output; the empty stage exists because Program::Build
// compiles and links both stages.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// One triangle over the whole viewport at the far plane; the direction of each pixel picks its colour.
inline constexpr const char* kSkyVertex = R"(
out vec2 vClip;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vClip = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProjection;  // of the camera turned only, not moved
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w);
    // Eased at the horizon on both sides, so that no seam shows there.
    float up = 1.0 - d.y;  // its power 2.5 through a square root, cheaper than pow where the CPU shades
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, 1.0 - up * up * sqrt(max(up, 0.0))) : mix(uHorizon, uGround, smoothstep(0.0, 0.4, -d.y));
    fragColor = vec4(ToScreen(c), 1.0);
}
)";

// Particles, trails and debug lines: positions in world space, colours per vertex.
inline constexpr const char* kBatchVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUV = aUV;
    vColor = vec4(ToLinear(aColor.rgb), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Needs kColour and kFog. The disc radius r is 0 at the quad's centre and 1 at the middle of each
// side: alpha is full up to 0.25, half at 0.625 and zero from 1 on, so the corners stay empty.
inline constexpr const char* kBatchFragment = R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform float uSoftDisc;  // a round puff fading to its edge, for particles
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uSoftDisc > 0.5) {
        float r = length(vUV * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.25, 1.0, r);
    }
    fragColor = vec4(ToScreen(Fogged(c.rgb, vWorld)), c.a);
}
)";

// Screen quads in pixels from the lower left; untextured ones are rounded rectangles whose edge is
// smoothed over one pixel.
inline constexpr const char* kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;   // pixels from the quad's centre
layout(location = 2) in vec3 aShape;   // half width, half height, corner radius
layout(location = 3) in vec2 aUV;
layout(location = 4) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec3 vShape;
out vec2 vUV;
out vec4 vColor;
void main() {
    vLocal = aLocal;
    vShape = aShape;
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Without a texture, d is the signed distance to the rounded outline, negative inside. For half
// size 5 by 3 and radius 1, the point (5, 0) gives q = (1, -2), d = 0 and cover 0.5; x = 4.5 gives
// 1 and x = 5.5 gives 0, which is why the quad needs half a pixel of padding. Colours skip
// ToScreen because they stay in screen encoding throughout.
inline constexpr const char* kScreenFragment = R"(
in vec2 vLocal;
in vec3 vShape;
in vec2 vUV;
in vec4 vColor;
uniform float uTextured;
uniform sampler2D uCoverage;
layout(location = 0) out vec4 fragColor;
void main() {
    float cover;
    if (uTextured > 0.5) {
        cover = texture(uCoverage, vUV).r;
    } else {
        float r = vShape.z;
        vec2 q = abs(vLocal) - (vShape.xy - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        cover = clamp(0.5 - d, 0.0, 1.0);
    }
    fragColor = vec4(vColor.rgb, vColor.a * cover);
}
)";

}  // namespace platform::gl::shaders
