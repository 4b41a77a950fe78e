#pragma once
// RenderWorld: the renderers and lights that are on now, for the render snapshot.
//
// A MeshRenderer or Light joins in OnEnable and leaves in OnDisable, which the
// engine runs whenever the component stops being enabled on an active object,
// including removal and scene unload. So the snapshot never walks the hierarchy
// and never sees a disabled, inactive or removed one. An engine service.

#include <cstdint>
#include <vector>

namespace wm {

class MeshRenderer;
class Light;

class RenderWorld {
 public:
  /// The renderers that are enabled on active objects, in no particular order.
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  /// The lights that are enabled on active objects, in the order they came on.
  const std::vector<Light*>& lights() const { return lights_; }

  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(Light* l) { lights_.push_back(l); }
  void Remove(Light* l);

 private:
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
};

}  // namespace wm
