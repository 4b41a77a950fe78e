"""UI builders shared by the campaign's scenes: buttons with a face and a
label, texts, filled bars and canvases. Rects are screen pixels on the
1920 x 1080 reference screen, origin bottom-left, with the anchor that keeps
them in place on other screen shapes (scene_kit.rect)."""

from scene_kit import Obj, Ref, asset, moved, rect

WHITE = [255, 255, 255, 255]


def canvas(parent, name, order=0, enabled=True, active=True):
    o = parent.child(name, active=active)
    o.c("Canvas", sortingOrder=order, enabled=enabled)
    return o


def text(parent, name, r, words, size=32, active=True):
    o = parent.child(name, active=active)
    o.c("Text", rect=r, text=words, fontSize=size, raycastTarget=False)
    return o


def image(parent, name, r, sprite=None, active=True, **fields):
    o = parent.child(name, active=active)
    f = dict(rect=r, **fields)
    if sprite:
        f["sprite"] = asset(sprite)
    o.c("Image", **f)
    return o


def bar(parent, name, r, sprite="Bar", fill=1.0, active=True):
    return image(parent, name, r, sprite, active=active, imageType="Filled", fillAmount=fill)


def button(parent, name, r, label, calls=(), sprite="Button", active=True, color=None):
    """A pressable face with a label as its first child."""
    o = parent.child(name, active=active)
    face = dict(rect=r, sprite=asset(sprite))
    if color:
        face["color"] = color
    o.c("Image", **face)
    o.c("Button", rect=r, targetGraphic=Ref(o, "Image"), onClick=list(calls))
    text(o, "Label", r, label)
    return o


def toggle(parent, name, r, label, calls=(), on=False):
    o = parent.child(name)
    bg = image(o, "Background", r, "ToggleBack")
    mark = image(o, "Checkmark", r, "ToggleMark")
    o.c("Toggle", rect=r, isOn=on, graphic=Ref(mark, "Image"), targetGraphic=Ref(bg, "Image"),
        onValueChanged=list(calls))
    text(o, "Label", moved(r, x=r["x"] + r["width"], width=200), label)
    return o


def dropdown(parent, name, r, item_height=48):
    """A dropdown laid out the usual way: caption, and an inactive template whose
    item holds a background (its first child) and the label each line copies."""
    o = parent.child(name)
    o.c("Image", rect=r, sprite=asset("Panel"))
    caption = text(o, "Label", r, "")
    tmpl = o.child("Template", active=False)
    item = tmpl.child("Item")
    row = moved(r, y=r["y"] - item_height, height=item_height)
    image(item, "Item Background", row, "ListRow")
    label = text(item, "Item Label", row, "", size=26)
    o.c("Dropdown", rect=r, captionText=Ref(caption, "Text"), itemText=Ref(label, "Text"), template=tmpl)
    return o
