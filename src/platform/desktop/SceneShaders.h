#pragma once
// GLSL of the world renderer, without the #version line: nothing in it is outside what both
// GLSL 3.30 core and GLSL ES 3.00 accept, so gl::buildProgram only puts the context's header first.

namespace engine::shaders {

inline constexpr int kMaxPointLights = 8;
inline constexpr int kMaxBones = 16;  // the skinned vertex shader's palette

// Ambient and sun light and the fog amount are worked out per vertex (the scenery is boxes with
// flat faces, where that is exact; and software GL pays for every pixel); point lights, which
// vary across a face, per pixel, and only when there are any.
inline const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aUvST;
layout(location = 10) in vec4 aRim;
#ifdef SKINNED
// Up to four bones a vertex, from the pose's palette (mesh space, rest pose to posed).
layout(location = 11) in vec4 aBones;
layout(location = 12) in vec4 aWeights;
uniform mat4 uBones[16];
#endif
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFog;
uniform int uUnlit;
out vec3 vWorld;
out vec3 vNrm;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec3 vLight;
out float vFog;
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
#ifdef SKINNED
  mat4 skin = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
              uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
  m = m * skin;
#endif
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNrm = normalize(mat3(m) * aNrm);
  // The emission's alpha carries the material's world tile: uvs from the world position on
  // the face's main plane instead of the mesh's.
  vec2 uv0 = aUv;
  if (aEmission.w > 0.0) {
    vec3 n = abs(vNrm);
    vec2 p = n.y >= max(n.x, n.z) ? w.xz : (n.x >= n.z ? w.zy : w.xy);
    uv0 = p / aEmission.w;
  }
  // Tiling and offset act on uvs whose v runs up; pictures are stored top row first.
  vec2 uv = uv0 * aUvST.xy + aUvST.zw;
  vUv = vec2(uv.x, 1.0 - uv.y);
  vColor = aColor;
  // A rim light lifts the silhouette off a background of the same tone (a ginger cat on sand,
  // a dark one on asphalt); per vertex, as the rounded models it is for are finely cut.
  float edge = 1.0 - max(dot(vNrm, normalize(uCamPos - w.xyz)), 0.0);
  vEmission = aEmission.rgb + aRim.rgb * (edge * edge * edge);
  vLight = uUnlit != 0 ? vec3(1.0) : uAmbient + uLightColor * max(dot(vNrm, -uLightDir), 0.0);
  vFog = uFog.z > 0.5 ? clamp((uFog.y - length(w.xyz - uCamPos)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0) : 1.0;
  gl_Position = uViewProj * w;
}
)";

// Compiled once per number of point lights (POINT_COUNT is defined before this text): a loop of
// fixed length costs software GL nothing when it is empty, unlike a loop over a uniform count.
inline const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNrm;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec3 vLight;
in float vFog;
uniform sampler2D uTex;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform vec3 uFogColor;
uniform int uUnlit;
out vec4 frag;
void main() {
  vec4 base = texture(uTex, vUv) * vColor;
  vec3 light = vLight;
#if POINT_COUNT > 0
  if (uUnlit == 0) {
    vec3 n = normalize(vNrm);
    for (int i = 0; i < POINT_COUNT; ++i) {
      vec3 toLight = uPointPos[i].xyz - vWorld;
      float dist = length(toLight);
      float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
      light += uPointColor[i] * (att * att) * max(dot(n, toLight / max(dist, 1e-4)), 0.0);
    }
  }
#endif
  frag = vec4(mix(uFogColor, base.rgb * light + vEmission, vFog), base.a);
}
)";

// Lines and particles: coloured, unlit, camera-facing quads built on the CPU.
inline const char* const kFlatVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
void main() {
  vWorld = aPos;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline const char* const kFlatFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
uniform vec3 uCamPos;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uRound;
out vec4 frag;
void main() {
  vec4 c = vColor;
  if (uRound != 0) c.a *= 1.0 - smoothstep(0.5, 1.0, length(vUv * 2.0 - 1.0));
  if (uFog.z > 0.5) {
    float f = clamp((uFog.y - length(vWorld - uCamPos)) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  frag = c;
}
)";

// The sky: a full-screen triangle on the far plane, drawn after the opaque meshes so that only
// the pixels they left are shaded; from the fog colour at the horizon to the zenith colour.
inline const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline const char* const kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCamPos;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 frag;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uCamPos);
  float up = clamp(dir.y, 0.0, 1.0);
  frag = vec4(mix(uHorizon, uZenith, sqrt(up)), 1.0);
}
)";

// The full-screen fog pass: the drawn meshes mixed towards the fog colour by view depth.
inline const char* const kPassVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline const char* const kPassFragment = R"(
in vec2 vUv;
uniform sampler2D uColor;
uniform sampler2D uDepth;
uniform vec2 uClip;
uniform vec2 uFog;
uniform vec4 uFogColor;
out vec4 frag;
void main() {
  vec3 c = texture(uColor, vUv).rgb;
  float z = texture(uDepth, vUv).r * 2.0 - 1.0;
  float n = uClip.x, f = uClip.y;
  float depth = 2.0 * n * f / (f + n - z * (f - n));
  float amount = clamp((depth - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0) * uFogColor.a;
  frag = vec4(mix(c, uFogColor.rgb, amount), 1.0);
  // The scene's depth goes on, so lasers and particles drawn after the pass are still hidden
  // behind walls.
  gl_FragDepth = texture(uDepth, vUv).r;
}
)";

}  // namespace engine::shaders
