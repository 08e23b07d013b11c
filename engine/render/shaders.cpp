/*
 * Holds the GLSL text of the render passes as vertex and fragment pairs, plus the version header
 * they share. The bodies carry no #version line, and the mesh, sky and effect fragments call
 * FogFactor without declaring it, so a full source is Header, then kFog where needed, then the
 * body. Attribute locations and uniform names are a contract with the C++ code that sets them, so
 * change both sides together. Lighting and fog work in world space.
 */
#include "render/shaders.h"

namespace eng::shaders {

// GLSL wants #version ahead of all other code, so this text must lead the source. ES fragment
// shaders have no default float precision, hence the explicit highp.
std::string Header(bool es) {
    if (es) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

// Fog by distance from the camera. uFog: start, end, density, mode
// (0 off, 1 linear, 2 exponential, 3 exponential squared).
const char* const kFog = R"(
uniform vec4 uFog;
uniform vec3 uFogColor;
float FogFactor(float d) {
    if (uFog.w > 2.5) { float e = uFog.z * d; return exp(-e * e); }
    if (uFog.w > 1.5) return exp(-uFog.z * d);
    if (uFog.w > 0.5) return clamp((uFog.y - d) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
    return 1.0;
}
)";

// The cofactor matrix is the inverse transpose times the determinant, without a division: scale
// (2, 1, 1) gives diag(1, 2, 2). A mirrored model has a negative determinant, which would turn
// normals inward, so `handed` flips them back. vNormal is not unit length; the fragment shader
// normalizes it.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iEmission;
layout(location = 10) in vec2 aUv;
layout(location = 11) in vec4 iUvTransform;
layout(location = 12) in vec4 iPattern;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
out vec2 vUv;
out vec4 vPattern;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The cofactor matrix keeps normals perpendicular under non-uniform scale.
    vec3 c0 = iModel0.xyz;
    vec3 c1 = iModel1.xyz;
    vec3 c2 = iModel2.xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float handed = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    vNormal = cofactor * aNormal * handed;
    vWorldPos = world.xyz;
    vColor = iColor * aColor;
    vEmission = iEmission;
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
    vPattern = iPattern;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
in vec2 vUv;
in vec4 vPattern;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec2 uShadow;  // x: 1 with a map, y: world size of one of its texels
layout(location = 0) out vec4 fragColor;

const float kShininess = 40.0;
const float kSpecular = 0.25;

// How much of the pattern colour covers this point: 1 on arrows (chevrons
// pointing towards +v, one per tile) and stripes (the first half of each tile).
float PatternMask(float kind, vec2 uv) {
    if (kind < 0.5) return 0.0;
    if (kind < 1.5) {
        float across = abs(fract(uv.x) - 0.5) * 2.0;
        return step(fract(uv.y + across * 0.4), 0.35);
    }
    return step(fract(uv.y), 0.5);
}

// 1 in the sun, 0 in full shadow: nine filtered taps soften the edge, and
// the map fades out towards the border of its box.
float SunLight(vec3 p, vec3 n) {
    if (uShadow.x < 0.5) return 1.0;
    vec4 c = uShadowMatrix * vec4(p + n * uShadow.y * 1.5, 1.0);
    vec3 s = c.xyz * 0.5 + 0.5;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float texel = 1.0 / float(textureSize(uShadowMap, 0).x);
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(uShadowMap, vec3(s.xy + vec2(float(x), float(y)) * texel * 1.5, s.z));
    vec2 e = abs(s.xy * 2.0 - 1.0);
    return mix(sum / 9.0, 1.0, smoothstep(0.85, 1.0, max(e.x, e.y)));
}

void main() {
    vec3 color = mix(vColor.rgb, vPattern.rgb, PatternMask(vPattern.a, vUv));
    if (vEmission.a < 0.5) {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCameraPos - vWorldPos);
        vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 specular = vec3(0.0);
        vec3 l = -uLightDir;
        float ndl = max(dot(n, l), 0.0);
        vec3 sun = ndl > 0.0 ? uLightColor * SunLight(vWorldPos, n) : vec3(0.0);
        diffuse += sun * ndl;
        if (ndl > 0.0) specular += sun * pow(max(dot(n, normalize(l + v)), 0.0), kShininess);
        for (int i = 0; i < 8; ++i) {
            if (i >= uPointCount) break;
            vec3 d = uPointPos[i].xyz - vWorldPos;
            float dist = length(d);
            float range = max(uPointPos[i].w, 0.0001);
            float fall = clamp(1.0 - (dist * dist) / (range * range), 0.0, 1.0);
            fall *= fall;
            vec3 pl = d / max(dist, 0.0001);
            float pndl = max(dot(n, pl), 0.0);
            diffuse += uPointColor[i] * pndl * fall;
            if (pndl > 0.0)
                specular += uPointColor[i] * fall * pow(max(dot(n, normalize(pl + v)), 0.0), kShininess);
        }
        color = color * diffuse + specular * kSpecular;
    }
    color += vEmission.rgb;
    color = mix(uFogColor, color, FogFactor(distance(uCameraPos, vWorldPos)));
    fragColor = vec4(color, vColor.a);
}
)";

// Reads the model matrix at the same locations as kMeshVertex, so the shadow pass can draw with
// the same mesh VAOs.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uLight;
void main() {
    gl_Position = uLight * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Empty because the shadow framebuffer has no colour attachment; the rasterizer writes depth by
// itself.
const char* const kShadowFragment = R"(
void main() {}
)";

// Needs no vertex buffer: gl_VertexID 0, 1, 2 gives (-1, -1), (3, -1), (-1, 3), one triangle that
// covers the screen. Its depth is mid-range, not the far plane, so depth testing alone cannot keep
// it behind the meshes.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Each pixel is unprojected to the far plane to get its view ray. For the ground, a camera 2 above
// the plane with dir.y = -0.1 meets it at distance 20. uSunDir points towards the sun, the
// opposite of uLightDir in the mesh shader.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec4 uGround;  // rgb, a: height; a negative red turns the endless ground off
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.6)) : mix(uHorizon, uBottom, pow(-dir.y, 0.4));
    if (dir.y < 0.0 && uGround.r >= 0.0 && uCameraPos.y > uGround.a) {
        // Where the view ray meets the ground plane, seen through the fog.
        float d = (uCameraPos.y - uGround.a) / -dir.y;
        float f = uFog.w > 0.5 ? FogFactor(d) : 0.0;
        c = mix(uFogColor, uGround.rgb, f);
    }
    float sun = max(dot(dir, uSunDir), 0.0);
    c += uSunColor * (pow(sun, 800.0) * 1.2 + pow(sun, 10.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

// Positions arrive in world space; there is no model matrix, so the geometry must be placed before
// upload.
const char* const kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    vUv = aUv;
    vColor = aColor;
    vDistance = distance(uCameraPos, aPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Additive effects fade to black in fog, since mixing in the fog colour would add it on top of the
// scene. The blend function must therefore match uAdditive.
const char* const kEffectFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform int uShape;
uniform int uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    float a;
    if (uShape == 0) {
        // A soft disc.
        float r = length(vUv * 2.0 - 1.0);
        a = 1.0 - smoothstep(0.0, 1.0, r);
    } else {
        // A ribbon, soft towards its edges.
        float r = abs(vUv.y * 2.0 - 1.0);
        a = 1.0 - r * r;
    }
    float f = FogFactor(vDistance);
    float alpha = vColor.a * a;
    if (uAdditive == 1)
        fragColor = vec4(vColor.rgb * f, alpha);
    else
        fragColor = vec4(mix(uFogColor, vColor.rgb, f), alpha);
}
)";

// The normal's screen direction is the derivative of clip.xy / clip.w, with the positive divisor
// w² dropped because only the direction counts. The offset is then set in pixels: width 3 on a
// 1200 pixel viewport is 3 * 2 / 1200 = 0.005 in NDC, and multiplying by clip.w cancels the
// perspective divide, so the width holds at any distance.
const char* const kOutlineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec3 aSmoothNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
void main() {
    vec4 clip = uViewProj * (uModel * vec4(aPosition, 1.0));
    vec3 c0 = uModel[0].xyz;
    vec3 c1 = uModel[1].xyz;
    vec3 c2 = uModel[2].xyz;
    vec3 n = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aSmoothNormal;
    if (dot(c0, cross(c1, c2)) < 0.0) n = -n;
    vec4 clipN = uViewProj * vec4(n, 0.0);
    // The screen direction the normal points to, in pixels.
    vec2 dir = (clipN.xy * clip.w - clip.xy * clipN.w) * uViewport;
    float len = length(dir);
    if (len > 1e-6 && uWidth > 0.0) clip.xy += dir / len * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
}
)";

// No fog or lighting here, so an outline keeps its colour at any distance.
const char* const kOutlineFragment = R"(
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Pixel (0, 0) maps to (-1, -1), the lower left corner, so y runs upwards; in an 800 by 600
// viewport (400, 300) is the centre.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white texel shows that colour unchanged.
const char* const kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace eng::shaders
