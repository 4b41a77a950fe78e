"""Small builders for Waymark scene files: objects, components, references and
bindings written as Python values, turned into the JSON the game loads.

References are taken lazily, so a field may name an object that is built
later; paths are worked out when the file is written."""

import json


class Obj:
    """A scene object: name, tag, active flag, transform, components, children."""

    def __init__(self, name, tag=None, active=True, pos=None, euler=None, scale=None, layer=None):
        self.name = name
        self.tag = tag
        self.active = active
        self.pos = pos
        self.euler = euler
        self.scale = scale
        self.layer = layer
        self.comps = []
        self.children = []
        self.parent = None

    def path(self):
        return self.name if self.parent is None else self.parent.path() + "/" + self.name

    def add(self, child):
        assert child.parent is None, child.name
        child.parent = self
        self.children.append(child)
        return child

    def child(self, name, **kw):
        return self.add(Obj(name, **kw))

    def c(self, type_name, **fields):
        """Adds a component; `enabled=False` stores it disabled."""
        self.comps.append((type_name, fields))
        return self

    def find(self, rel):
        o = self
        for part in rel.split("/"):
            o = next(ch for ch in o.children if ch.name == part)
        return o

    def to_json(self):
        out = {"name": self.name}
        if self.tag:
            out["tag"] = self.tag
        if self.layer is not None:
            out["layer"] = self.layer
        if not self.active:
            out["active"] = False
        t = {}
        if self.pos is not None:
            t["position"] = list(self.pos)
        if self.euler is not None:
            t["euler"] = list(self.euler)
        if self.scale is not None:
            t["scale"] = list(self.scale)
        if t:
            out["transform"] = t
        if self.comps:
            out["components"] = [dict({"type": ty}, **{k: value(v) for k, v in f.items()}) for ty, f in self.comps]
        if self.children:
            out["children"] = [ch.to_json() for ch in self.children]
        return out


class Ref:
    """A reference to a component of an object ("Path:Type") or its transform."""

    def __init__(self, obj, type_name):
        self.obj, self.type_name = obj, type_name


class Call:
    """A scene binding: an operation of a component, with an optional argument."""

    def __init__(self, obj, type_name, op, arg=None, has_arg=False):
        self.obj, self.type_name, self.op = obj, type_name, op
        self.arg, self.has_arg = arg, has_arg or arg is not None


def value(v):
    if isinstance(v, Obj):
        return v.path()
    if isinstance(v, Ref):
        return v.obj.path() + ":" + v.type_name
    if isinstance(v, Call):
        out = {"call": f"{v.obj.path()}:{v.type_name}.{v.op}"}
        if v.has_arg:
            out["arg"] = value(v.arg)
        return out
    if isinstance(v, (list, tuple)):
        return [value(x) for x in v]
    if isinstance(v, dict):
        return {k: value(x) for k, x in v.items()}
    return v


def tf(o):
    return Ref(o, "Transform")


def asset(name):
    return "asset:" + name


def template(name):
    return "template:" + name


ANCHORS = {"bl": (0, 0), "b": (0.5, 0), "br": (1, 0), "l": (0, 0.5), "r": (1, 0.5),
           "tl": (0, 1), "t": (0.5, 1), "tr": (1, 1)}


def rect(x, y, w, h, anchor="c"):
    """A rect on the 1920 x 1080 reference screen. `anchor` is the canvas point it keeps its
    distance to on other screen shapes: "c" (centre, the default), "bl", "b", "br", "l", "r", "tl",
    "t", "tr", or "stretch" (grows with the canvas on both axes, for backgrounds)."""
    r = {"x": x, "y": y, "width": w, "height": h}
    if anchor == "stretch":
        r["anchorMin"], r["anchorMax"] = [0, 0], [1, 1]
    elif anchor != "c":
        r["anchorMin"] = r["anchorMax"] = list(ANCHORS[anchor])
    return r


def moved(r, **changes):
    """A copy of a rect (anchors kept) with some of x, y, width, height changed."""
    out = dict(r, **changes)
    for k in ("anchorMin", "anchorMax"):
        if k in r:
            out[k] = list(r[k])
    return out


def write_file(path, roots, assets=()):
    doc = {}
    if assets:
        doc["assets"] = list(assets)
    doc["objects"] = [r.to_json() for r in roots]
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
