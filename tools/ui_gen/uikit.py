"""Shared pieces of the screen layouts: rectangles, widgets and bindings, as the entries of a
template file. Every screen module under screens/ builds its tree from these.

The canvas is 2248 units tall; its width follows the window (1080 at 1080 x 2248, about 1680 at
768 x 1024), so anything that must fit on every window is laid out within 1040 units of width
around the centre, or anchored to an edge."""

ICONS = "VOXA/Icons/"

WHITE = [1, 1, 1, 1]
INK = [0.18, 0.165, 0.31, 1]
CLEAR = [1, 1, 1, 0]

# Text alignment, as the engine numbers it: row (upper, middle, lower) times 3 plus column.
UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT = 0, 1, 2
MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT = 3, 4, 5
LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT = 6, 7, 8

SIMPLE, SLICED, FILLED = 0, 1, 2

CENTER = (0.5, 0.5)
TOP = (0.5, 1)
BOTTOM = (0.5, 0)
LEFT = (0, 0.5)
RIGHT = (1, 0.5)
TOP_LEFT = (0, 1)
TOP_RIGHT = (1, 1)
BOTTOM_LEFT = (0, 0)
BOTTOM_RIGHT = (1, 0)


def rect(size=(0, 0), pos=(0, 0), anchor=CENTER, pivot=None, anchor_max=None):
    """A rectangle anchored at one point of its parent (or stretched between anchor and
    anchor_max); the pivot defaults to the anchor point."""
    lo = list(anchor)
    hi = list(anchor_max if anchor_max is not None else anchor)
    return {"anchorMin": lo, "anchorMax": hi,
            "pivot": list(pivot if pivot is not None else CENTER if anchor_max else anchor),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(inset=(0, 0)):
    """Fills the parent, less `inset` units on each side."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "sizeDelta": [-2 * inset[0], -2 * inset[1]], "anchoredPosition": [0, 0]}


def node(name, rt, components=(), children=(), active=None, tag=None):
    entry = {"name": name, "rectTransform": rt}
    if tag is not None:
        entry["tag"] = tag
    if active is not None:
        entry["active"] = active
    if components:
        entry["components"] = list(components)
    if children:
        entry["children"] = list(children)
    return entry


def include(template, **overrides):
    """Another template placed here, e.g. a panel kept in a file of its own."""
    entry = {"template": template}
    entry.update(overrides)
    return entry


def screen(name, children=(), components=(), active=False):
    """A whole-canvas screen, hidden until the game shows it."""
    return node(name, stretch(), components, children, active=active)


def sprite(name):
    return ICONS + name


def text(value, size, color=INK, align=MIDDLE_CENTER, wrap=False, best_fit=False):
    entry = {"type": "Text", "text": value, "fontSize": size, "color": list(color),
             "alignment": align, "wrap": wrap, "raycastTarget": False}
    if best_fit:
        entry.update({"bestFit": True, "minSize": max(8, size // 2)})
    return entry


def image(picture=None, color=WHITE, kind=SIMPLE, raycast=True, preserve_aspect=False):
    entry = {"type": "Image", "color": list(color), "raycastTarget": raycast}
    if picture:
        entry["sprite"] = sprite(picture)
    if kind != SIMPLE:
        entry["imageType"] = kind
    if preserve_aspect:
        entry["preserveAspect"] = True
    return entry


def raw_image(texture=None, color=WHITE, raycast=False):
    entry = {"type": "RawImage", "color": list(color), "raycastTarget": raycast}
    if texture:
        entry["texture"] = sprite(texture)
    return entry


def call(target, component, method):
    """A method of a component bound in the layout; `target` is a path from the template root."""
    return {"target": target, "component": component, "method": method}


def button(*calls):
    entry = {"type": "Button"}
    if calls:
        entry["onClickCalls"] = list(calls)
    return entry


def label(name, value, size, rt, color=INK, align=MIDDLE_CENTER, **kw):
    """An object that only shows a text."""
    return node(name, rt, [text(value, size, color, align, **kw)])


def picture(name, picture_name, rt, color=WHITE, kind=SIMPLE, raycast=False, **kw):
    """An object that only shows a picture."""
    return node(name, rt, [image(picture_name, color, kind, raycast)], **kw)


def text_button(name, caption, rt, picture_name="btn_yellow", size=64, calls=(),
                color=WHITE, caption_color=INK, **kw):
    """A stretching button picture with a caption drawn over it in the shipped font."""
    return node(name, rt, [image(picture_name, color, SLICED), button(*calls)],
                [label("Text", caption, size, stretch((24, 8)), caption_color, best_fit=True)],
                **kw)


def icon_button(name, picture_name, rt, calls=(), **kw):
    """A round picture button without a caption."""
    return node(name, rt, [image(picture_name, preserve_aspect=True), button(*calls)], **kw)


def dim(name="Mask", alpha=0.6, raycast=True):
    """A whole-screen shade behind a panel; it takes the pointer so nothing behind reacts."""
    return node(name, stretch(), [image(None, [0.05, 0.04, 0.12, alpha], raycast=raycast)])


def input_box(name, rt, path, placeholder, size=52, limit=0, multi_line=False,
              picture_name="input_bg", align=MIDDLE_LEFT):
    """A text field the player types into, on a stretching picture: `path` is the field's own
    path from the template root (its text and placeholder are found below it)."""
    field = {"type": "InputField", "textComponent": path + "/Text",
             "placeholder": path + "/Placeholder", "characterLimit": limit,
             "multiLine": multi_line}
    return node(name, rt, [image(picture_name, WHITE, SLICED), field], [
        label("Text", "", size, stretch((36, 20)), INK, align, wrap=multi_line),
        label("Placeholder", placeholder, size, stretch((36, 20)), [0.55, 0.57, 0.66, 1], align,
              wrap=multi_line),
    ])


def slider(name, rt, path, max_value=1.0, value=1.0, knob=96, height=44,
           track="set_slider_bg", fill="set_slider_fill", handle="set_slider_knob"):
    """A horizontal slider: a clear rectangle that takes the finger (make it tall enough for a
    thumb), the track across it, the fill up to the value and the knob at the value. `path` is
    the slider's own path from the template root."""
    inset = height // 2
    values = {"type": "Slider", "minValue": 0, "maxValue": max_value, "value": value,
              "fillRect": path + "/FillArea/Fill", "handleRect": path + "/HandleArea/Handle"}
    across = {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 0.5],
              "sizeDelta": [0, height], "anchoredPosition": [0, 0]}
    inside = dict(across, sizeDelta=[-2 * inset, height])
    return node(name, rt, [image(None, CLEAR), values], [
        node("Background", across, [image(track, WHITE, SLICED, raycast=False)]),
        node("FillArea", inside, children=[
            node("Fill", {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                          "sizeDelta": [2 * inset, 0], "anchoredPosition": [0, 0]},
                 [image(fill, WHITE, SLICED, raycast=False)]),
        ]),
        node("HandleArea", inside, children=[
            # The slider stretches the knob over the area's height: the size makes it round.
            node("Handle", rect((knob, knob - height)), [image(handle, raycast=False)]),
        ]),
    ])


# The narrowest screen the layouts keep whole: a 9:21 phone, 2248 x 9 / 21 = 963 units wide. A
# button reaching past this half-width from the middle is cut at the edge there (the panels'
# corner buttons were, on 20:9 phones).
NARROWEST_HALF_WIDTH = 470  # a few units inside 963 / 2


def narrowest_x(x, width):
    """The centre x of something `width` wide meant to sit at `x` from the middle of the screen,
    pulled in as far as it must to lie whole on the narrowest screen."""
    reach = NARROWEST_HALF_WIDTH - width / 2
    return max(-reach, min(reach, x))


def corner_rect(panel_width, size, pos, pivot=CENTER):
    """A square of `size` anchored at the top-right corner of a panel `panel_width` wide centred
    on the screen, at `pos` from that corner (as rect would place it), moved left as far as it
    must to lie whole on the narrowest screen."""
    centre_x = panel_width / 2 + pos[0] + size * (0.5 - pivot[0])
    shift = centre_x - narrowest_x(centre_x, size)
    return rect((size, size), (pos[0] - shift, pos[1]), TOP_RIGHT, pivot=pivot)


def shrink_to_fit():
    """A component that scales a panel down, evenly, on a screen narrower than the panel, so that
    it lies whole on the narrowest one (its buttons with it)."""
    return {"type": "ShrinkToFitWidth", "margin": round(2248 * 9 / 21 / 2 - NARROWEST_HALF_WIDTH)}
