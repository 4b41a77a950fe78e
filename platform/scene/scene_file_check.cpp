/*
 * Checks the JSON of a scene or template and turns it into a PreparedFile whose references are
 * resolved to object and component indexes. Checker works in two passes: Run walks the document,
 * storing objects and values and noting each object's path, then ResolveAll looks up references
 * and calls, so a reference may name an object that comes later in the file. Problems are
 * collected and checking goes on where it can, but a single failure makes the result null. Where
 * tracks the position during the first pass; the second finds it again from the stored source
 * index.
 */
#include "platform/scene/scene_file_check.h"

#include "platform/scene/scene_file_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace wm {

namespace {

using Json = JsonView;

constexpr std::string_view kAssetPrefix = "asset:";
constexpr std::string_view kTemplatePrefix = "template:";

// A JSON pointer kept on the stack while walking the document; written out only for errors.
struct Where {
  // Null at the document root. Otherwise it points at the enclosing step, which must stay alive
  // while this one is in use, so these are built as locals or temporaries down the call stack.
  const Where* up = nullptr;
  // A view, so the string behind it must outlive the Where.
  std::string_view key;
  size_t index = 0;
  bool isIndex = false;

  Where Key(std::string_view k) const { return Where{this, k, 0, false}; }
  Where Index(size_t i) const { return Where{this, {}, i, true}; }
  std::string Render() const {
    std::string s;
    RenderInto(s);
    return s;
  }
  void RenderInto(std::string& s) const {
    if (!up) return;
    // Going up first writes the segments from the root down: the steps objects, 0, name give
    // "/objects/0/name".
    up->RenderInto(s);
    s += '/';
    if (isIndex) {
      s += std::to_string(index);
      return;
    }
    // A key may itself contain the separator, so "a/b" is written as "a~1b". PointerSegments
    // undoes this.
    for (char c : key) {
      if (c == '~') s += "~0";
      else if (c == '/') s += "~1";
      else s += c;
    }
  }
};

const char* KindOf(Json j) { return j.kind(); }

// The case numbers are positions in the Arg variant and must follow its order. Index 5 reads as
// null because a binding's object argument starts out as a JSON null; a path is still a string
// when it is reported.
const char* KindOf(const Arg& a) {
  switch (a.index()) {
    case 1: return "integer";
    case 2: return "number";
    case 3: return "bool";
    case 4: return "string";
    case 5: return "null";
    default: return "nothing";
  }
}

const char* ArgKindName(ArgKind k) {
  switch (k) {
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object path";
    default: return "no";
  }
}

// An integer JSON value within lo..hi.
bool IntIn(Json j, int64_t lo, int64_t hi, int64_t& out) {
  // Compared as uint64_t before the cast, so a number too large for int64_t is refused rather than
  // turning negative. This needs hi to be zero or more, as it is for the ranges used here. The
  // value of out means something only when the result is true.
  if (j.is_number_unsigned()) {
    uint64_t u = j.uint64();
    if (u > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int64_t>(u);
    return out >= lo;
  }
  if (!j.is_number_integer()) return false;
  out = j.int64();
  return out >= lo && out <= hi;
}

// A relative path that stays inside the folder it is read from: no root, no "..".
bool IsContentRelative(std::string_view path) {
  // Any colon is refused, which covers drive prefixes such as "C:". Backslashes count as
  // separators on every platform.
  if (path.starts_with('/') || path.starts_with('\\') || path.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  // The test uses <= so that an end at the last character moves start to size + 1 and ends the
  // loop. "a/../b" is refused at its second segment, while "a..b" passes because whole segments
  // are compared.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The type or one of its reflected bases has that name ("Component" and "Behaviour" match as C++ does).
bool IsA(const TypeInfoBase& type, std::string_view name) {
  // These two names are answered without the base chain: the first fits every component, the
  // second follows the flag.
  if (name == "Component") return true;
  if (name == "Behaviour") return type.isBehaviour;
  for (const TypeInfoBase* t = &type; t; t = t->base)
    if (t->name == name) return true;
  return false;
}

// WM_ENUM is written at global scope, so its names come qualified ("wm::TriggerType").
std::string EnumName(const TypeDesc& d) {
  std::string_view n = d.name;
  if (n.starts_with("wm::")) n.remove_prefix(4);
  return std::string(n);
}

std::string Wanted(const TypeDesc& d) {
  switch (d.refTarget) {
    case RefTarget::GameObject: return "a GameObject";
    case RefTarget::Transform: return "a Transform";
    case RefTarget::Component: return "a " + d.name;
    default: return d.name == "Template" ? "a template (\"template:Name\")" : "a " + d.name + " asset (\"asset:name\")";
  }
}

// Edit distance, for "did you mean" on a misspelt name.
size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the usual table is enough: after round i, row[j] is the distance between the first
  // i characters of a and the first j of b. Round 0 is j insertions. "tab" against "tag" ends at
  // 1, for one replaced letter.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous round's value for j - 1, which row[j - 1] no longer holds once it has
    // been overwritten.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// " (did you mean 'x'?)" for the closest candidate within a third of the name's length, else "".
std::string DidYouMean(std::string_view name, const std::vector<std::string_view>& candidates) {
  std::string_view best;
  // Starts one above the allowed distance, so the strict comparison below lets the limit itself
  // through. A 7-letter name gives 7 / 3 = 2, so distances up to 2 are accepted; short names still
  // get 1. On a tie the earlier candidate stays.
  size_t bestDistance = std::max<size_t>(1, name.size() / 3) + 1;
  for (std::string_view c : candidates) {
    size_t d = EditDistance(name, c);
    if (d < bestDistance) best = c, bestDistance = d;
  }
  return best.empty() ? "" : " (did you mean '" + std::string(best) + "'?)";
}

// The JSON pointer's segments, unescaped ("~1" is '/', "~0" is '~').
std::vector<std::string> PointerSegments(std::string_view pointer) {
  std::vector<std::string> out;
  size_t i = 0;
  // An empty pointer gives no segments. "/a~1b/0" gives "a/b" and "0".
  while (i < pointer.size() && pointer[i] == '/') {
    std::string seg;
    for (++i; i < pointer.size() && pointer[i] != '/'; ++i) {
      if (pointer[i] == '~' && i + 1 < pointer.size()) seg += pointer[++i] == '1' ? '/' : '~';
      else seg += pointer[i];
    }
    out.push_back(std::move(seg));
  }
  return out;
}

class Checker {
 public:
  // Keeps references to the file name, context and error list, so these must outlive the Checker.
  // The counters and path table are not reset, which makes a Checker good for one Run.
  Checker(const std::string& file, FileRole role, const CheckContext& context, std::vector<std::string>& errors)
      : file_(file), role_(role), context_(context), errors_(errors) {}

  std::shared_ptr<PreparedFile> Run(std::string_view text) {
    JsonDoc parsed;
    // Points at a local of this call, so doc_ and root_ must not be used once Run has returned.
    doc_ = &parsed;
    std::string syntax;
    if (!parsed.Parse(text, syntax)) {
      Fail("", "invalid JSON: " + syntax);
      return nullptr;
    }
    Json doc = parsed.root();
    root_ = doc;
    Where root;
    if (!doc.is_object()) {
      Expect(root, "an object with \"objects\"", doc);
      return nullptr;
    }
    out_ = std::make_shared<PreparedFile>();
    out_->file = file_;
    // Stays invalid when the file has no "objects" key. A scene may leave it out; a template then
    // fails the count of roots below.
    Json objects;
    size_t roots = 0;
    for (size_t m = 0; m < doc.size(); ++m) {
      const std::string k(doc.key(m));
      if (k == "assets") {
        CheckAssets(doc.value(m), root.Key("assets"));
      } else if (k == "objects") {
        objects = doc.value(m);
        Where w = root.Key("objects");
        if (!objects.is_array()) {
          Expect(w, "an array of objects", objects);
        } else {
          roots = objects.size();
          // Root objects have parent -1 and start at depth 1.
          for (size_t i = 0; i < objects.size(); ++i) CheckObject(objects[i], w.Index(i), -1, "", 1);
        }
      } else {
        Fail(root.Key(k), "unknown key '" + k + "' (a file has \"assets\" and \"objects\")");
      }
    }
    if (role_ == FileRole::Template && roots != 1)
      Fail(objects.valid() ? root.Key("objects") : root,
           "a template holds exactly one root object, found " + std::to_string(roots));
    // Runs even after failures in the first pass, so that one check also reports the broken
    // references.
    ResolveAll();
    if (failures_ > 0) return nullptr;
    return std::move(out_);
  }

 private:
  void Fail(const std::string& pointer, const std::string& reason) {
    // A layer of 40 on the root object Door in a.json reads "a.json:/objects/0/layer: Door: layer
    // must be 0..31". Context returns nothing while the document has not been parsed.
    errors_.push_back(file_ + ":" + (pointer.empty() ? " " : pointer + ": ") + Context(pointer) + reason);
    ++failures_;
  }

  // What a pointer inside the object tree names, for a designer who thinks in objects:
  // "Level3/School/Door: " and, inside a component, "MainDoor.field: ".
  std::string Context(const std::string& pointer) const {
    if (!root_.valid() || !root_.is_object()) return {};
    std::vector<std::string> seg = PointerSegments(pointer);
    if (seg.size() < 2 || seg[0] != "objects") return {};
    // The index comes from pointer text, so it is checked for digits, and the limit of 9
    // characters keeps stoul within range. Anything else gives an invalid node, which ends the
    // walk.
    auto element = [](Json list, const std::string& index) -> Json {
      if (!list.valid() || !list.is_array() || index.empty() || index.size() > 9 ||
          index.find_first_not_of("0123456789") != std::string::npos)
        return {};
      size_t i = std::stoul(index);
      return i < list.size() ? list[i] : Json{};
    };
    std::vector<std::string> names;
    Json object = element(root_.find("objects"), seg[1]);
    size_t at = 2;
    // Each round adds one object's name, then follows a "children" and index pair, moving two
    // segments on. The walk reads the JSON rather than the prepared objects, so it also works for
    // objects that failed their checks.
    while (object.valid() && object.is_object()) {
      Json name = object.find("name");
      names.push_back(name.valid() && name.is_string() ? std::string(name.str()) : "(unnamed)");
      if (at + 1 >= seg.size() || seg[at] != "children") break;
      object = element(object.find("children"), seg[at + 1]);
      at += 2;
    }
    if (names.empty()) return {};
    // Long paths keep four names at each end. Of 10 names the two in the middle are replaced by
    // one ellipsis, leaving nine entries.
    if (names.size() > 8) names.erase(names.begin() + 4, names.end() - 4), names.insert(names.begin() + 4, "…");
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : "/") + n;
    out += ": ";
    if (!object.valid() || !object.is_object()) return out;
    if (at + 1 < seg.size() && seg[at] == "components") {
      Json component = element(object.find("components"), seg[at + 1]);
      Json type = component.valid() && component.is_object() ? component.find("type") : Json{};
      // For "/objects/0/components/1/speed" this adds "Mover.speed: " when component 1 is a Mover.
      // An error on the type itself gets no such prefix.
      if (type.valid() && type.is_string() && at + 2 < seg.size() && seg[at + 2] != "type")
        out += std::string(type.str()) + "." + seg[at + 2] + ": ";
    }
    return out;
  }
  void Fail(const Where& w, const std::string& reason) { Fail(w.Render(), reason); }
  // The result is false in every case, so a caller can report and fail in one return statement.
  bool Expect(const Where& w, const std::string& what, Json j) {
    Fail(w, "expected " + what + ", got " + KindOf(j));
    return false;
  }

  // ------------------------------------------------------------- assets
  void CheckAssets(Json j, const Where& w) {
    if (!j.is_array()) {
      Expect(w, "an array of assets", j);
      return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
      Json a = j[i];
      Where aw = w.Index(i);
      if (!a.is_object()) {
        Expect(aw, "an asset object", a);
        continue;
      }
      AssetDecl d;
      // Read ahead of the other keys because it decides which of them are allowed, wherever it
      // stands in the file.
      Json type = a.find("type");
      if (!type.valid() || !type.is_string()) {
        Fail(aw, "asset has no \"type\" string");
        continue;
      }
      d.kind = std::string(type.str());
      if (d.kind != "AudioClip" && d.kind != "Sprite" && d.kind != "Texture" && d.kind != "Material" &&
          d.kind != "Mesh") {
        Fail(aw.Key("type"), "unknown asset type '" + d.kind + "' (AudioClip, Sprite, Texture, Material, Mesh)");
        continue;
      }
      const bool material = d.kind == "Material";
      bool named = false;
      for (size_t m = 0; m < a.size(); ++m) {
        const std::string k(a.key(m));
        Json val = a.value(m);
        Where at = aw.Key(k);
        if (k == "type") continue;
        if (k == "name") {
          named = true;
          if (val.is_string()) d.name = std::string(val.str());
          else Expect(at, "string", val);
        } else if (k == "length" && d.kind == "AudioClip") {
          if (!val.is_number() || val.number() < 0) Expect(at, "a length in seconds, 0 or more", val);
          else d.length = static_cast<float>(val.number());
        } else if (k == "mainTexture" && material) {
          // The text is kept with its node index, and ResolveAll looks the texture up once the
          // whole asset list is known. A null leaves the reference unset.
          if (val.is_string()) d.mainTexture.text = std::string(val.str()), d.mainTexture.source = val.index();
          else if (!val.is_null()) Expect(at, "a texture (\"asset:name\") or null", val);
        } else if ((k == "baseColor" || k == "emissive") && material) {
          FieldValue v;
          // Going through the Color field check gives materials the same rule as components: four
          // numbers, each 0..1.
          if (CheckValue(val, DescOf<Color>(), at, v))
            (k == "baseColor" ? d.baseColor : d.emissive) = std::get<Color>(v.data);
        } else if ((k == "unlit" || k == "transparent") && material) {
          if (!val.is_boolean()) Expect(at, "bool", val);
          else (k == "unlit" ? d.unlit : d.transparent) = val.boolean();
        } else if (k == "file" && (d.kind == "Texture" || d.kind == "Mesh")) {
          if (!val.is_string() || val.str().empty()) Expect(at, "a path relative to the content folder", val);
          else if (!IsContentRelative(val.str()))
            Fail(at, "'" + std::string(val.str()) + "' is not a path inside the content folder");
          else d.file = std::string(val.str()), d.fileSource = val.index();
        } else {
          Fail(at, "unknown key '" + k + "' on asset of type '" + d.kind + "'");
        }
      }
      if (!named) Fail(aw, "asset has no \"name\"");
      // Looks for the key rather than at d.file, so a bad path that was already reported does not
      // also count as missing. A texture may do without a file.
      if (d.kind == "Mesh" && !a.find("file").valid()) Fail(aw, "Mesh asset has no \"file\"");
      // Added even when one of its keys failed, so references to this asset do not cause further
      // errors.
      out_->assets.push_back(std::move(d));
    }
  }

  // ------------------------------------------------------------ objects
  void CheckObject(Json j, const Where& w, int32_t parent, const std::string& parentPath, size_t depth) {
    if (!j.is_object()) {
      Expect(w, "an object", j);
      return;
    }
    if (depth > kObjectDepthLimit) {
      Fail(w, "objects nest deeper than " + std::to_string(kObjectDepthLimit) + " levels");
      return;
    }
    // The object is reached by index from here on, because checking the children appends to the
    // same list. A parent gets its index before its children, so it comes ahead of them in the
    // list.
    const int32_t index = static_cast<int32_t>(out_->objects.size());
    out_->objects.emplace_back().parent = parent;
    // Set aside until the other keys have been read, since the children's paths need this object's
    // name, which may come later in the file.
    Json components;
    Json children;
    bool named = false;
    for (size_t m = 0; m < j.size(); ++m) {
      const std::string k(j.key(m));
      Json v = j.value(m);
      Where at = w.Key(k);
      PreparedObject& o = out_->objects[index];
      int64_t n = 0;
      if (k == "name") {
        named = true;
        if (v.is_string()) o.name = v.str();
        else Expect(at, "string", v);
      } else if (k == "tag") {
        if (v.is_string()) o.tag = v.str();
        else Expect(at, "string", v);
      } else if (k == "layer") {
        // Two tests for two messages: a string is reported as the wrong type, while 40 is reported
        // as out of range.
        if (!v.is_number_integer()) Expect(at, "integer", v);
        else if (!IntIn(v, 0, 31, n)) Fail(at, "layer must be 0..31");
        else o.layer = static_cast<int32_t>(n);
      } else if (k == "active") {
        if (v.is_boolean()) o.active = v.boolean();
        else Expect(at, "bool", v);
      } else if (k == "transform") {
        CheckTransform(v, at, o);
      } else if (k == "components") {
        components = v;
      } else if (k == "children") {
        children = v;
      } else {
        Fail(at, "unknown key '" + k + "' on object");
      }
    }
    if (!named) Fail(w, "object has no \"name\"");
    const std::string& name = out_->objects[index].name;
    std::string path = parent < 0 ? name : parentPath + "/" + name;

    if (components.valid()) {
      Where cw = w.Key("components");
      if (!components.is_array()) {
        Expect(cw, "an array of components", components);
      } else {
        auto& list = out_->objects[index].components;
        // Sized up front, so each component keeps its position in the file even when an earlier
        // one fails. A failed one keeps no type, which FindComponent reads as unknown.
        list.resize(components.size());
        for (size_t i = 0; i < components.size(); ++i) CheckComponent(components[i], cw.Index(i), list[i]);
      }
    }
    // A running number across the whole file: objects with 2, 0 and 3 components start at 0, 2 and
    // 2, and the count ends at 5. It must be set before the children are checked, or their
    // components would be numbered ahead of this object's.
    out_->objects[index].firstComponent = out_->componentCount;
    out_->componentCount += static_cast<uint32_t>(out_->objects[index].components.size());

    if (children.valid()) {
      Where chw = w.Key("children");
      if (!children.is_array()) {
        Expect(chw, "an array of objects", children);
      } else {
        for (size_t i = 0; i < children.size(); ++i) CheckObject(children[i], chw.Index(i), index, path, depth + 1);
      }
    }
    // The first object entered under a path keeps its index, and later ones just raise the count.
    // Two siblings both named B under A give a count of 2, and FindNode then refuses "A/B" as
    // ambiguous. Sharing a path is no error unless something refers to it.
    auto [slot, fresh] = paths_.try_emplace(std::move(path), index, 0);
    slot->second.second++;
  }

  // Keys that are left out keep the object's default. A vector is stored only when all three of
  // its numbers passed, and Euler angles are turned into a quaternion here.
  void CheckTransform(Json j, const Where& w, PreparedObject& o) {
    if (!j.is_object()) {
      Expect(w, "an object with position, euler, scale", j);
      return;
    }
    for (size_t m = 0; m < j.size(); ++m) {
      const std::string k(j.key(m));
      Json val = j.value(m);
      float v[3];
      if (k == "position") {
        if (Numbers(val, 3, w.Key(k), "[x, y, z]", v)) o.position = {v[0], v[1], v[2]};
      } else if (k == "euler") {
        if (Numbers(val, 3, w.Key(k), "Euler angles [x, y, z]", v)) o.rotation = Quaternion::Euler(v[0], v[1], v[2]);
      } else if (k == "scale") {
        if (Numbers(val, 3, w.Key(k), "[x, y, z]", v)) o.scale = {v[0], v[1], v[2]};
      } else {
        Fail(w.Key(k), "unknown key '" + k + "' on transform (it has position, euler, scale)");
      }
    }
  }

  void CheckComponent(Json j, const Where& w, PreparedComponent& out) {
    if (!j.is_object()) {
      Expect(w, "a component object", j);
      return;
    }
    Json t = j.find("type");
    if (!t.valid()) {
      Fail(w, "component has no \"type\"");
      return;
    }
    if (!t.is_string()) {
      Expect(w.Key("type"), "string", t);
      return;
    }
    const std::string typeName(t.str());
    const TypeInfoBase* type = Registry::Global().Find(typeName);
    if (!type) {
      std::vector<std::string_view> names;
      // Types that cannot be created are left out, since suggesting one would lead straight to the
      // next error.
      for (auto& [known, info] : Registry::Global().All())
        if (info->create) names.push_back(known);
      Fail(w.Key("type"), "unknown component type '" + typeName + "'" + DidYouMean(typeName, names));
      return;
    }
    if (!type->create) {
      Fail(w.Key("type"), "type '" + typeName + "' cannot be added to an object");
      return;
    }
    out.type = type;
    size_t late = 0;
    // Counts the fields that hold references, so that both lists can be reserved once. Run-time
    // fields are skipped because they are refused below. With five keys, one of them a reference,
    // the lists get room for 4 and 1; "type" takes a place in the 4 although it stores no value.
    for (size_t m = 0; m < j.size(); ++m)
      if (const FieldInfo* f = type->FindField(j.key(m)); f && !f->runTime && HoldsReferences(*f->type)) ++late;
    out.values.reserve(j.size() - late);
    out.lateValues.reserve(late);
    for (size_t m = 0; m < j.size(); ++m) {
      const std::string k(j.key(m));
      Json val = j.value(m);
      Where at = w.Key(k);
      if (k == "type") continue;
      if (k == "enabled") {
        if (!type->isBehaviour) Fail(at, "type '" + typeName + "' has no enabled flag");
        else if (!val.is_boolean()) Expect(at, "bool", val);
        else out.enabled = val.boolean();
        continue;
      }
      const FieldInfo* f = type->FindField(k);
      if (!f) {
        // "enabled" is handled above as a key of its own, so it is added by hand to be suggested
        // for a misspelling.
        std::vector<std::string_view> names{"enabled"};
        for (const FieldInfo* known : type->AllFields()) names.push_back(known->name);
        Fail(at, "unknown field '" + k + "' on type '" + typeName + "'" + DidYouMean(k, names));
        continue;
      }
      if (f->runTime) {
        Fail(at, "field '" + k + "' on type '" + typeName +
                     "' is kept by the game while it runs; scene files do not set it");
        continue;
      }
      // Kept even when it failed, so the second pass still reports the references in it.
      FieldValue& v = (HoldsReferences(*f->type) ? out.lateValues : out.values).emplace_back();
      v.field = f;
      CheckValue(val, *f->type, at, v);
    }
  }

  // ------------------------------------------------------------- values
  bool Numbers(Json j, size_t n, const Where& w, const char* what, float* out) {
    if (!j.is_array() || j.size() != n) {
      Fail(w, std::string("expected ") + what + ", got " +
                  (j.is_array() ? "an array of " + std::to_string(j.size()) : std::string(KindOf(j))));
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) {
        ok = Expect(w.Index(i), "number", j[i]);
        continue;
      }
      out[i] = static_cast<float>(j[i].number());
      // Tested after narrowing, so 1e300, which is finite as a double, is refused.
      if (!std::isfinite(out[i])) Fail(w.Index(i), "number out of range for float"), ok = false;
    }
    return ok;
  }

  // Checks one value against its field type, calling itself for array elements and record fields.
  // On failure out may still hold the parts that were read, so references nested in a faulty value
  // are looked up as well.
  bool CheckValue(Json j, const TypeDesc& d, const Where& w, FieldValue& out) {
    out.desc = &d;
    int64_t n = 0;
    float f[4];
    switch (d.kind) {
      case FieldKind::Bool:
        if (!j.is_boolean()) return Expect(w, "bool", j);
        out.data = j.boolean();
        return true;
      case FieldKind::Int:
        if (!j.is_number_integer()) return Expect(w, "int", j);
        if (!IntIn(j, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), n)) {
          Fail(w, "integer out of range for int");
          return false;
        }
        out.data = static_cast<int32_t>(n);
        return true;
      case FieldKind::Float: {
        if (!j.is_number()) return Expect(w, "float", j);
        float v = static_cast<float>(j.number());
        if (!std::isfinite(v)) {
          Fail(w, "number out of range for float");
          return false;
        }
        out.data = v;
        return true;
      }
      case FieldKind::String:
        if (!j.is_string()) return Expect(w, "string", j);
        out.data = std::string(j.str());
        return true;
      case FieldKind::Enum: {
        // A name and a number lead to the same member and are stored as its integer value. A
        // number outside the range of int leaves m null and gets the same error as an unlisted
        // one.
        const EnumMember* m = nullptr;
        if (j.is_string()) {
          m = d.FindMember(j.str());
          if (!m)
            Fail(w,
                 "'" + std::string(j.str()) + "' is not a member of enum '" + EnumName(d) + "' (" + Members(d) + ")");
        } else if (j.is_number_integer()) {
          if (IntIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
            m = d.FindMember(static_cast<int>(n));
          if (!m) Fail(w, j.dump() + " is not a value of enum '" + EnumName(d) + "' (" + Members(d) + ")");
        } else {
          return Expect(w, "a member of enum '" + EnumName(d) + "'", j);
        }
        if (!m) return false;
        out.data = static_cast<int32_t>(m->value);
        return true;
      }
      case FieldKind::Vector2:
        if (!Numbers(j, 2, w, "Vector2 [x, y]", f)) return false;
        out.data = Vector2{f[0], f[1]};
        return true;
      case FieldKind::Vector3:
        if (!Numbers(j, 3, w, "Vector3 [x, y, z]", f)) return false;
        out.data = Vector3{f[0], f[1], f[2]};
        return true;
      case FieldKind::Quaternion:
        // Files give rotations as three Euler angles in place of four quaternion components.
        if (!Numbers(j, 3, w, "Euler angles [x, y, z]", f)) return false;
        out.data = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
      case FieldKind::Color: {
        if (!Numbers(j, 4, w, "Color [r, g, b, a] (0..1)", f)) return false;
        bool ok = true;
        for (size_t i = 0; i < 4; ++i)
          if (f[i] < 0 || f[i] > 1) Fail(w.Index(i), "colour channel must be 0..1"), ok = false;
        out.data = Color{f[0], f[1], f[2], f[3]};
        return ok;
      }
      case FieldKind::Color32: {
        if (!j.is_array() || j.size() != 4) return Expect(w, "Color32 [r, g, b, a] (0..255)", j);
        uint8_t c[4];
        bool ok = true;
        for (size_t i = 0; i < 4; ++i) {
          // The loop goes on after a bad channel so that each one is reported. The colour is
          // stored only if all four were read, since c is otherwise partly unset.
          if (!IntIn(j[i], 0, 255, n)) ok = Expect(w.Index(i), "an integer 0..255", j[i]);
          else c[i] = static_cast<uint8_t>(n);
        }
        if (ok) out.data = Color32{c[0], c[1], c[2], c[3]};
        return ok;
      }
      case FieldKind::Array: {
        if (!j.is_array()) return Expect(w, "array of " + d.element->name, j);
        std::vector<FieldValue> items(j.size());
        bool ok = true;
        // The call stands to the left of && ok. The other way round, the first bad element would
        // stop the rest from being checked.
        for (size_t i = 0; i < j.size(); ++i) ok = CheckValue(j[i], *d.element, w.Index(i), items[i]) && ok;
        out.data = std::move(items);
        return ok;
      }
      case FieldKind::Record: {
        if (!j.is_object()) return Expect(w, "object (record '" + d.name + "')", j);
        std::vector<FieldValue> items;
        items.reserve(j.size());
        bool ok = true;
        // Only the fields written in the file get an entry; those left out have none.
        for (size_t m = 0; m < j.size(); ++m) {
          const std::string key(j.key(m));
          Json val = j.value(m);
          const FieldInfo* field = d.FindField(key);
          if (!field) {
            Fail(w.Key(key), "unknown field '" + key + "' on record '" + d.name + "'");
            ok = false;
            continue;
          }
          FieldValue& v = items.emplace_back();
          v.field = field;
          ok = CheckValue(val, *field->type, w.Key(key), v) && ok;
        }
        out.data = std::move(items);
        return ok;
      }
      case FieldKind::Reference: {
        // Only the text and its node index are kept here, because the target may not have been
        // read yet. A JSON null leaves the specification empty, and ResolveRef skips it.
        RefSpec r;
        if (!j.is_null()) {
          if (!j.is_string()) return Expect(w, "a reference (a path, \"asset:name\", \"template:Name\" or null)", j);
          r.text = std::string(j.str());
          r.source = j.index();
        }
        out.data = std::move(r);
        return true;
      }
      case FieldKind::Event: {
        if (!j.is_array()) return Expect(w, "an array of bindings", j);
        std::vector<CallSpec> calls;
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = CheckBinding(j[i], w.Index(i), calls) && ok;
        out.data = std::move(calls);
        return ok;
      }
    }
    return false;
  }

  // Lists names with values, as in "members: onFoot=0 onRide=1", since a file may use either.
  static std::string Members(const TypeDesc& d) {
    std::string s = "members:";
    for (auto& m : d.members) s += std::string(" ") + m.name + "=" + std::to_string(m.value);
    return s;
  }

  bool CheckBinding(Json b, const Where& w, std::vector<CallSpec>& calls) {
    if (!b.is_object()) return Expect(w, "a binding {\"call\": \"Path:Type.Operation\", \"arg\": value}", b);
    CallSpec c;
    c.source = b.index();
    bool ok = true, hasCall = false;
    for (size_t m = 0; m < b.size(); ++m) {
      const std::string k(b.key(m));
      Json v = b.value(m);
      int64_t n = 0;
      if (k == "call") {
        if (v.is_string()) c.text = std::string(v.str()), hasCall = true;
        else ok = Expect(w.Key(k), "string \"Path:Type.Operation\"", v);
      } else if (k == "arg") {
        c.hasArg = true;
        // The order of these tests picks the argument's type: 5 stays an integer and 0.5 becomes a
        // float, as does 3000000000, which does not fit in 32 bits. ResolveCall later compares
        // this type with what the operation takes.
        if (v.is_boolean()) c.arg = v.boolean();
        else if (v.is_number_integer() && IntIn(v, INT32_MIN, INT32_MAX, n)) c.arg = static_cast<int32_t>(n);
        else if (v.is_number()) c.arg = static_cast<float>(v.number());
        else if (v.is_string()) c.arg = std::string(v.str());
        else if (v.is_null()) c.arg = Ref<GameObject>();
        else ok = Expect(w.Key(k), "a number, bool, string or null argument", v);
      } else {
        Fail(w.Key(k), "unknown key '" + k + "' on binding (it has call, arg)");
        ok = false;
      }
    }
    if (!hasCall) {
      // If ok is already false, the binding has had its error, perhaps for a "call" that is not a
      // string, so no second one is added.
      if (ok) Fail(w, "binding has no \"call\"");
      return false;
    }
    // Kept even when its argument was bad, so that the second pass still checks the target and
    // operation.
    calls.push_back(std::move(c));
    return ok;
  }

  // ------------------------------------------- second pass: references
  void ResolveAll() {
    for (auto& a : out_->assets) {
      RefSpec& t = a.mainTexture;
      // Zero marks a material with no texture named.
      if (t.source == 0) continue;
      if (!t.text.starts_with(kAssetPrefix)) Fail(At(t.source), "expected a texture (\"asset:name\")");
      else if (!AssetKnown(t.text.substr(kAssetPrefix.size()), "Texture"))
        Fail(At(t.source), "unknown asset '" + t.text.substr(kAssetPrefix.size()) + "' of kind Texture");
      else t.kind = RefSpec::Kind::Asset;
    }
    // By now the object list and path table are complete, so the order of objects in the file does
    // not matter to these lookups.
    ForEachReference(*out_, [&](RefSpec& r, const TypeDesc& d) { ResolveRef(r, d); });
    ForEachCall(*out_, [&](CallSpec& c) { ResolveCall(c); });
  }

  // The file's own assets are searched first, then the context is asked; without that callback,
  // nothing else is known. Among the file's assets, the kind "Asset" matches by name alone.
  bool AssetKnown(const std::string& name, const std::string& kind) const {
    for (auto& a : out_->assets)
      if (a.name == name && (kind == "Asset" || a.kind == kind)) return true;
    return context_.assetExists && context_.assetExists(name, kind);
  }

  // The JSON pointer of a checked node, with a suffix ("/call"); worked out only for errors.
  std::string At(uint32_t source, const char* suffix = "") const { return doc_->PointerOf(source) + suffix; }

  // Sets node only on success. A path shared by several objects is refused rather than settled in
  // favour of the first.
  bool FindNode(const std::string& path, uint32_t source, const char* suffix, int32_t& node) {
    auto it = paths_.find(path);
    if (it == paths_.end()) {
      Fail(At(source, suffix), "no object at path '" + path + "'");
      return false;
    }
    if (it->second.second > 1) {
      Fail(At(source, suffix), "path '" + path + "' finds " + std::to_string(it->second.second) + " objects");
      return false;
    }
    node = it->second.first;
    return true;
  }

  // Index of the first component of that type on the object, or -1. `unknown` is set when the
  // object has a component of an unknown type (already reported), to spare a second error.
  int32_t FindComponent(int32_t node, std::string_view typeName, bool& unknown) const {
    auto& comps = out_->objects[node].components;
    unknown = false;
    for (size_t i = 0; i < comps.size(); ++i) {
      // Components after a match are not looked at, so unknown can be relied on only when the
      // result is -1.
      if (!comps[i].type) unknown = true;
      else if (IsA(*comps[i].type, typeName)) return static_cast<int32_t>(i);
    }
    return -1;
  }

  // Tries the asset prefix, then the template prefix, and takes anything else as an object path.
  // The kind is set only once the target has been found and fits the field, so a failed reference
  // keeps the kind it had.
  void ResolveRef(RefSpec& r, const TypeDesc& d) {
    if (r.source == 0) return;  // null
    const std::string& text = r.text;
    const bool wantsAsset = d.refTarget == RefTarget::Asset;
    if (text.starts_with(kAssetPrefix)) {
      std::string name = text.substr(kAssetPrefix.size());
      // Template fields also have an asset target, but they must use the template prefix, so they
      // are turned away here.
      if (!wantsAsset || d.name == "Template")
        return Fail(At(r.source), "'" + text + "' is an asset; the field needs " + Wanted(d));
      if (!AssetKnown(name, d.name)) return Fail(At(r.source), "unknown asset '" + name + "' of kind " + d.name);
      r.kind = RefSpec::Kind::Asset;
      return;
    }
    if (text.starts_with(kTemplatePrefix)) {
      std::string name = text.substr(kTemplatePrefix.size());
      // A field of the general type "Asset" takes a template as well as an asset.
      if (!wantsAsset || (d.name != "Template" && d.name != "Asset"))
        return Fail(At(r.source), "'" + text + "' is a template; the field needs " + Wanted(d));
      if (!context_.templateExists || !context_.templateExists(name))
        return Fail(At(r.source), "unknown template '" + name + "'");
      r.kind = RefSpec::Kind::Template;
      // Stored with its place in the document, so that the reference can still be located after
      // this check has ended.
      out_->templateRefs.emplace_back(std::move(name), At(r.source));
      return;
    }
    if (wantsAsset) return Fail(At(r.source), "'" + text + "' is an object path; the field needs " + Wanted(d));

    // Splits at the last colon: "A/B:Mover" gives path "A/B" and type "Mover". Without a colon the
    // whole text is the path and the type stays empty.
    auto colon = text.rfind(':');
    std::string path = text.substr(0, colon);
    std::string typeName = colon == std::string::npos ? "" : text.substr(colon + 1);
    if (!FindNode(path, r.source, "", r.node)) return;
    bool unknown = false;
    if (typeName.empty()) {
      // A bare path names the object, its transform, or its component of the field's type.
      if (d.refTarget == RefTarget::GameObject) {
        r.kind = RefSpec::Kind::Object;
      } else if (d.refTarget == RefTarget::Transform) {
        r.kind = RefSpec::Kind::Transform;
      } else {
        // Takes the first component, in file order, whose type or base type is the field's.
        r.component = FindComponent(r.node, d.name, unknown);
        if (r.component < 0) {
          if (!unknown) Fail(At(r.source), "object '" + path + "' has no component '" + d.name + "'");
          return;
        }
        r.kind = RefSpec::Kind::Component;
      }
      return;
    }
    if (typeName == "Transform") {
      // A transform is not in the object's component list, so it is handled before the search. A
      // field of the plain type "Component" accepts it too.
      if (d.refTarget != RefTarget::Transform && !(d.refTarget == RefTarget::Component && d.name == "Component"))
        return Fail(At(r.source), "'" + text + "' is a Transform; the field needs " + Wanted(d));
      r.kind = RefSpec::Kind::Transform;
      return;
    }
    r.component = FindComponent(r.node, typeName, unknown);
    if (r.component < 0) {
      if (!unknown) Fail(At(r.source), "object '" + path + "' has no component '" + typeName + "'");
      return;
    }
    const TypeInfoBase& found = *out_->objects[r.node].components[r.component].type;
    // Finding the named component is not enough: its type must also be, or derive from, the type
    // the field holds.
    if (d.refTarget != RefTarget::Component || !IsA(found, d.name))
      return Fail(At(r.source), "'" + text + "' is a " + found.name + "; the field needs " + Wanted(d));
    r.kind = RefSpec::Kind::Component;
  }

  // Splits "A/B:Mover.Open" at colon 3 and dot 9 into path "A/B", type "Mover" and operation
  // "Open". The dot is searched for after the last colon, so dots in object names do no harm. An
  // empty type or operation is refused.
  void ResolveCall(CallSpec& c) {
    const std::string& text = c.text;
    auto colon = text.rfind(':');
    auto dot = colon == std::string::npos ? std::string::npos : text.find('.', colon);
    if (colon == std::string::npos || dot == std::string::npos || dot == colon + 1 || dot + 1 == text.size())
      return Fail(At(c.source, "/call"), "call '" + text + "' must look like 'Path:Type.Operation'");
    std::string path = text.substr(0, colon);
    std::string typeName = text.substr(colon + 1, dot - colon - 1);
    std::string op = text.substr(dot + 1);
    if (!FindNode(path, c.source, "/call", c.node)) return;
    bool unknown = false;
    c.component = FindComponent(c.node, typeName, unknown);
    if (c.component < 0) {
      if (!unknown) Fail(At(c.source, "/call"), "object '" + path + "' has no component '" + typeName + "'");
      return;
    }
    const TypeInfoBase& type = *out_->objects[c.node].components[c.component].type;
    // Looked up on the component's actual type, which may derive from the one named, so its own
    // and its inherited operations are both found.
    c.method = type.FindMethod(op);
    if (!c.method) return Fail(At(c.source, "/call"), "unknown operation '" + op + "' on type '" + typeName + "'");
    if (c.method->params.size() > 1)
      return Fail(At(c.source, "/call"), "operation '" + typeName + "." + op + "' takes " +
                                             std::to_string(c.method->params.size()) +
                                             " arguments; a binding passes at most one");
    if (!c.hasArg) return;

    const ArgKind want = c.method->arg;
    const std::string opName = "operation '" + typeName + "." + op + "'";
    bool fits = false;
    switch (want) {
      case ArgKind::None: return Fail(At(c.source, "/arg"), opName + " takes no argument");
      case ArgKind::Int: fits = std::holds_alternative<int32_t>(c.arg); break;
      case ArgKind::Float:
        // A whole number is accepted for a float, so 1 is stored as 1.0. There is no conversion
        // the other way: 1.5 for an int is refused.
        if (auto* i = std::get_if<int32_t>(&c.arg)) c.arg = static_cast<float>(*i);
        fits = std::holds_alternative<float>(c.arg);
        break;
      case ArgKind::Bool: fits = std::holds_alternative<bool>(c.arg); break;
      case ArgKind::String: fits = std::holds_alternative<std::string>(c.arg); break;
      case ArgKind::Object:
        // For an object argument the string is a path. Its index goes into argNode and the text is
        // replaced by an empty reference, so the stored argument has the object type. A JSON null
        // already has that type and passes as it is.
        if (auto* p = std::get_if<std::string>(&c.arg)) {
          // FindNode has reported the problem, so the type message below is skipped.
          if (!FindNode(*p, c.source, "/arg", c.argNode)) return;
          c.arg = Ref<GameObject>();
          fits = true;
        } else {
          fits = std::holds_alternative<Ref<GameObject>>(c.arg);
        }
        break;
    }
    if (!fits) Fail(At(c.source, "/arg"), opName + " takes " + ArgKindName(want) + " argument, got " + KindOf(c.arg));
  }

  const std::string& file_;
  const JsonDoc* doc_ = nullptr;  // the document being checked
  FileRole role_;
  const CheckContext& context_;
  std::vector<std::string>& errors_;
  // Counted apart from errors_, which belongs to the caller and may already hold messages from
  // elsewhere.
  size_t failures_ = 0;
  std::shared_ptr<PreparedFile> out_;
  // Invalid until parsing succeeds; Context tests for this before walking the tree.
  Json root_;
  std::unordered_map<std::string, std::pair<int32_t, int32_t>> paths_;  // path -> (first object, how many)
};

}  // namespace

// Uses a fresh Checker for each call. Messages are added to the end of errors, and the result is
// null if this file added one.
std::shared_ptr<PreparedFile> CheckSceneFile(std::string_view json, const std::string& file, FileRole role,
                                             const CheckContext& context, std::vector<std::string>& errors) {
  return Checker(file, role, context, errors).Run(json);
}

}  // namespace wm
