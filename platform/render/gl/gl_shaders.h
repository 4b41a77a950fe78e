#pragma once
// The renderer's shaders, GLSL ES 3.00 without the #version line (gl_program.h adds it).

namespace wm::shaders {

// Lit, fogged, shadowed shapes. Per vertex: position, normal, colour; per instance:
// the model matrix's four columns and whether the shape receives shadows.
inline constexpr const char* kSceneVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec3 aColor;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
in float aReceive;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vShadow;
out float vReceive;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // The cofactor matrix turns normals correctly under non-uniform scale.
  mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vNormal = cof * aNormal * sign(dot(m[0], cof[0]));
  vWorld = world.xyz;
  vColor = aColor;
  vLocal = aPosition * vec3(length(m[0]), length(m[1]), length(m[2]));
  vLocalNormal = aNormal;
  vShadow = uShadowViewProj * world;
  vReceive = aReceive;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vShadow;
in float vReceive;
uniform vec4 uBaseColor;
uniform vec3 uEmissive;
uniform int uUnlit;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec4 uPointColor[4];
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;

float Lit() {
  if (uShadows == 0 || vReceive < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float s = 0.0;
  for (int i = -1; i <= 1; i += 2)
    for (int j = -1; j <= 1; j += 2)
      s += texture(uShadowMap, vec3(p.xy + vec2(float(i), float(j)) * 0.5 * uShadowTexel, p.z - 0.0015));
  return s * 0.25;
}

// Box mapping: the texture is laid along the two axes across the face, one repeat per metre.
vec3 TextureColor() {
  vec3 a = abs(vLocalNormal);
  vec2 uv = a.x > a.y && a.x > a.z ? vLocal.zy : (a.y > a.z ? vLocal.xz : vLocal.xy);
  return texture(uTexture, uv + 0.5).rgb;
}

void main() {
  vec3 albedo = uBaseColor.rgb * vColor;
  if (uTextured == 1) albedo *= TextureColor();
  vec3 color = albedo;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0) * Lit();
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPosition[i].xyz - vWorld;
      float dist = max(length(d), 1e-4);
      float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
      light += uPointColor[i].rgb * max(dot(n, d / dist), 0.0) * fall * fall;
    }
    color = albedo * light;
  }
  color += uEmissive;
  if (uFog.y > 0.0) color = mix(color, uFogColor, clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
  fragColor = vec4(color, uBaseColor.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec3 aColor;
in vec4 aModel0;
in vec4 aModel1;
in vec4 aModel2;
in vec4 aModel3;
uniform mat4 uShadowViewProj;
void main() {
  gl_Position = uShadowViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle over the whole screen, from gl_VertexID alone.
inline constexpr const char* kFullscreenVertex = R"(
uniform float uDepth;
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, uDepth, 1.0);
}
)";

// The sky: from the horizon colour up to the top colour along the eye ray.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat3 uEyeBasis;
uniform vec2 uTanHalf;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(uEyeBasis * vec3(vNdc * uTanHalf, 1.0));
  fragColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 0.7, dir.y)), 1.0);
}
)";

// A flat colour over everything (the screen fader's cover).
inline constexpr const char* kCoverFragment = R"(
in vec2 vNdc;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

}  // namespace wm::shaders
