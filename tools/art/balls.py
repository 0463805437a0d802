"""The balls: the fifteen skins, the girl ball and the faces the characters wear. Every pattern is
drawn in the unit circle and placed with one transform, so a ball looks the same at any size."""

import math

from svgkit import (INK, WHITE, CORAL, PINK, circle, ellipse, f, group, path, poly, rect,
                    star_points, heart_d)

SKINS = ["Normal", "Tennis", "Basketball", "Football", "Watermelon", "Sailor", "EightBall", "Hb",
         "FIFA", "Captain", "Pokemon", "Minions", "Pumpkin", "Ninja", "Pikachu"]

# Base colours (light, dark) of each skin, close to the ball materials of the same name.
BASE = {
    "Normal": CORAL,
    "Tennis": ("#EEFB7A", "#B3D41E"),
    "Basketball": ("#FFB266", "#E2601A"),
    "Football": ("#FFFFFF", "#D9DEE8"),
    "Watermelon": ("#86E07A", "#2E9E3A"),
    "Sailor": ("#7FA6FF", "#2148C9"),
    "EightBall": ("#55556A", "#0E0E16"),
    "Hb": ("#CDA2FF", "#7A3FD6"),
    "FIFA": ("#FFF0A0", "#E8A21A"),
    "Captain": ("#7FA6FF", "#2149C8"),
    "Pokemon": ("#FFFFFF", "#D9DEE8"),
    "Minions": ("#FFF08A", "#F2B705"),
    "Pumpkin": ("#FFB866", "#E5630E"),
    "Ninja": ("#5E5E74", "#1B1B26"),
    "Pikachu": ("#FFF08A", "#F5B800"),
    "Girl": PINK,
}

LINE = 0.055  # outline width in ball radii


def _pentagon(cx, cy, r, rot):
    return poly([(cx + r * math.cos(rot + 2 * math.pi * k / 5 - math.pi / 2),
                  cy + r * math.sin(rot + 2 * math.pi * k / 5 - math.pi / 2)) for k in range(5)])


def _football(patch, seam):
    out = [path(_pentagon(0, 0, 0.34, 0), fill=patch)]
    for k in range(5):
        a = 2 * math.pi * k / 5 - math.pi / 2
        vx, vy = 0.34 * math.cos(a), 0.34 * math.sin(a)
        px, py = 0.98 * math.cos(a), 0.98 * math.sin(a)
        out.append(path(f"M{f(vx)} {f(vy)} L{f(px * 0.72)} {f(py * 0.72)}", stroke=seam,
                        stroke_width="0.045", fill="none"))
        out.append(path(_pentagon(px, py, 0.3, math.pi + a + math.pi / 2), fill=patch))
    return out


def _pattern(d, skin):
    """The skin's markings, inside the unit circle (clipped by the caller)."""
    if skin == "Tennis":
        return [path("M-0.72 -0.78 C-0.12 -0.38 -0.12 0.38 -0.72 0.78", fill="none",
                     stroke=WHITE, stroke_width="0.11", stroke_linecap="round"),
                path("M0.72 -0.78 C0.12 -0.38 0.12 0.38 0.72 0.78", fill="none", stroke=WHITE,
                     stroke_width="0.11", stroke_linecap="round")]
    if skin == "Basketball":
        s = {"fill": "none", "stroke": INK, "stroke_width": "0.055"}
        return [path("M0 -1 V1", **s), path("M-1 0 H1", **s),
                path("M-0.7 -0.75 C-0.28 -0.3 -0.28 0.3 -0.7 0.75", **s),
                path("M0.7 -0.75 C0.28 -0.3 0.28 0.3 0.7 0.75", **s)]
    if skin == "Football":
        return _football(INK, "#8A90A6")
    if skin == "FIFA":
        out = _football("#D08A10", "#C99A30")
        out[0] = path(poly(star_points(0, 0, 0.42, 0.2)), fill=WHITE, stroke="#C07A08",
                      stroke_width="0.04", stroke_linejoin="round")
        return out
    if skin == "Watermelon":
        out = []
        for x0 in (-0.8, -0.4, 0.0, 0.4, 0.8):
            pts = []
            for k in range(21):
                y = -1 + k * 0.1
                x = x0 * math.sqrt(max(0.0, 1 - 0.55 * y * y)) + 0.05 * math.sin(9 * y + x0 * 3)
                pts.append(f"{f(x)} {f(y)}")
            out.append(path("M" + " L".join(pts), fill="none", stroke="#1C6B2C",
                            stroke_width="0.12", stroke_linejoin="round"))
        return out
    if skin == "Sailor":
        out = []
        for y, colour, w in ((-0.62, WHITE, 0.14), (-0.18, WHITE, 0.14), (0.26, "#F0424F", 0.1),
                             (0.62, WHITE, 0.14)):
            out.append(path(f"M-1.1 {f(y)} Q0 {f(y + 0.22)} 1.1 {f(y)}", fill="none",
                            stroke=colour, stroke_width=f(w)))
        return out
    if skin == "EightBall":
        return [circle(-0.08, -0.14, 0.44, fill=WHITE),
                circle(-0.08, -0.27, 0.095, fill="none", stroke=INK, stroke_width="0.075"),
                circle(-0.08, -0.02, 0.125, fill="none", stroke=INK, stroke_width="0.075")]
    if skin == "Hb":
        out = []
        for k in range(-3, 4):
            x = k * 0.36
            out.append(path(f"M{f(x - 0.25)} -1.1 Q{f(x + 0.22)} -0.4 {f(x - 0.05)} 0 "
                            f"T{f(x + 0.1)} 1.1", fill="none", stroke=WHITE,
                            stroke_width=f(0.13 - abs(k) * 0.012), stroke_linecap="round"))
        out.append(path(poly(star_points(0.3, -0.32, 0.3, 0.14)), fill="#FFD84D", stroke=INK,
                        stroke_width="0.04", stroke_linejoin="round"))
        return out
    if skin == "Captain":
        return [circle(0, 0, 0.86, fill="#F0424F"), circle(0, 0, 0.66, fill=WHITE),
                circle(0, 0, 0.47, fill="#2E5BE0"),
                path(poly(star_points(0, 0.02, 0.42, 0.17)), fill=WHITE)]
    if skin == "Pokemon":
        return [path("M-1.1 0 A1.1 1.1 0 0 1 1.1 0 Z", fill=d.lin(["#FF7A7F", "#D81E2A"])),
                rect(-1.1, -0.09, 2.2, 0.18, fill=INK),
                circle(0, 0, 0.27, fill=WHITE, stroke=INK, stroke_width="0.09"),
                circle(0, 0, 0.12, fill="#F3F5FA", stroke=INK, stroke_width="0.035")]
    if skin == "Minions":
        return [rect(-1.1, 0.5, 2.2, 0.7, fill="#3D6FE0"),
                path("M-0.55 0.5 L-0.75 -0.05 M0.55 0.5 L0.75 -0.05", stroke="#3D6FE0",
                     stroke_width="0.12", fill="none"),
                rect(-1.1, -0.33, 2.2, 0.17, fill="#40404E"),
                circle(0, -0.25, 0.36, fill="#B9C0D0", stroke=INK, stroke_width="0.05"),
                circle(0, -0.25, 0.26, fill=WHITE),
                circle(0.02, -0.23, 0.13, fill="#7A4A1E"), circle(0.02, -0.23, 0.065, fill=INK),
                circle(-0.04, -0.3, 0.04, fill=WHITE),
                path("M-0.28 0.22 Q0 0.4 0.28 0.22", fill="none", stroke=INK,
                     stroke_width="0.06", stroke_linecap="round")]
    if skin == "Pumpkin":
        s = {"fill": "none", "stroke": "#C24E08", "stroke_width": "0.05", "stroke_opacity": "0.8"}
        return [ellipse(0, 0.02, 0.32, 0.98, **s), ellipse(0, 0.02, 0.68, 0.98, **s)]
    if skin == "Ninja":
        return [path("M-1.1 -0.16 Q0 -0.02 1.1 -0.16 L1.1 0.22 Q0 0.36 -1.1 0.22 Z",
                     fill="#FFD9B0"),
                path("M-1.1 -0.5 Q0 -0.36 1.1 -0.5 L1.1 -0.26 Q0 -0.12 -1.1 -0.26 Z",
                     fill="#F0424F"),
                ellipse(-0.3, 0.06, 0.1, 0.085, fill=INK), ellipse(0.3, 0.06, 0.1, 0.085, fill=INK),
                path("M-0.46 -0.1 L-0.16 -0.02 M0.46 -0.1 L0.16 -0.02", stroke=INK,
                     stroke_width="0.06", stroke_linecap="round")]
    if skin == "Pikachu":
        return [ellipse(-0.38, -0.12, 0.11, 0.13, fill=INK), ellipse(0.38, -0.12, 0.11, 0.13,
                                                                     fill=INK),
                circle(-0.35, -0.16, 0.045, fill=WHITE), circle(0.41, -0.16, 0.045, fill=WHITE),
                circle(-0.66, 0.22, 0.17, fill="#FF5A4F"), circle(0.66, 0.22, 0.17,
                                                                  fill="#FF5A4F"),
                ellipse(0, 0.04, 0.04, 0.03, fill=INK),
                path("M-0.2 0.2 Q-0.1 0.3 0 0.2 Q0.1 0.3 0.2 0.2", fill="none", stroke=INK,
                     stroke_width="0.05", stroke_linecap="round")]
    return []


def _behind(skin):
    """Parts that stand out of the ball and are drawn behind it (ears)."""
    if skin == "Pikachu":
        out = []
        for side in (-1, 1):
            tf = f"rotate({side * 28} {side * 0.45} -0.7)"
            out.append(ellipse(side * 0.45, -1.05, 0.2, 0.5, fill="#FFD633", stroke=INK,
                               stroke_width=f(LINE), transform=tf))
            out.append(path(f"M{f(side * 0.45 - 0.16)} -1.32 Q{f(side * 0.45)} -1.72 "
                            f"{f(side * 0.45 + 0.16)} -1.32 Z", fill=INK, transform=tf))
        return out
    return []


def _front(skin):
    """Parts drawn over the outline (stem, headband tails, bow)."""
    if skin == "Pumpkin":
        return [path("M-0.1 -0.86 Q-0.06 -1.12 0.04 -1.24 L0.16 -1.18 Q0.08 -1.04 0.1 -0.86 Z",
                     fill="#5E9E2E", stroke=INK, stroke_width="0.045", stroke_linejoin="round"),
                path("M0.08 -1.02 Q0.4 -1.2 0.55 -0.98 Q0.3 -0.9 0.08 -1.02 Z", fill="#7DC23F",
                     stroke=INK, stroke_width="0.04", stroke_linejoin="round")]
    if skin == "Ninja":
        return [path("M0.9 -0.42 Q1.15 -0.5 1.32 -0.72 L1.36 -0.5 Q1.2 -0.36 0.95 -0.28 Z",
                     fill="#F0424F", stroke=INK, stroke_width="0.035"),
                path("M0.92 -0.36 Q1.2 -0.3 1.36 -0.12 L1.26 0.02 Q1.12 -0.16 0.9 -0.24 Z",
                     fill="#D8303C", stroke=INK, stroke_width="0.035")]
    if skin == "Girl":
        return [path("M0 -0.86 L-0.5 -1.15 Q-0.62 -0.86 -0.5 -0.6 Z", fill="#FF3D7F", stroke=INK,
                     stroke_width="0.045", stroke_linejoin="round",
                     transform="rotate(-18 0 -0.86) translate(0.3 0.08)"),
                path("M0 -0.86 L0.5 -1.15 Q0.62 -0.86 0.5 -0.6 Z", fill="#FF3D7F", stroke=INK,
                     stroke_width="0.045", stroke_linejoin="round",
                     transform="rotate(-18 0 -0.86) translate(0.3 0.08)"),
                circle(0, -0.86, 0.12, fill="#FF7AA8", stroke=INK, stroke_width="0.045",
                       transform="rotate(-18 0 -0.86) translate(0.3 0.08)")]
    return []


def face(mood, lashes=False):
    """Eyes, cheeks and mouth of a character ball, in unit coordinates."""
    out = []
    if mood == "love":
        for x in (-0.34, 0.34):
            out.append(path(heart_d(x, -0.08, 0.34), fill="#FF3D6E", stroke=INK,
                            stroke_width="0.04", stroke_linejoin="round"))
    elif mood == "closed":
        for x in (-0.32, 0.32):
            out.append(path(f"M{f(x - 0.12)} -0.06 Q{f(x)} -0.18 {f(x + 0.12)} -0.06",
                            fill="none", stroke=INK, stroke_width="0.06", stroke_linecap="round"))
    else:
        for x in (-0.32, 0.32):
            out.append(ellipse(x, -0.06, 0.1, 0.15, fill=INK))
            out.append(circle(x + 0.03, -0.11, 0.04, fill=WHITE))
    if lashes:
        for side in (-1, 1):
            x = side * 0.32
            out.append(path(f"M{f(x + side * 0.08)} -0.18 L{f(x + side * 0.18)} -0.26 "
                            f"M{f(x + side * 0.1)} -0.1 L{f(x + side * 0.21)} -0.14",
                            stroke=INK, stroke_width="0.04", stroke_linecap="round"))
    if mood in ("sad", "anxious"):
        for side in (-1, 1):
            out.append(path(f"M{f(side * 0.14)} -0.36 L{f(side * 0.44)} -0.27", stroke=INK,
                            stroke_width="0.05", stroke_linecap="round"))
    out.append(ellipse(-0.56, 0.2, 0.15, 0.09, fill="#FF5C8A", fill_opacity="0.45"))
    out.append(ellipse(0.56, 0.2, 0.15, 0.09, fill="#FF5C8A", fill_opacity="0.45"))
    if mood == "sad":
        out.append(path("M-0.18 0.36 Q0 0.22 0.18 0.36", fill="none", stroke=INK,
                        stroke_width="0.06", stroke_linecap="round"))
        out.append(path("M0.34 0.1 Q0.26 0.26 0.34 0.32 Q0.42 0.26 0.34 0.1 Z", fill="#6FD0FF",
                        stroke=INK, stroke_width="0.03"))
    elif mood == "anxious":
        out.append(path("M-0.2 0.3 Q-0.1 0.22 0 0.3 Q0.1 0.38 0.2 0.3", fill="none", stroke=INK,
                        stroke_width="0.055", stroke_linecap="round"))
        out.append(path("M0.62 -0.5 Q0.5 -0.3 0.62 -0.22 Q0.74 -0.3 0.62 -0.5 Z",
                        fill="#6FD0FF", stroke=INK, stroke_width="0.035"))
    else:
        out.append(path("M-0.22 0.18 Q0 0.46 0.22 0.18 Q0 0.26 -0.22 0.18 Z", fill="#C7254A",
                        stroke=INK, stroke_width="0.05", stroke_linejoin="round"))
    return out


def ball(d, cx, cy, r, skin, mood=None, rotate=0.0):
    """A glossy ball of radius `r`; with a mood it gets a face (characters of the story)."""
    base = BASE[skin]
    fill = d.rad([base[0], base[1]], 0.38, 0.32, 0.75)
    clip = d.clip('<circle cx="0" cy="0" r="1"/>')
    shade = d.rad([(0, INK, 0), (0.7, INK, 0), (1, INK, 0.32)], 0.4, 0.35, 0.72)
    inner = [circle(0, 0, 1, fill=fill)] + _pattern(d, skin)
    if mood:
        inner += face(mood, lashes=(skin == "Girl"))
    inner += [circle(0, 0, 1, fill=shade),
              ellipse(-0.36, -0.46, 0.3, 0.17, fill=WHITE, fill_opacity="0.6",
                      transform="rotate(-32 -0.36 -0.46)"),
              circle(-0.6, -0.2, 0.06, fill=WHITE, fill_opacity="0.5")]
    parts = _behind(skin) + [group(inner, clip_path=clip),
                             circle(0, 0, 1, fill="none", stroke=INK, stroke_width=f(LINE))]
    parts += _front(skin)
    return group(parts, transform=f"translate({f(cx)} {f(cy)}) rotate({f(rotate)}) scale({f(r)})")
