/*
 * Visits the references and scene bindings held in a checked file's values, and tells from a type
 * alone whether its values can hold either.
 */
#include "platform/scene/scene_file_data.h"

namespace wm {

namespace {
template <class F>
void WalkValue(FieldValue& v, F& fn) {
  // Arrays and records share this vector form, so one branch descends into both and fn receives
  // only leaves; a binding list is a different alternative and reaches fn whole.
  if (auto* items = std::get_if<std::vector<FieldValue>>(&v.data))
    for (auto& item : *items) WalkValue(item, fn);
  else fn(v);
}

template <class F>
void WalkFile(PreparedFile& file, F&& fn) {
  // Only lateValues are walked; a reference stored among the plain values would never be visited.
  for (auto& o : file.objects)
    for (auto& c : o.components)
      for (auto& v : c.lateValues) WalkValue(v, fn);
}
}  // namespace

void ForEachReference(PreparedFile& file, const std::function<void(RefSpec&, const TypeDesc&)>& fn) {
  WalkFile(file, [&](FieldValue& v) {
    if (auto* r = std::get_if<RefSpec>(&v.data)) fn(*r, *v.desc);
  });
}

void ForEachCall(PreparedFile& file, const std::function<void(CallSpec&)>& fn) {
  WalkFile(file, [&](FieldValue& v) {
    if (auto* calls = std::get_if<std::vector<CallSpec>>(&v.data))
      for (auto& c : *calls) fn(c);
  });
}

bool HoldsReferences(const TypeDesc& desc) {
  switch (desc.kind) {
    case FieldKind::Reference:
    case FieldKind::Event: return true;
    // Decided by element type, so even an empty array of references counts.
    case FieldKind::Array: return HoldsReferences(*desc.element);
    case FieldKind::Record:
      for (auto& f : desc.fields)
        if (HoldsReferences(*f.type)) return true;
      return false;
    default: return false;
  }
}

}  // namespace wm
