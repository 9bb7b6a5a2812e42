// GLSL ES 3.00 sources of the renderer's programs (valid for GLES 3.0 and WebGL 2).
// Scene colours are lit in linear light and tone-mapped with 1 - exp(-k c); the sky
// and fog use the same mapping so distant geometry melts into the horizon. Notes on
// the code stand between the strings' pieces, so the programs do not carry them.
#pragma once

namespace gl::shaders {

inline const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aEmission; // rgb emission, a > 0.5: unlit
layout(location = 4) in vec3 aSurface;  // metallic, smoothness, grain
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
)"
                                 // A material's values are the same at a triangle's three corners: taken from
                                 // one corner, not interpolated (a software renderer sets up every
                                 // interpolated value of every triangle).
                                 R"(flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec3 vSurface;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    vSurface = aSurface;
    gl_Position = uViewProj * world;
}
)";

// Shared by the mesh and sky programs: environment, fog and tone mapping.
#define DRAGRACE_SCENE_COMMON                                                                                \
    "uniform vec3 uCameraPos;\n"                                                                             \
    "uniform vec3 uSunDir;\n"                                                                                \
    "uniform vec3 uSunColor;\n"                                                                              \
    "uniform vec3 uSkyTop;\n"                                                                                \
    "uniform vec3 uSkyHorizon;\n"                                                                            \
    "uniform vec3 uGroundColor;\n"                                                                           \
    "uniform float uFogDensity;\n"                                                                           \
    "vec3 environment(vec3 d) {\n"                                                                           \
    "    if (d.y < 0.0) return mix(uSkyHorizon, uGroundColor, clamp(-d.y * 6.0, 0.0, 1.0));\n"               \
    "    vec3 sky = mix(uSkyHorizon, uSkyTop, pow(clamp(d.y, 0.0, 1.0), 0.6));\n"                            \
    "    float sun = max(dot(d, uSunDir), 0.0);\n"                                                           \
    "    return sky + uSunColor * (pow(sun, 12.0) * 0.12 + pow(sun, 90.0) * 0.35);\n"                        \
    "}\n"                                                                                                    \
    "vec3 toneMap(vec3 c) { return pow(vec3(1.0) - exp(-c * 1.2), vec3(1.0 / 2.2)); }\n"

inline const char* kMeshFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n" DRAGRACE_SCENE_COMMON R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec3 vSurface;
out vec4 fragColor;
)"
    // A hash of a grid cell in [0, 1), integer-based so it holds far from the origin
    // (32-bit: the program asks for highp integers).
    R"(float cellHash(vec2 p) {
    uvec2 q = uvec2(ivec2(floor(p)) + ivec2(65536));
    uint h = (q.x * 1597334677u) ^ (q.y * 3812015801u);
    h = (h ^ (h >> 15)) * 2246822519u;
    return float(h >> 8) / 16777216.0;
}
float valueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(cellHash(i), cellHash(i + vec2(1.0, 0.0)), f.x),
               mix(cellHash(i + vec2(0.0, 1.0)), cellHash(i + vec2(1.0, 1.0)), f.x), f.y);
}
)"
    // Asphalt-like grain: stones of a couple of centimetres, some lighter, over blotches
    // and wider patches; the fine part fades out where it would shimmer under a pixel.
    R"(float grainShade(vec2 p, float distance) {
    float fine = (valueNoise(p * 60.0) - 0.5) * 0.3 + (valueNoise(p * 23.0) - 0.5) * 0.22;
    float stone = step(0.955, cellHash(p * 60.0 + vec2(17.0, 3.0))) * 0.22;
    float fineFade = clamp(1.0 - distance / 28.0, 0.0, 1.0);
    float blotch = valueNoise(p * 1.7) - 0.5;
    float wide = valueNoise(p * 0.23 + vec2(5.0, 9.0)) - 0.5;
    return 1.0 + (fine + stone) * fineFade + blotch * 0.22 + wide * 0.16;
}
void main() {
    vec3 base = pow(max(vColor.rgb, vec3(0.0)), vec3(2.2));
)"
    // Grain shades the whole surface, its sheen too: the sky's reflection on a road
    // seen low would wash out a change of colour alone.
    R"(    float grain = 1.0;
    if (vSurface.z > 0.0)
        grain = mix(1.0, grainShade(vWorld.xz, length(uCameraPos - vWorld)), clamp(vSurface.z, 0.0, 1.0));
    vec3 emission = pow(max(vEmission.rgb, vec3(0.0)), vec3(2.2));
    vec3 color;
    if (vEmission.a > 0.5) {
        color = base * 0.85 + emission;
    } else {
)"
    // A flat face's corners carry no normal: the face's own comes from the slope
    // of its world position across the screen.
    R"(        vec3 n = dot(vNormal, vNormal) > 1e-8 ? normalize(vNormal) : normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        vec3 v = normalize(uCameraPos - vWorld);
        if (dot(n, v) < 0.0) n = -n; // thin or open meshes are lit from the side we see
        float metal = clamp(vSurface.x, 0.0, 1.0);
        float smoothness = clamp(vSurface.y, 0.0, 1.0);
        float ndl = max(dot(n, uSunDir), 0.0);
        float ndv = max(dot(n, v), 1e-3);
        vec3 h = normalize(uSunDir + v);
        float power = exp2(1.0 + 11.0 * smoothness);
        float highlight = pow(max(dot(n, h), 0.0), power) * (power + 2.0) / 8.0;
        vec3 f0 = mix(vec3(0.04), base, metal);
        vec3 fresnel = f0 + (vec3(1.0) - f0) * pow(1.0 - ndv, 5.0);
        vec3 ambient = mix(uGroundColor * 0.9, uSkyTop * 0.8 + uSkyHorizon * 0.2, 0.5 + 0.5 * n.y);
)"
    // A soft fill from the side away from the sun, so shaded sides keep their shape
    // even under a dark sky (the showrooms).
    R"(        vec3 fillDir = normalize(vec3(-uSunDir.x, 0.45, -uSunDir.z));
        vec3 fill = vec3(0.30, 0.31, 0.34) * max(dot(n, fillDir), 0.0) + vec3(0.05);
        vec3 diffuse = base * (1.0 - metal) * (uSunColor * ndl + ambient + fill);
        vec3 specular = uSunColor * highlight * fresnel * ndl * smoothness;
)"
    // Reflections see the sky plus a broad soft light overhead (a studio softbox
    // indoors, bright cloud outdoors): it gives painted panels their sheen.
    R"(        vec3 r = reflect(-v, n);
        vec3 softbox = vec3(0.9, 0.92, 0.95) * smoothstep(0.55, 0.9, r.y);
        vec3 reflection = (environment(r) + softbox) * fresnel * smoothness * smoothness;
        color = (diffuse + specular + reflection) * grain + emission;
    }
    float fog = 1.0 - exp(-uFogDensity * length(uCameraPos - vWorld));
    color = mix(color, uSkyHorizon, fog);
    fragColor = vec4(toneMap(color), vColor.a);
}
)";

inline const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
out vec2 vNdc;
void main() {
    vNdc = aPosition;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

inline const char* kSkyFragment = "#version 300 es\n"
                                  "precision highp float;\n" DRAGRACE_SCENE_COMMON R"(
uniform mat4 uInverseViewProj;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - uCameraPos);
    vec3 color = environment(d);
    float sun = max(dot(d, uSunDir), 0.0);
    color += uSunColor * pow(sun, 600.0) * 4.0 * step(0.0, d.y); // the disc; its glow is the environment's
    fragColor = vec4(toneMap(color), 1.0);
}
)";

// Blob shadows and smoke: positioned in the world, coloured per vertex.
inline const char* kBillboardVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Clouds: puffs given as directions round the viewer, drawn a fixed way off from the
// camera (they never come nearer) and kept off the far plane.
inline const char* kCloudVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uOrigin;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(uOrigin + aPosition * 500.0, 1.0);
    gl_Position.z = 0.0;
}
)";

inline const char* kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    fragColor = vec4(vColor.rgb, vColor.a * a * a);
}
)";

inline const char* kSmokeFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    float a = clamp(1.0 - r, 0.0, 1.0);
    a = a * a * (3.0 - 2.0 * a);
)"
                                    // Lit from above: the top of a puff is a little brighter than its bottom.
                                    R"(    float light = 0.82 + 0.18 * vUv.y;
    fragColor = vec4(vColor.rgb * light, vColor.a * a);
}
)";

inline const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition; // canvas units
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;    // position from the rect centre, half size
layout(location = 4) in vec2 aParams;   // corner radius, mode (0 flat, 1 picture, 2 text)
uniform vec2 uCanvas;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vParams = aParams;
    gl_Position = vec4(aPosition / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// aParams mode 3, a dashed line's piece: the nearer dash (vUv.x long, then half as long off,
// vUv.y into the pattern at the piece's start), within the piece's own round ends.
inline const char* kUiFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uFont;
uniform sampler2D uPicture;
uniform float uPixelsPerUnit;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec2 vParams;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vParams.y > 2.5) {
        float r = vParams.x, p = vUv.x * 1.5;
        float t = mod(vShape.x + vShape.z - r + vUv.y, p);
        float along = t <= vUv.x ? 0.0 : min(t - vUv.x, p - t);
        vec2 q = abs(vShape.xy) - vShape.zw + vec2(r);
        float dist = max(length(vec2(along, vShape.y)), length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0)) - r;
        c.a *= clamp(0.5 - dist * uPixelsPerUnit, 0.0, 1.0);
    } else if (vParams.y > 1.5) {
        float d = texture(uFont, vUv).r;
        float w = clamp(fwidth(d) * 0.7, 0.004, 0.25);
        c.a *= smoothstep(0.5 - w, 0.5 + w, d);
    } else {
        if (vParams.y > 0.5) c *= texture(uPicture, vUv);
        float r = vParams.x;
        if (r > 0.0) {
            vec2 q = abs(vShape.xy) - vShape.zw + vec2(r);
            float dist = length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
            c.a *= clamp(0.5 - dist * uPixelsPerUnit, 0.0, 1.0);
        }
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}
)";

} // namespace gl::shaders
