"""Small helpers for writing the game's pictures as SVG: a document with gradient definitions,
the shared palette, and shapes used on many screens (balls, faces, gems, stars, hearts)."""

import math

# One palette for every screen: bright, friendly colours that stay readable on a phone.
INK = "#2E2A4F"  # outlines, eyes
WHITE = "#FFFFFF"
CORAL = ("#FF8F94", "#E93A4C")  # the player's own ball
PINK = ("#FFC2DC", "#FF5C9A")  # the girl ball, story screens
SKY = ("#8EE0FF", "#3E8BFF")
BLUE = ("#6FB6FF", "#3A66E8")
YELLOW = ("#FFE98A", "#FFB21F")
GOLD = ("#FFF0A0", "#F0A81C")
MINT = ("#9AF2CF", "#1FBF8A")
GREEN = ("#A6EE7A", "#3DB34A")
PURPLE = ("#C6B2FF", "#6C4DF0")
ORANGE = ("#FFC47A", "#FF7A1F")
RED = ("#FF8A7A", "#E8323C")
GREY = ("#E4E8F2", "#A9B1C6")
GEM = ("#B8F4FF", "#3FB6FF")


def f(v):
    """Numbers short and stable in the files."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Doc:
    """One picture: pixel size, definitions and body. `border` (left, bottom, right, top pixels)
    marks a picture that stretches with its edges kept, written next to the PNG for the engine."""

    def __init__(self, w, h, border=None):
        self.w, self.h, self.border = w, h, border
        self.defs, self.body, self.count = [], [], 0

    def uid(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"

    def _stops(self, stops):
        out = []
        for i, s in enumerate(stops):
            if isinstance(s, str):
                s = (i / max(1, len(stops) - 1), s, 1)
            elif len(s) == 2:
                s = (s[0], s[1], 1)
            out.append(f'<stop offset="{f(s[0])}" stop-color="{s[1]}" stop-opacity="{f(s[2])}"/>')
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self.uid("l")
        self.defs.append(
            f'<linearGradient id="{i}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{i})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        i = self.uid("r")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append(
            f'<radialGradient id="{i}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fx="{f(fx)}" '
            f'fy="{f(fy)}">{self._stops(stops)}</radialGradient>')
        return f"url(#{i})"

    def clip(self, shape):
        i = self.uid("c")
        self.defs.append(f'<clipPath id="{i}">{shape}</clipPath>')
        return f"url(#{i})"

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def text(self):
        border = ""
        if self.border:
            border = f' data-border="{" ".join(str(b) for b in self.border)}"'
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}"{border}>\n<defs>{"".join(self.defs)}</defs>\n'
                + "\n".join(self.body) + "\n</svg>\n")


# Shapes return SVG text; attributes are passed through as keyword arguments (fill_opacity ->
# fill-opacity).
def attrs(kw):
    return "".join(f' {k.replace("_", "-")}="{f(v) if isinstance(v, float) else v}"'
                   for k, v in kw.items())


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{attrs(kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{attrs(kw)}/>'


def rect(x, y, w, h, r=0, **kw):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" '
            f'ry="{f(r)}"{attrs(kw)}/>')


def path(d, **kw):
    return f'<path d="{d}"{attrs(kw)}/>'


def group(items, **kw):
    return f"<g{attrs(kw)}>" + "".join(items) + "</g>"


def poly(points):
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points) + " Z"


def star_points(cx, cy, ro, ri, n=5, rot=0.0):
    pts = []
    for k in range(2 * n):
        a = math.pi * k / n - math.pi / 2 + rot
        rr = ro if k % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(d, cx, cy, r, colours=YELLOW, outline=True, rot=0.0):
    fill = d.lin([colours[0], colours[1]])
    extra = {"stroke": INK, "stroke_width": f(r * 0.1), "stroke_linejoin": "round"} if outline \
        else {}
    return path(poly(star_points(cx, cy, r, r * 0.48, 5, rot)), fill=fill, **extra)


def sparkle(cx, cy, r, colour=WHITE, opacity=1.0):
    """A four-pointed twinkle."""
    q = r * 0.22
    d = (f"M{f(cx)} {f(cy - r)} Q{f(cx + q)} {f(cy - q)} {f(cx + r)} {f(cy)} "
         f"Q{f(cx + q)} {f(cy + q)} {f(cx)} {f(cy + r)} Q{f(cx - q)} {f(cy + q)} {f(cx - r)} "
         f"{f(cy)} Q{f(cx - q)} {f(cy - q)} {f(cx)} {f(cy - r)} Z")
    return path(d, fill=colour, fill_opacity=f(opacity))


def heart_d(cx, cy, s):
    """A heart `s` wide, centred on (cx, cy)."""
    h = s / 2
    return (f"M{f(cx)} {f(cy + h * 0.9)} C{f(cx - h * 0.3)} {f(cy + h * 0.6)} {f(cx - h * 1.05)} "
            f"{f(cy + h * 0.1)} {f(cx - h)} {f(cy - h * 0.35)} C{f(cx - h * 0.95)} "
            f"{f(cy - h * 0.85)} {f(cx - h * 0.25)} {f(cy - h * 1.0)} {f(cx)} {f(cy - h * 0.45)} "
            f"C{f(cx + h * 0.25)} {f(cy - h * 1.0)} {f(cx + h * 0.95)} {f(cy - h * 0.85)} "
            f"{f(cx + h)} {f(cy - h * 0.35)} C{f(cx + h * 1.05)} {f(cy + h * 0.1)} "
            f"{f(cx + h * 0.3)} {f(cy + h * 0.6)} {f(cx)} {f(cy + h * 0.9)} Z")


def heart(d, cx, cy, s, colours=PINK, outline=True, opacity=1.0):
    fill = d.lin([colours[0], colours[1]])
    extra = {"stroke": INK, "stroke_width": f(min(s * 0.06, 8)), "stroke_linejoin": "round"} \
        if outline else {}
    return group([path(heart_d(cx, cy, s), fill=fill, **extra),
                  ellipse(cx - s * 0.24, cy - s * 0.2, s * 0.11, s * 0.07, fill=WHITE,
                          fill_opacity="0.6", transform=f"rotate(-35 {f(cx - s * 0.24)} "
                                                        f"{f(cy - s * 0.2)})")],
                 opacity=f(opacity))


def broken_heart(d, cx, cy, s):
    fill = d.lin([PINK[0], PINK[1]])
    crack = (f"L{f(cx + s * 0.08)} {f(cy - s * 0.2)} L{f(cx - s * 0.08)} {f(cy)} "
             f"L{f(cx + s * 0.06)} {f(cy + s * 0.2)}")
    halves = []
    for side, dx in ((-1, -s * 0.06), (1, s * 0.06)):
        c = d.clip(path(f"M{f(cx)} {f(cy - s)} {crack} L{f(cx)} {f(cy + s)} "
                        f"L{f(cx + side * s)} {f(cy + s)} L{f(cx + side * s)} {f(cy - s)} Z"))
        halves.append(group([path(heart_d(cx, cy, s), fill=fill, stroke=INK,
                                  stroke_width=f(min(s * 0.06, 8)), stroke_linejoin="round")],
                            clip_path=c, transform=f"translate({f(dx)} 0) rotate({side * 8} "
                                                   f"{f(cx)} {f(cy + s * 0.4)})"))
    return group(halves)


def gem(d, cx, cy, s, colours=GEM):
    """The diamond the game pays in: a cut gem `s` wide."""
    h = s * 0.5
    top, mid, bot = cy - h * 0.55, cy - h * 0.1, cy + h * 0.85
    outer = poly([(cx - h, mid), (cx - h * 0.55, top), (cx + h * 0.55, top), (cx + h, mid),
                  (cx, bot)])
    fill = d.lin([colours[0], colours[1]], 0, 0, 0.3, 1)
    facets = [
        path(poly([(cx - h, mid), (cx + h, mid), (cx, bot)]), fill=colours[1], fill_opacity="0.35"),
        path(poly([(cx - h * 0.55, top), (cx - h * 0.2, mid), (cx - h, mid)]), fill=WHITE,
             fill_opacity="0.45"),
        path(poly([(cx - h * 0.2, mid), (cx, bot), (cx - h, mid)]), fill=WHITE,
             fill_opacity="0.2"),
        path(poly([(cx + h * 0.55, top), (cx + h, mid), (cx + h * 0.2, mid)]), fill=colours[1],
             fill_opacity="0.3"),
    ]
    return group([path(outer, fill=fill)] + facets + [
        path(outer, fill="none", stroke=INK, stroke_width=f(s * 0.06), stroke_linejoin="round")])


def shadow(cx, cy, rx, ry, opacity=0.22):
    return ellipse(cx, cy, rx, ry, fill=INK, fill_opacity=f(opacity))


def cloud(cx, cy, s, opacity=0.9, fill=WHITE, outline=None):
    """A puffy cloud; with an outline colour it is drawn with an ink edge (a rain cloud)."""
    parts = [circle(cx - s * 0.35, cy, s * 0.28), circle(cx, cy - s * 0.15, s * 0.38),
             circle(cx + s * 0.38, cy + s * 0.02, s * 0.26),
             rect(cx - s * 0.62, cy, s * 1.24, s * 0.26, s * 0.13)]
    body = group(parts, fill=fill, fill_opacity=f(opacity))
    if not outline:
        return body
    # The edge: the same shapes stroked underneath, their inner lines hidden by the fill above.
    return group([group(parts, fill=outline, stroke=outline, stroke_width=f(s * 0.05),
                        stroke_linejoin="round"), body])


def rays(d, cx, cy, r, n, colour, opacity, width=0.5, rot=0.0):
    """A burst of `n` wedges behind a celebrated thing, fading out towards radius `r`."""
    out = []
    for k in range(n):
        a0 = 2 * math.pi * k / n + rot
        a1 = a0 + 2 * math.pi / n * width
        out.append(path(poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                              (cx + r * math.cos(a1), cy + r * math.sin(a1))])))
    i = d.uid("r")
    d.defs.append(f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" '
                  f'cy="{f(cy)}" r="{f(r)}"><stop offset="0" stop-color="{colour}" '
                  f'stop-opacity="{f(opacity)}"/><stop offset="0.6" stop-color="{colour}" '
                  f'stop-opacity="{f(opacity * 0.7)}"/><stop offset="1" stop-color="{colour}" '
                  f'stop-opacity="0"/></radialGradient>')
    return group(out, fill=f"url(#{i})")
