/*
 * Holds the GLSL sources for the shadow, scene, sky and cover programs. The shadow and scene
 * vertex shaders share inputs through a macro and both apply uShadowViewProj to the
 * model-transformed position, so depths stored by the first can be compared with those computed in
 * the second. Sky and cover share a vertex shader that needs three vertices and no attributes: ids
 * 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), a triangle that contains the whole -1..1 square.
 * uDepth places that triangle in depth, and vNdc lets the sky rebuild the eye ray of a pixel.
 */
#pragma once
// The renderer's shaders, GLSL ES 3.00 without the #version line (gl_program.h adds it).

namespace wm::shaders {

// What every shape's vertex shader reads: per vertex and the instance's model matrix.
#define WM_SHAPE_INPUTS                                     \
  "in vec3 aPosition;\nin vec3 aNormal;\nin vec3 aColor;\n" \
  "in vec4 aModel0;\nin vec4 aModel1;\nin vec4 aModel2;\nin vec4 aModel3;\n"

// Lit, fogged, shadowed shapes. Per vertex: position, normal, colour; per instance:
// the model matrix's four columns, the material's base and emissive colours, and
// flags (receives shadows, unlit).
inline constexpr const char* kSceneVertex = WM_SHAPE_INPUTS R"(
in vec4 aBase;
in vec3 aEmissive;
in vec2 aFlags;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec4 vShadow;
flat out vec4 vBase;
flat out vec3 vEmissive;
flat out vec2 vFlags;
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
  vBase = aBase;
  vEmissive = aEmissive;
  vFlags = aFlags;
  gl_Position = uViewProj * world;
}
)";

// Lit() scales only the sun term, so ambient and lamps reach shadowed pixels. It averages four
// depth comparisons half a texel from the point: three lit out of four give 0.75. Points outside
// the map count as lit, and the 0.0015 bias keeps a surface from shadowing itself. A lamp fades
// with the square of the remaining reach: at half its range, 0.5 * 0.5 = 0.25. Back faces flip
// their normal, so two-sided shapes are lit on the side seen. Unlit shapes skip the lighting but
// still get emissive colour and fog; uFog.y at 0 turns fog off.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec4 vShadow;
flat in vec4 vBase;
flat in vec3 vEmissive;
flat in vec2 vFlags;  // receives shadows, unlit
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
  if (uShadows == 0 || vFlags.x < 0.5) return 1.0;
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
  vec3 albedo = vBase.rgb * vColor;
  if (uTextured == 1) albedo *= TextureColor();
  vec3 color = albedo;
  if (vFlags.y < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0) * Lit();
    // Most scenes have no lamps: the branch on a uniform skips the loop for every pixel at once.
    if (uPointCount > 0) {
      for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosition[i].xyz - vWorld;
        float dist = max(length(d), 1e-4);
        float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
        light += uPointColor[i].rgb * max(dot(n, d / dist), 0.0) * fall * fall;
      }
    }
    color = albedo * light;
  }
  color += vEmissive;
  if (uFog.y > 0.0) color = mix(color, uFogColor, clamp((distance(vWorld, uEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0));
  fragColor = vec4(color, vBase.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = WM_SHAPE_INPUTS R"(
uniform mat4 uShadowViewProj;
void main() {
  gl_Position = uShadowViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
}
)";

// An OpenGL ES program must have a fragment shader to link, even when depth is what the pass is
// for. The colour is a constant because nothing depends on it; the depth comes from gl_Position,
// without this shader changing it.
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
  vec3 sky = mix(uHorizon, uTop, smoothstep(0.0, 0.7, dir.y));
  // Half a step of noise per pixel, so the 8-bit gradient shows no bands.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
  fragColor = vec4(sky + noise / 255.0, 1.0);
}
)";

// A flat colour over everything (the screen fader's cover).
inline constexpr const char* kCoverFragment = R"(
in vec2 vNdc;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

#undef WM_SHAPE_INPUTS

}  // namespace wm::shaders
