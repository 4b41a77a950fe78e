/*
 * Flattens the scene into one instance array and three batch lists that index into it, so drawing
 * needs no walk over scene objects. Sky, fog and cover are settled first, then the camera, then
 * the lights, because culling needs the view frustum and the sun's shadow box. Renderers are then
 * gathered into opaque, transparent and caster items, sorted by the needs of their pass, and
 * appended to the shared array in that order. A batch refers to its instances by first index and
 * count, so the array must not be reordered afterwards.
 */
#include "platform/render/render_snapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/packages/screen_fader.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/scene/assets.h"

namespace wm {

namespace {

// Metres of the view that the sun's shadow map covers, from the eye forward.
constexpr float kShadowDistance = 70;
// Casters this far behind the shadow box toward the sun still throw shadows into it.
constexpr float kShadowCasterReach = 60;
constexpr int kShadowMapSize = 2048;

// For a normalised plane, a*x + b*y + c*z + d is the signed distance of a point, positive on the
// inner side.
struct Plane {
  float a, b, c, d;
};

// The six clip planes of a view-projection matrix, normalised, pointing inward.
void FrustumPlanes(const Matrix4& m, Plane out[6]) {
  for (int i = 0; i < 3; ++i)
    for (int sign = -1; sign <= 1; sign += 2) {
      // Clip space keeps -w <= x <= w, so row 3 plus row i gives the lower bound and row 3 minus
      // row i the upper one.
      Plane p{m.at(3, 0) + sign * m.at(i, 0), m.at(3, 1) + sign * m.at(i, 1), m.at(3, 2) + sign * m.at(i, 2),
              m.at(3, 3) + sign * m.at(i, 3)};
      // Without this division d would not be in metres and could not be compared with a sphere's
      // radius.
      const float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
      out[i * 2 + (sign + 1) / 2] = {p.a / len, p.b / len, p.c / len, p.d / len};
    }
}

// Rejects a sphere only when it lies wholly behind one plane. Near a corner of the volume a sphere
// outside may still pass, which costs a draw but never loses a visible shape.
bool SphereInside(const Plane planes[6], Vector3 c, float r) {
  for (int i = 0; i < 6; ++i)
    if (planes[i].a * c.x + planes[i].b * c.y + planes[i].c * c.z + planes[i].d < -r) return false;
  return true;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A drawable gathered this frame, before sorting into batches.
struct Item {
  GeometryId geometry;
  const Texture* texture;
  uint32_t order;  // the renderer's place in the gather, to break ties the same way every run
  DrawInstance instance;
};

// Needs items sorted so that equal keys are neighbours, since it only joins runs. With 10
// instances already stored, A, A, B becomes A with first 10 and count 2, then B with first 12 and
// count 1.
void Batch(std::vector<Item>& items, bool byTexture, std::vector<DrawInstance>& instances,
           std::vector<DrawBatch>& out) {
  for (size_t i = 0; i < items.size();) {
    DrawBatch b{items[i].geometry, byTexture ? items[i].texture : nullptr, static_cast<uint32_t>(instances.size()), 0};
    while (i < items.size() && items[i].geometry == b.geometry && (!byTexture || items[i].texture == b.texture)) {
      instances.push_back(items[i].instance);
      ++b.count, ++i;
    }
    out.push_back(b);
  }
}

// An orthographic box along the sun around the part of the view that gets shadows.
Matrix4 ShadowViewProj(Vector3 eye, Vector3 forward, Vector3 sunDirection) {
  // With radius 35 the centre lies 35 m ahead of the eye, so the box reaches from the eye to 70 m
  // along the view.
  const float radius = kShadowDistance * 0.5f;
  Vector3 center = eye + forward * radius;
  // An up vector parallel to the sun's direction would leave the turn undefined, so a nearly
  // vertical sun uses forward instead.
  const Quaternion turn =
      Quaternion::LookRotation(sunDirection, std::fabs(sunDirection.y) > 0.99f ? Vector3::forward() : Vector3::up());
  // Snap the box to whole shadow-map texels, so shadow edges do not crawl as the camera moves.
  const Quaternion inv = Quaternion::Inverse(turn);
  Vector3 local = inv * center;
  const float texel = 2 * radius / kShadowMapSize;
  local = {std::floor(local.x / texel) * texel, std::floor(local.y / texel) * texel, local.z};
  center = turn * local;
  const Matrix4 view = Matrix4::View(center, turn);
  // Depth runs from -95 to 35 m around the centre, 130 m in all, so the scene shader's bias of
  // 0.0015 amounts to about 0.2 m.
  return Matrix4::Ortho(-radius, radius, -radius, radius, -radius - kShadowCasterReach, radius) * view;
}

}  // namespace

void BuildRenderSnapshot(Engine& engine, int width, int height, RenderSnapshot& out) {
  // The scratch lists keep their capacity between calls, one set per thread, so they must be
  // cleared before use.
  static thread_local std::vector<Item> opaque, transparentItems, casters;
  opaque.clear(), transparentItems.clear(), casters.clear();
  out.instances.clear(), out.opaque.clear(), out.transparent.clear(), out.shadowCasters.clear();
  out.pointLights.clear();
  out.width = width, out.height = height;
  out.culled = 0;
  out.sun = {};

  const RenderDefaults defaults;
  Camera* camera = Camera::main();
  out.hasCamera = camera != nullptr;
  const Color horizon = camera ? camera->clearColor : Camera{}.clearColor;
  if (const RenderSettings* s = engine.FindObjectOfType<RenderSettings>()) {
    out.skyTop = s->skyTopColor, out.skyHorizon = s->skyHorizonColor;
    out.fogColor = s->fogColor, out.fogStart = s->fogStart, out.fogEnd = s->fogEnd;
  } else {
    out.skyTop = defaults.skyTop, out.skyHorizon = horizon;
    out.fogColor = horizon, out.fogStart = defaults.fogStart, out.fogEnd = defaults.fogEnd;
  }

  if (ScreenFader* fader = engine.FindObjectOfType<ScreenFader>()) {
    out.cover = Clamp01(fader->coverFraction());
    // Another kind of fader leaves coverColor as the caller's snapshot had it.
    if (auto* colored = dynamic_cast<ColorScreenFader*>(fader)) out.coverColor = colored->color;
  } else {
    out.cover = 0;
  }
  // Without a camera the lists stay empty and the eye and matrices keep their former values, so
  // check hasCamera before using them.
  if (!camera) return;

  const Transform& eyeTransform = camera->transform();
  out.eye = eyeTransform.position();
  const Quaternion eyeTurn = eyeTransform.rotation();
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  out.view = Matrix4::View(out.eye, eyeTurn);
  out.projection = Matrix4::Perspective(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane);
  out.viewProj = out.projection * out.view;
  Plane frustum[6];
  FrustumPlanes(out.viewProj, frustum);

  RenderWorld& world = engine.Service<RenderWorld>();
  for (const Light* light : world.lights()) {
    if (light->type == LightType::Directional) {
      // The first directional light in the list wins; later ones add neither light nor ambient.
      if (out.sun.present) continue;
      out.sun.present = true;
      out.sun.direction = light->transform().forward().normalized();
      out.sun.color = Scaled(light->color, light->intensity);
      out.sun.ambient = light->ambientColor;
      out.sun.shadows = light->shadows;
    } else if (static_cast<int>(out.pointLights.size()) < RenderSnapshot::kMaxPointLights) {
      // Lamps past the limit are dropped in list order, not by distance or brightness.
      out.pointLights.push_back({light->transform().position(), Scaled(light->color, light->intensity), light->range});
    }
  }
  Plane shadowBox[6];
  // shadowBox is filled only here; the caster test below checks the same flag before reading it.
  if (out.sun.shadows) {
    out.sun.shadowViewProj = ShadowViewProj(out.eye, eyeTurn * Vector3::forward(), out.sun.direction);
    FrustumPlanes(out.sun.shadowViewProj, shadowBox);
  }

  GeometryLibrary& library = engine.Service<GeometryLibrary>();
  uint32_t order = 0;
  for (const MeshRenderer* r : world.renderers()) {
    const GeometryId id = library.Resolve(engine, *r);
    if (id == kNoGeometry) continue;
    const Geometry& g = library.Get(id);
    const Transform& t = r->transform();
    const Vector3 scale = t.lossyScale();
    const Material* m = r->material.Get();
    const bool transparent = m && m->transparent;
    Item item{id, m ? m->mainTexture.Get() : nullptr, order++, {}};
    item.instance.model = Matrix4::TRS(t.position(), t.rotation(), scale);
    if (m) {
      item.instance.color = {m->baseColor.r, m->baseColor.g, m->baseColor.b, transparent ? m->baseColor.a : 1.0f};
      item.instance.emissive = m->emissive;
      item.instance.unlit = m->unlit;
    }
    item.instance.receiveShadows = r->receiveShadows;
    const Vector3 center = item.instance.model.MultiplyPoint3x4(g.center);
    // The largest axis scale keeps the sphere around the shape, and fabs handles mirrored objects:
    // scale (1, -3, 2) with radius 0.5 gives 1.5.
    const float radius = g.radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Tested before the view frustum, because a shape off screen can still throw a shadow into the
    // picture.
    if (out.sun.shadows && r->castShadows && SphereInside(shadowBox, center, radius)) casters.push_back(item);
    if (!SphereInside(frustum, center, radius)) {
      ++out.culled;
      continue;
    }
    item.instance.distance = Vector3::Distance(center, out.eye);
    (transparent ? transparentItems : opaque).push_back(item);
  }

  // Opaque: grouped by geometry and texture, each group near to far, groups by their nearest.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (a.geometry != b.geometry) return a.geometry < b.geometry;
    // std::less gives a total order even for unrelated pointers, which plain < does not promise.
    if (a.texture != b.texture) return std::less<const Texture*>()(a.texture, b.texture);
    if (a.instance.distance != b.instance.distance) return a.instance.distance < b.instance.distance;
    return a.order < b.order;
  });
  Batch(opaque, true, out.instances, out.opaque);
  // Only the batch records move. Each batch's first instance is its nearest after the sort above,
  // so groups starting at 12 m and 4 m are drawn 4 m first.
  std::stable_sort(out.opaque.begin(), out.opaque.end(), [&](const DrawBatch& a, const DrawBatch& b) {
    return out.instances[a.first].distance < out.instances[b.first].distance;
  });

  // Transparent: one draw each, far to near, so what is behind is blended first.
  std::sort(transparentItems.begin(), transparentItems.end(), [](const Item& a, const Item& b) {
    if (a.instance.distance != b.instance.distance) return a.instance.distance > b.instance.distance;
    return a.order < b.order;
  });
  // Neighbours with equal geometry and texture are not joined; every item gets a batch with count
  // 1.
  for (const Item& it : transparentItems) {
    out.transparent.push_back({it.geometry, it.texture, static_cast<uint32_t>(out.instances.size()), 1});
    out.instances.push_back(it.instance);
  }

  // Shadow casters: only the shape matters, so one batch per geometry.
  std::sort(casters.begin(), casters.end(), [](const Item& a, const Item& b) {
    return a.geometry != b.geometry ? a.geometry < b.geometry : a.order < b.order;
  });
  // Casters get their own copies in the array, so a visible shape that casts a shadow appears
  // there twice.
  Batch(casters, false, out.instances, out.shadowCasters);
}

}  // namespace wm
