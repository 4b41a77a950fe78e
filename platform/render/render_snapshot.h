#pragma once
// The render snapshot: what one frame shows, taken after the frame's end.
//
// Pure CPU and no GL, so it is tested headless. From the main camera, the sun,
// the renderers that are on (RenderWorld), the render settings and the screen
// fader it builds:
// - opaque batches: one per geometry and texture (a material's colours travel
//   with each instance, so materials that differ only in colour share a draw),
//   culled by the camera's frustum, each batch's instances front to back and
//   batches ordered by their nearest instance (the depth test then rejects most
//   hidden pixels early);
// - transparent draws: one per instance, back to front, after every opaque one;
// - shadow casters: every caster in reach of the sun's shadow box, seen or not
//   (something off screen can still throw its shadow into view).
// The GL backend draws exactly this and nothing else.

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/geometry.h"
#include "platform/render/matrix4.h"

namespace wm {

class Engine;
class Texture;

/// The colour of a renderer without a material: a neutral grey.
inline constexpr Color kNoMaterialColor{0.62f, 0.62f, 0.62f, 1};

/// One shape to draw: its world matrix, its material's colours and flags.
struct DrawInstance {
  Matrix4 model;
  Color color = kNoMaterialColor;   ///< base colour; alpha below 1 only for transparent materials
  Color emissive = Color::black();  ///< added unlit
  bool unlit = false;
  bool receiveShadows = true;
  float distance = 0;  ///< from the eye to its bounding sphere's centre, metres
};

/// Instances of one geometry with one texture, drawn together.
struct DrawBatch {
  GeometryId geometry = kNoGeometry;
  const Texture* texture = nullptr;  ///< null: untextured
  uint32_t first = 0;                ///< index into RenderSnapshot::instances
  uint32_t count = 0;
};

/// The sun: the first enabled directional light.
struct SunLight {
  bool present = false;
  Vector3 direction{0, -1, 0};   ///< the way the light travels (unit)
  Color color = Color::white();  ///< colour times intensity
  Color ambient{0.35f, 0.38f, 0.45f, 1};
  bool shadows = false;
  Matrix4 shadowViewProj;  ///< world to the shadow map's clip space
};

/// A point light (the first few that are on).
struct PointLight {
  Vector3 position;
  Color color = Color::white();  ///< colour times intensity
  float range = 10;
};

struct RenderSnapshot {
  static constexpr int kMaxPointLights = 4;

  bool hasCamera = false;  ///< false: only the sky and the cover are drawn
  int width = 0, height = 0;
  Vector3 eye;
  Matrix4 view, projection, viewProj;

  Color skyTop, skyHorizon;
  Color fogColor;
  float fogStart = 0, fogEnd = 0;  ///< fogEnd 0: no fog

  SunLight sun;
  std::vector<PointLight> pointLights;

  std::vector<DrawInstance> instances;
  std::vector<DrawBatch> opaque;       ///< front to back
  std::vector<DrawBatch> transparent;  ///< back to front, one instance each
  std::vector<DrawBatch> shadowCasters;

  float cover = 0;  ///< the screen fader's cover, 0..1, drawn over everything
  Color coverColor = Color::black();

  uint32_t culled = 0;  ///< renderers outside the frustum
  size_t drawCalls() const { return opaque.size() + transparent.size(); }
};

/// The sky, fog and ambient colours used when a scene sets none.
struct RenderDefaults {
  Color skyTop{0.30f, 0.50f, 0.82f, 1};
  Color fogColor{0.70f, 0.83f, 0.95f, 1};
  float fogStart = 60, fogEnd = 250;
};

/// Builds the snapshot of `engine` for a picture of width x height pixels into `out`
/// (reusing its storage). Geometry is resolved through the engine's GeometryLibrary.
void BuildRenderSnapshot(Engine& engine, int width, int height, RenderSnapshot& out);

}  // namespace wm
