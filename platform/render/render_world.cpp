#include "platform/render/render_world.h"

#include <algorithm>

#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"

namespace wm {

// Renderers keep their slot in the list, so leaving is a swap with the last one.
void RenderWorld::Add(MeshRenderer* r) {
  r->worldSlot_ = static_cast<int32_t>(renderers_.size());
  renderers_.push_back(r);
}

void RenderWorld::Remove(MeshRenderer* r) {
  const int32_t slot = r->worldSlot_;
  if (slot < 0 || slot >= static_cast<int32_t>(renderers_.size()) || renderers_[slot] != r) return;
  renderers_[slot] = renderers_.back();
  renderers_[slot]->worldSlot_ = slot;
  renderers_.pop_back();
  r->worldSlot_ = -1;
}

void RenderWorld::Remove(Light* l) { lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end()); }

}  // namespace wm
