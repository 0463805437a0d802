#!/usr/bin/env python3
"""Writes the SVG source of every picture of the game into tools/art/svg/, one file per picture
named as the game loads it from "VOXA/Icons/". Run by tools/art/bake; the SVG files are committed
so that a change to a picture shows as a change to its source."""

import math
import os
import sys

sys.dont_write_bytecode = True  # nothing to clean up beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import (INK, WHITE, CORAL, PINK, SKY, BLUE, YELLOW, GOLD, MINT, GREEN, PURPLE,
                    ORANGE, RED, GREY, GEM, Doc, broken_heart, circle, cloud, ellipse, f, gem,
                    group, heart, path, poly, rays, rect, shadow, sparkle, star, star_points)
from balls import SKINS, ball

PICTURES = {}


def picture(fn):
    PICTURES[fn.__name__] = fn
    return fn


def each(names):
    """Registers one picture per name, made by fn(name)."""
    def wrap(fn):
        for name, arg in names:
            PICTURES[name] = (lambda a: (lambda: fn(a)))(arg)
        return fn
    return wrap


# ---- backgrounds (540 x 1124, the size of a phone screen at half resolution) ----------------

W, H = 540, 1124


def tower(d, cx, top, floors, colours, step=150, width=300, gap_floor=None):
    """A few ring floors round a column, seen from slightly above."""
    out = [rect(cx - 34, top - 40, 68, H - top + 80, 30, fill=d.lin(["#FFFFFF", "#DDE4F5"], 0, 0,
                                                                     1, 0),
                stroke=INK, stroke_width="5")]
    for k in range(floors):
        y = top + k * step
        col = colours[k % len(colours)]
        out.append(ellipse(cx, y + 18, width / 2, 46, fill=col[1], stroke=INK, stroke_width="5"))
        out.append(ellipse(cx, y, width / 2, 44, fill=d.lin([col[0], col[1]]), stroke=INK,
                           stroke_width="5"))
        if gap_floor == k:
            out.append(path(f"M{cx + 40} {y - 40} L{cx + 120} {y - 28} L{cx + 110} {y + 30} "
                            f"L{cx + 30} {y + 42} Z", fill="#1D1A3A", fill_opacity="0.85"))
        out.append(ellipse(cx, y - 2, 36, 11, fill="#DDE4F5", stroke=INK, stroke_width="4"))
    return group(out)


def hills(d, y, colours, amp=60, seed=0):
    pts = []
    for k in range(13):
        x = -20 + k * 48
        pts.append(f"{x} {f(y - amp * (0.5 + 0.5 * math.sin(k * 1.3 + seed)))}")
    return path("M-20 " + str(H + 20) + " L" + " L".join(pts) + f" L{W + 40} {H + 20} Z",
                fill=d.lin([colours[0], colours[1]]))


def sky(d, stops):
    return rect(0, 0, W, H, fill=d.lin(stops))


@picture
def gamepage_background1():
    d = Doc(W, H)
    d.add(sky(d, ["#5CC2FF", "#A8E6FF", "#E8FBFF"]))
    d.add(circle(430, 160, 120, fill=d.rad([(0, "#FFFBD0", 1), (1, "#FFFBD0", 0)])))
    d.add(circle(430, 160, 54, fill="#FFF3A0"))
    for x, y, s in ((110, 190, 150), (360, 380, 120), (90, 560, 110), (430, 700, 140),
                    (200, 860, 100)):
        d.add(cloud(x, y, s, 0.85))
    d.add(hills(d, 1010, ("#A9F0C6", "#5FD39A"), 70, 0.5))
    d.add(hills(d, 1080, ("#7FE3A9", "#2FB879"), 50, 2.0))
    return d


@picture
def gamepage_background2():
    d = Doc(W, H)
    d.add(sky(d, ["#7B6CFF", "#FF86B8", "#FFC98A"]))
    d.add(circle(270, 930, 230, fill=d.rad([(0, "#FFF1B0", 0.9), (1, "#FFF1B0", 0)])))
    d.add(circle(270, 930, 110, fill=d.lin(["#FFF4B8", "#FFB35C"])))
    for x, y, s in ((120, 260, 130), (420, 420, 110), (150, 640, 90)):
        d.add(cloud(x, y, s, 0.5))
    for x, y, r in ((60, 90, 8), (200, 60, 6), (470, 120, 9), (330, 200, 5), (90, 420, 5)):
        d.add(sparkle(x, y, r * 2, WHITE, 0.8))
    d.add(hills(d, 1000, ("#C07BE8", "#8E4FD0"), 80, 1.0))
    d.add(hills(d, 1075, ("#9A5BE0", "#6A34B8"), 55, 3.0))
    return d


@picture
def gamepage_background3():
    d = Doc(W, H)
    d.add(sky(d, ["#1B1F5E", "#3B2E8E", "#7A4FC8"]))
    d.add(circle(400, 170, 110, fill=d.rad([(0, "#FFF6C8", 0.5), (1, "#FFF6C8", 0)])))
    d.add(circle(400, 170, 56, fill="#FFF3B8"))
    d.add(circle(425, 152, 50, fill="#2A2674"))
    stars_at = [(40, 80), (120, 150), (230, 60), (300, 220), (60, 330), (480, 330), (180, 420),
                (400, 520), (90, 610), (260, 560), (480, 700), (30, 800), (350, 780), (160, 900)]
    for k, (x, y) in enumerate(stars_at):
        d.add(sparkle(x, y, 10 + (k * 7) % 12, "#FFF6C8", 0.7 + (k % 3) * 0.1))
    d.add(hills(d, 1010, ("#4B3AA8", "#2C2170"), 70, 2.2))
    d.add(hills(d, 1080, ("#35298A", "#1E1858"), 50, 0.3))
    return d


# ---- story pictures (full screen) -------------------------------------------------------------

FLOORS = [(MINT[0], MINT[1]), (YELLOW[0], YELLOW[1]), (SKY[0], SKY[1])]


@picture
def storyOpening_1():
    """The ball, happy on top of its tower."""
    d = Doc(W, H)
    d.add(sky(d, ["#6CCBFF", "#BDEEFF", "#F3FDFF"]))
    d.add(rays(d, 270, 420, 700, 16, WHITE, 0.18, 0.5))
    for x, y, s in ((90, 160, 120), (450, 250, 100), (470, 820, 120)):
        d.add(cloud(x, y, s, 0.9))
    d.add(tower(d, 270, 640, 4, FLOORS))
    d.add(shadow(270, 640, 80, 16))
    d.add(ball(d, 270, 540, 100, "Normal", "happy"))
    for x, y, r in ((120, 420, 22), (420, 440, 18), (160, 560, 12), (400, 580, 14)):
        d.add(sparkle(x, y, r, "#FFE066"))
    return d


@picture
def storyOpening_2():
    """The ball meets the girl ball: hearts between them."""
    d = Doc(W, H)
    d.add(sky(d, ["#FFB3D6", "#FFE0EE", "#FFF6FA"]))
    d.add(rays(d, 270, 440, 700, 16, WHITE, 0.25, 0.5))
    d.add(cloud(100, 150, 110, 0.9), cloud(440, 220, 90, 0.9))
    d.add(tower(d, 270, 660, 4, FLOORS))
    d.add(shadow(190, 660, 62, 13), shadow(360, 660, 56, 12))
    d.add(ball(d, 185, 582, 80, "Normal", "happy", -6))
    d.add(ball(d, 362, 590, 72, "Girl", "closed", 6))
    d.add(heart(d, 272, 430, 90), heart(d, 200, 360, 50, opacity=0.85),
          heart(d, 350, 330, 40, opacity=0.7))
    for x, y in ((110, 470), (440, 460), (270, 300)):
        d.add(sparkle(x, y, 18, "#FF7AA8"))
    return d


@picture
def storyOpening_3():
    """They part: the girl ball falls down through a gap, the ball is left above."""
    d = Doc(W, H)
    d.add(sky(d, ["#3A3C8E", "#7C5CC8", "#C79BE8"]))
    d.add(cloud(90, 140, 120, 0.35), cloud(450, 260, 100, 0.35))
    d.add(tower(d, 270, 520, 5, [(PURPLE[0], PURPLE[1]), (SKY[0], SKY[1])], step=170,
                gap_floor=0))
    d.add(shadow(180, 520, 58, 12))
    d.add(ball(d, 178, 446, 76, "Normal", "sad"))
    # the girl ball falling, with motion streaks above it
    for k, x in enumerate((318, 345, 372)):
        d.add(path(f"M{x} {500 - k * 8} L{x} {560 - k * 8}", stroke=WHITE, stroke_width="8",
                   stroke_linecap="round", stroke_opacity="0.7"))
    d.add(ball(d, 345, 628, 58, "Girl", "anxious", 20))
    d.add(broken_heart(d, 300, 320, 90))
    return d


@picture
def storyCombine():
    """The joining: the two balls together again."""
    d = Doc(W, H)
    d.add(sky(d, ["#FF9CC8", "#FFD4E6", "#FFF4D6"]))
    d.add(rays(d, 270, 560, 900, 20, WHITE, 0.35, 0.5))
    d.add(circle(270, 560, 300, fill=d.rad([(0, "#FFFFFF", 0.9), (1, "#FFFFFF", 0)])))
    d.add(heart(d, 270, 520, 380, outline=True, opacity=0.95))
    d.add(shadow(270, 790, 170, 24))
    d.add(ball(d, 190, 680, 110, "Normal", "closed", -10))
    d.add(ball(d, 350, 690, 100, "Girl", "love", 10))
    for x, y, r in ((80, 300, 26), (460, 330, 22), (100, 880, 20), (440, 900, 24), (270, 230, 18)):
        d.add(sparkle(x, y, r, "#FFE066"))
    for x, y, s in ((90, 560, 50), (460, 620, 44), (150, 240, 36), (400, 210, 40)):
        d.add(heart(d, x, y, s, opacity=0.8))
    return d


# ---- result pictures (win screen; transparent, they sit on a panel) ---------------------------

RW, RH = 640, 440


def glow(d, cx, cy, r, colour=WHITE, opacity=0.9):
    return circle(cx, cy, r, fill=d.rad([(0, colour, opacity), (1, colour, 0)]))


def trophy(d, cx, cy, s):
    g = d.lin([GOLD[0], GOLD[1]], 0, 0, 1, 1)
    st = {"stroke": INK, "stroke_width": f(s * 0.035), "stroke_linejoin": "round"}
    return group([
        path(f"M{f(cx - s * 0.5)} {f(cy - s * 0.55)} Q{f(cx - s * 0.95)} {f(cy - s * 0.5)} "
             f"{f(cx - s * 0.75)} {f(cy - s * 0.1)} Q{f(cx - s * 0.6)} {f(cy + s * 0.15)} "
             f"{f(cx - s * 0.3)} {f(cy + s * 0.05)}", fill="none", stroke=GOLD[1],
             stroke_width=f(s * 0.09), stroke_linecap="round"),
        path(f"M{f(cx + s * 0.5)} {f(cy - s * 0.55)} Q{f(cx + s * 0.95)} {f(cy - s * 0.5)} "
             f"{f(cx + s * 0.75)} {f(cy - s * 0.1)} Q{f(cx + s * 0.6)} {f(cy + s * 0.15)} "
             f"{f(cx + s * 0.3)} {f(cy + s * 0.05)}", fill="none", stroke=GOLD[1],
             stroke_width=f(s * 0.09), stroke_linecap="round"),
        path(f"M{f(cx - s * 0.55)} {f(cy - s * 0.65)} L{f(cx + s * 0.55)} {f(cy - s * 0.65)} "
             f"Q{f(cx + s * 0.5)} {f(cy + s * 0.15)} {f(cx)} {f(cy + s * 0.22)} "
             f"Q{f(cx - s * 0.5)} {f(cy + s * 0.15)} {f(cx - s * 0.55)} {f(cy - s * 0.65)} Z",
             fill=g, **st),
        rect(cx - s * 0.1, cy + s * 0.2, s * 0.2, s * 0.25, 0, fill=GOLD[1], **st),
        rect(cx - s * 0.38, cy + s * 0.43, s * 0.76, s * 0.2, s * 0.05, fill="#8A5CF0", **st),
        star(d, cx, cy - s * 0.25, s * 0.22, (WHITE, "#FFF3B0"), True),
        ellipse(cx - s * 0.3, cy - s * 0.4, s * 0.07, s * 0.18, fill=WHITE, fill_opacity="0.5"),
    ])


def medal(d, cx, cy, s):
    st = {"stroke": INK, "stroke_width": f(s * 0.035), "stroke_linejoin": "round"}
    return group([
        path(poly([(cx - s * 0.35, cy - s * 0.9), (cx - s * 0.05, cy - s * 0.9),
                   (cx + s * 0.12, cy - s * 0.2), (cx - s * 0.18, cy - s * 0.2)]),
             fill="#3E8BFF", **st),
        path(poly([(cx + s * 0.35, cy - s * 0.9), (cx + s * 0.05, cy - s * 0.9),
                   (cx - s * 0.12, cy - s * 0.2), (cx + s * 0.18, cy - s * 0.2)]),
             fill="#FF5C9A", **st),
        circle(cx, cy + s * 0.2, s * 0.5, fill=d.lin([GOLD[0], GOLD[1]], 0, 0, 1, 1), **st),
        circle(cx, cy + s * 0.2, s * 0.36, fill="none", stroke="#C98A10",
               stroke_width=f(s * 0.04)),
        star(d, cx, cy + s * 0.2, s * 0.26, (WHITE, "#FFE98A"), True),
    ])


def crown(d, cx, cy, s, colours=GOLD, jewel="#FF5C9A"):
    st = {"stroke": INK, "stroke_width": f(s * 0.05), "stroke_linejoin": "round"}
    pts = [(cx - s * 0.5, cy + s * 0.3), (cx - s * 0.55, cy - s * 0.3),
           (cx - s * 0.25, cy - s * 0.02), (cx, cy - s * 0.42), (cx + s * 0.25, cy - s * 0.02),
           (cx + s * 0.55, cy - s * 0.3), (cx + s * 0.5, cy + s * 0.3)]
    return group([
        path(poly(pts), fill=d.lin([colours[0], colours[1]]), **st),
        rect(cx - s * 0.52, cy + s * 0.2, s * 1.04, s * 0.16, s * 0.05, fill=colours[1], **st),
        circle(cx - s * 0.55, cy - s * 0.32, s * 0.07, fill=colours[0], **st),
        circle(cx, cy - s * 0.44, s * 0.08, fill=colours[0], **st),
        circle(cx + s * 0.55, cy - s * 0.32, s * 0.07, fill=colours[0], **st),
        circle(cx, cy + s * 0.06, s * 0.09, fill=jewel, **st),
    ])


def confetti(cx, cy, w, h, n, seed=1):
    cols = ["#FF5C9A", "#3E8BFF", "#FFB21F", "#1FBF8A", "#8A5CF0", "#FF7A1F"]
    out = []
    for k in range(n):
        x = cx - w / 2 + ((k * 97 + seed * 31) % 100) / 100 * w
        y = cy - h / 2 + ((k * 61 + seed * 17) % 100) / 100 * h
        a = (k * 47) % 180
        out.append(rect(x - 7, y - 4, 14, 8, 3, fill=cols[k % len(cols)],
                        transform=f"rotate({a} {f(x)} {f(y)})"))
    return group(out)


def win(n):
    d = Doc(RW, RH)
    cx, cy = RW / 2, RH / 2
    d.add(glow(d, cx, cy, 230, "#FFF3B0", 0.9))
    d.add(rays(d, cx, cy, 218, 14, "#FFD84D", 0.35, 0.5, n * 0.2))
    if n == 1:
        d.add(trophy(d, cx, cy + 10, 260))
        d.add(star(d, cx - 200, cy - 60, 36), star(d, cx + 200, cy - 70, 30))
    elif n == 2:
        d.add(confetti(cx, cy, 560, 380, 28, 2))
        d.add(shadow(cx, cy + 170, 90, 16))
        d.add(ball(d, cx, cy + 10, 130, "Normal", "happy", -8))
        d.add(star(d, cx - 190, cy - 110, 34), star(d, cx + 185, cy - 120, 28))
    elif n == 3:
        d.add(medal(d, cx, cy + 24, 230))
        d.add(sparkle(cx - 170, cy - 90, 30, "#FFB21F"), sparkle(cx + 170, cy + 60, 26, "#FF5C9A"))
    elif n == 4:
        d.add(shadow(cx, cy + 180, 80, 14))
        d.add(ball(d, cx, cy + 50, 120, "Normal", "closed"))
        d.add(crown(d, cx, cy - 90, 160))
        d.add(confetti(cx, cy, 600, 400, 18, 5))
    else:
        for k, (dx, dy, r) in enumerate(((-170, 40, 80), (0, -20, 110), (170, 40, 80))):
            d.add(star(d, cx + dx, cy + dy, r, rot=(k - 1) * 0.2))
        d.add(sparkle(cx - 250, cy - 100, 24, "#FF5C9A"), sparkle(cx + 250, cy - 110, 28,
                                                                  "#3E8BFF"),
              sparkle(cx, cy + 150, 22, "#1FBF8A"))
    return d


each([(f"success_{n}", n) for n in range(1, 6)])(win)


@picture
def storyMode_Success():
    d = Doc(RW, RH)
    cx, cy = RW / 2, RH / 2
    d.add(glow(d, cx, cy, 230, "#FFD6E8", 1))
    d.add(rays(d, cx, cy, 218, 16, "#FF9CC8", 0.35))
    d.add(heart(d, cx, cy - 20, 260, opacity=0.95))
    d.add(shadow(cx, cy + 180, 140, 16))
    d.add(ball(d, cx - 75, cy + 100, 84, "Normal", "closed", -8))
    d.add(ball(d, cx + 75, cy + 106, 78, "Girl", "love", 8))
    d.add(sparkle(cx - 240, cy - 100, 26, "#FFB21F"), sparkle(cx + 240, cy - 80, 22, "#FFB21F"))
    return d


@picture
def storyMode_Failure():
    d = Doc(RW, RH)
    cx, cy = RW / 2, RH / 2
    d.add(glow(d, cx, cy, 230, "#D8DDF5", 1))
    rain = [path(f"M{x} {y} l-8 26", stroke="#6FA8FF", stroke_width="7", stroke_linecap="round")
            for x, y in ((cx - 110, cy - 20), (cx - 55, cy + 5), (cx, cy - 25), (cx + 55, cy),
                         (cx + 110, cy - 25), (cx - 140, cy + 40), (cx + 140, cy + 35))]
    d.add(group(rain))
    d.add(cloud(cx, cy - 100, 220, 1, "#D9E0F2", INK))
    d.add(shadow(cx - 20, cy + 196, 96, 15))
    d.add(ball(d, cx - 20, cy + 100, 100, "Normal", "sad"))
    d.add(broken_heart(d, cx + 180, cy + 70, 90))
    return d


# ---- emoji shown above the ball ---------------------------------------------------------------

def emoji(mood):
    d = Doc(160, 160)
    bubble = (f"M80 10 C122 10 150 36 150 72 C150 108 122 132 92 132 L80 152 L68 132 "
              f"C38 132 10 108 10 72 C10 36 38 10 80 10 Z")
    d.add(path(bubble, fill=WHITE, stroke=INK, stroke_width="6", stroke_linejoin="round"))
    d.add(ball(d, 80, 72, 46, "Normal", mood))
    return d


@picture
def emoji_Anxious():
    return emoji("anxious")


@picture
def emoji_Adored():
    return emoji("love")


# ---- skin pictures: the skin screen, the turntable, the tips and the unlock banner ------------

def skin_icon(name):
    d = Doc(256, 256)
    d.add(shadow(128, 226, 78, 14, 0.2))
    # Ears, stem and headband tails stand out of the ball: those balls are drawn a little smaller.
    cx = 116 if name == "Ninja" else 128
    cy = 142 if name == "Pikachu" else 128
    d.add(ball(d, cx, cy, 90 if name in ("Pikachu", "Pumpkin", "Ninja") else 100, name))
    return d


each([(f"choose_skin_{s}", s) for s in SKINS])(skin_icon)



# ---- panels, plates, bars and buttons ---------------------------------------------------------

def plate(d, x, y, w, h, colours, lip, rim=WHITE, radius=None):
    """A raised rounded plate: a darker lip below, a soft gradient face, a light rim and gloss."""
    r = h / 2 if radius is None else radius
    return group([
        rect(x, y + h * 0.08, w, h * 0.92, r, fill=lip),
        rect(x, y, w, h * 0.9, r, fill=d.lin([colours[0], colours[1]]), stroke=rim,
             stroke_width=f(max(3, h * 0.05))),
        rect(x + r * 0.5, y + h * 0.1, w - r, h * 0.22, h * 0.11, fill=WHITE, fill_opacity="0.35"),
    ])


def pill_doc(w, h, colours, lip, rim=WHITE):
    pad = 4
    d = Doc(w, h, [h // 2 - 2, h // 2 - 2, h // 2 - 2, h // 2 - 2])
    d.add(plate(d, pad, pad, w - 2 * pad, h - 2 * pad, colours, lip, rim))
    return d


BUTTONS = {"yellow": (YELLOW, "#D98A0C"), "green": (MINT, "#0E9468"), "blue": (BLUE, "#2342B0"),
           "pink": (PINK, "#D63A78"), "grey": (GREY, "#8088A0"), "orange": (ORANGE, "#D0560E")}


def button(colour):
    colours, lip = BUTTONS[colour]
    return pill_doc(192, 120, colours, lip)


each([(f"btn_{c}", c) for c in BUTTONS])(button)


def panel(colours):
    """A card with a coloured frame; the corners stay whole when it stretches."""
    d = Doc(192, 192, [64, 64, 64, 64])
    d.add(rect(6, 14, 180, 174, 48, fill=INK, fill_opacity="0.25"))
    d.add(rect(6, 6, 180, 174, 48, fill=d.lin([colours[0], colours[1]]), stroke=WHITE,
               stroke_width="4"))
    d.add(rect(20, 20, 152, 146, 36, fill=d.lin(["#FFFFFF", "#EEF3FF"])))
    return d


each([("panel_main", SKY), ("panel_story", PINK), ("panel_gold", GOLD)])(panel)


@picture
def panel_title():
    d = Doc(320, 112, [54, 50, 54, 50])
    d.add(plate(d, 4, 4, 312, 104, ORANGE, "#C84E0A"))
    return d


@picture
def input_bg():
    d = Doc(160, 96, [40, 40, 40, 40])
    d.add(rect(4, 4, 152, 88, 30, fill="#F4F7FF", stroke="#B9C3E0", stroke_width="5"))
    d.add(rect(14, 12, 132, 14, 7, fill=INK, fill_opacity="0.06"))
    return d


@picture
def levelTitle_Universal():
    d = Doc(600, 150)
    d.add(plate(d, 30, 14, 540, 122, BLUE, "#2342B0"))
    d.add(star(d, 46, 74, 40), star(d, 554, 74, 40))
    d.add(sparkle(100, 24, 14), sparkle(500, 128, 12))
    return d


@picture
def levelTitle_Story():
    d = Doc(600, 150)
    d.add(plate(d, 30, 14, 540, 122, PINK, "#D63A78"))
    d.add(heart(d, 46, 76, 78, (WHITE, "#FFC2DC")), heart(d, 554, 76, 78, (WHITE, "#FFC2DC")))
    d.add(sparkle(100, 24, 14), sparkle(500, 128, 12))
    return d


def bar_back():
    d = Doc(160, 56, [26, 26, 26, 26])
    d.add(rect(3, 3, 154, 50, 25, fill=INK, fill_opacity="0.35", stroke=WHITE, stroke_width="5"))
    d.add(rect(12, 10, 136, 10, 5, fill=INK, fill_opacity="0.25"))
    return d


@picture
def progressBar_Universal():
    return bar_back()


@picture
def progressBar_Story():
    d = bar_back()
    d.body[0] = rect(3, 3, 154, 50, 25, fill="#7A2450", fill_opacity="0.4", stroke=WHITE,
                     stroke_width="5")
    return d


def bar_fill(colours):
    d = Doc(160, 56, [26, 26, 26, 26])
    d.add(rect(3, 3, 154, 50, 25, fill=d.lin([colours[0], colours[1]])))
    d.add(rect(16, 9, 128, 12, 6, fill=WHITE, fill_opacity="0.45"))
    return d


@picture
def progressFill_Universal():
    return bar_fill(YELLOW)


@picture
def progressFill_Story():
    return bar_fill(PINK)


@picture
def sliderHandle_Universal():
    d = Doc(96, 96)
    d.add(circle(48, 52, 42, fill="#D98A0C"))
    d.add(circle(48, 48, 42, fill=d.lin([YELLOW[0], YELLOW[1]]), stroke=WHITE, stroke_width="6"))
    d.add(star(d, 48, 50, 24, (WHITE, "#FFF3B0"), False))
    return d


@picture
def sliderHandle_Story():
    d = Doc(96, 96)
    d.add(ball(d, 48, 48, 40, "Normal", "happy"))
    return d


@picture
def girl_marker():
    d = Doc(88, 88)
    d.add(ball(d, 44, 48, 34, "Girl", "closed"))
    return d


@picture
def icon_diamond():
    d = Doc(96, 96)
    d.add(gem(d, 48, 50, 84))
    d.add(sparkle(80, 20, 12))
    return d


@picture
def diamond_box():
    """The diamond box that flies over the level screen."""
    d = Doc(180, 160)
    st = {"stroke": INK, "stroke_width": "6", "stroke_linejoin": "round"}
    d.add(shadow(90, 150, 66, 8))
    d.add(rect(24, 80, 132, 68, 14, fill=d.lin(["#B58CFF", "#6C4DF0"]), **st))
    d.add(rect(78, 80, 24, 68, 0, fill=YELLOW[1], **st))
    d.add(path("M16 76 Q90 40 164 76 L164 96 Q90 70 16 96 Z", fill=d.lin(["#CDB4FF", "#8A6CFF"]),
               **st))
    d.add(rect(74, 66, 32, 34, 6, fill=YELLOW[1], **st))
    d.add(glow(d, 90, 40, 50, "#FFF3B0", 0.9))
    d.add(gem(d, 90, 40, 64))
    d.add(sparkle(30, 30, 16, "#FFE066"), sparkle(160, 24, 12, "#FFE066"))
    return d


@picture
def skinUnlock_banner():
    """Behind the picture of a skin just earned; the title goes on the ribbon."""
    d = Doc(720, 440)
    d.add(glow(d, 360, 190, 220, "#FFF3B0", 1))
    d.add(rays(d, 360, 190, 220, 18, "#FFD84D", 0.5))
    st = {"stroke": INK, "stroke_width": "6", "stroke_linejoin": "round"}
    d.add(path("M60 330 L140 330 L140 410 L100 390 L60 410 Z", fill="#C2306A", **st))
    d.add(path("M660 330 L580 330 L580 410 L620 390 L660 410 Z", fill="#C2306A", **st))
    d.add(path("M110 300 Q360 350 610 300 L610 390 Q360 440 110 390 Z",
               fill=d.lin([PINK[0], PINK[1]]), **st))
    for x, y, r in ((120, 80, 26), (600, 90, 22), (190, 250, 14), (540, 240, 16)):
        d.add(sparkle(x, y, r, "#FFB21F"))
    return d


# ---- round icon buttons ---------------------------------------------------------------------

def disc(d, s, colours, lip):
    c = s / 2
    r = s * 0.44
    return [circle(c, c + s * 0.04, r, fill=lip),
            circle(c, c, r, fill=d.lin([colours[0], colours[1]]), stroke=WHITE,
                   stroke_width=f(s * 0.045)),
            ellipse(c, c - r * 0.55, r * 0.6, r * 0.22, fill=WHITE, fill_opacity="0.3")]


def gear_d(cx, cy, ro, ri, teeth):
    pts = []
    for k in range(teeth * 4):
        a = 2 * math.pi * k / (teeth * 4)
        rr = ro if (k % 4) in (1, 2) else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def glyph(d, kind, s, colour):
    """White symbols for the icon buttons, on a disc of `s` pixels."""
    c = s / 2
    u = s / 160  # the symbols are drawn for 160 pixels
    W_ = {"fill": WHITE}
    line = {"fill": "none", "stroke": WHITE, "stroke_width": f(14 * u), "stroke_linecap": "round",
            "stroke_linejoin": "round"}
    if kind == "setting":
        return [path(gear_d(c, c, 44 * u, 34 * u, 8) + " " + poly(
            [(c + 15 * u * math.cos(a / 12 * 2 * math.pi), c + 15 * u * math.sin(a / 12 * 2 *
                                                                                    math.pi))
             for a in range(12)]), fill=WHITE, fill_rule="evenodd")]
    if kind == "help":
        return [circle(c, c - 10 * u, 30 * u, **W_), rect(c - 16 * u, c + 12 * u, 32 * u, 22 * u,
                                                           6 * u, **W_),
                rect(c - 12 * u, c + 38 * u, 24 * u, 8 * u, 4 * u, **W_),
                path(f"M{f(c - 8 * u)} {f(c - 18 * u)} Q{f(c)} {f(c - 30 * u)} {f(c + 8 * u)} "
                     f"{f(c - 18 * u)}", fill="none", stroke=colour, stroke_width=f(6 * u),
                     stroke_linecap="round")]
    if kind == "skin":
        return [circle(c, c, 40 * u, **W_),
                path(f"M{f(c - 40 * u)} {f(c)} H{f(c + 40 * u)} M{f(c)} {f(c - 40 * u)} "
                     f"V{f(c + 40 * u)}", fill="none", stroke=colour, stroke_width=f(6 * u)),
                path(f"M{f(c - 26 * u)} {f(c - 30 * u)} Q{f(c - 8 * u)} {f(c)} {f(c - 26 * u)} "
                     f"{f(c + 30 * u)} M{f(c + 26 * u)} {f(c - 30 * u)} Q{f(c + 8 * u)} {f(c)} "
                     f"{f(c + 26 * u)} {f(c + 30 * u)}", fill="none", stroke=colour,
                     stroke_width=f(6 * u))]
    if kind == "rank":
        return [rect(c - 46 * u, c + 2 * u, 28 * u, 38 * u, 5 * u, **W_),
                rect(c - 14 * u, c - 18 * u, 28 * u, 58 * u, 5 * u, **W_),
                rect(c + 18 * u, c + 14 * u, 28 * u, 26 * u, 5 * u, **W_),
                path(poly(star_points(c, c - 40 * u, 16 * u, 7 * u)), **W_)]
    if kind == "signin":
        return [rect(c - 42 * u, c - 34 * u, 84 * u, 76 * u, 14 * u, **W_),
                rect(c - 42 * u, c - 34 * u, 84 * u, 20 * u, 8 * u, fill=colour,
                     fill_opacity="0.35"),
                rect(c - 26 * u, c - 46 * u, 10 * u, 22 * u, 5 * u, **W_),
                rect(c + 16 * u, c - 46 * u, 10 * u, 22 * u, 5 * u, **W_),
                path(f"M{f(c - 20 * u)} {f(c + 8 * u)} L{f(c - 4 * u)} {f(c + 24 * u)} "
                     f"L{f(c + 24 * u)} {f(c - 6 * u)}", fill="none", stroke=colour,
                     stroke_width=f(10 * u), stroke_linecap="round", stroke_linejoin="round")]
    if kind == "video":
        return [rect(c - 46 * u, c - 28 * u, 66 * u, 56 * u, 12 * u, **W_),
                path(poly([(c + 24 * u, c - 6 * u), (c + 46 * u, c - 22 * u),
                           (c + 46 * u, c + 22 * u), (c + 24 * u, c + 6 * u)]), **W_),
                path(poly([(c - 22 * u, c - 14 * u), (c + 2 * u, c), (c - 22 * u, c + 14 * u)]),
                     fill=colour)]
    if kind == "turntable":
        spokes = " ".join(f"M{f(c)} {f(c)} L{f(c + 40 * u * math.cos(k * math.pi / 3))} "
                          f"{f(c + 40 * u * math.sin(k * math.pi / 3))}" for k in range(6))
        return [circle(c, c, 44 * u, **W_), path(spokes, stroke=colour, stroke_width=f(6 * u)),
                circle(c, c, 10 * u, fill=colour),
                path(poly([(c - 10 * u, c - 56 * u), (c + 10 * u, c - 56 * u), (c, c - 36 * u)]),
                     fill=WHITE, stroke=colour, stroke_width=f(3 * u))]
    if kind == "more":
        return [rect(c + dx * u, c + dy * u, 36 * u, 36 * u, 10 * u, **W_)
                for dx, dy in ((-40, -40), (4, -40), (-40, 4), (4, 4))]
    if kind == "feedback":
        return [rect(c - 44 * u, c - 30 * u, 88 * u, 62 * u, 12 * u, **W_),
                path(f"M{f(c - 36 * u)} {f(c - 22 * u)} L{f(c)} {f(c + 6 * u)} "
                     f"L{f(c + 36 * u)} {f(c - 22 * u)}", fill="none", stroke=colour,
                     stroke_width=f(8 * u), stroke_linecap="round", stroke_linejoin="round")]
    if kind == "home":
        return [path(poly([(c, c - 44 * u), (c + 46 * u, c - 2 * u), (c + 32 * u, c - 2 * u),
                           (c + 32 * u, c + 40 * u), (c - 32 * u, c + 40 * u),
                           (c - 32 * u, c - 2 * u), (c - 46 * u, c - 2 * u)]), **W_),
                rect(c - 10 * u, c + 12 * u, 20 * u, 28 * u, 5 * u, fill=colour)]
    if kind == "replay":
        return [path(f"M{f(c + 34 * u)} {f(c + 14 * u)} A36 36 0 1 1 {f(c + 28 * u)} "
                     f"{f(c - 24 * u)}".replace("A36 36", f"A{f(36 * u)} {f(36 * u)}"), **line),
                path(poly([(c + 12 * u, c - 34 * u), (c + 44 * u, c - 38 * u),
                           (c + 36 * u, c - 6 * u)]), **W_)]
    if kind == "play":
        return [path(poly([(c - 22 * u, c - 38 * u), (c + 40 * u, c), (c - 22 * u, c + 38 * u)]),
                     stroke=WHITE, stroke_width=f(10 * u), stroke_linejoin="round", **W_)]
    if kind == "share":
        return [path(f"M{f(c + 26 * u)} {f(c - 28 * u)} L{f(c - 24 * u)} {f(c)} "
                     f"L{f(c + 26 * u)} {f(c + 28 * u)}", **line),
                circle(c + 26 * u, c - 28 * u, 16 * u, **W_), circle(c - 24 * u, c, 16 * u, **W_),
                circle(c + 26 * u, c + 28 * u, 16 * u, **W_)]
    if kind == "close":
        return [path(f"M{f(c - 24 * u)} {f(c - 24 * u)} L{f(c + 24 * u)} {f(c + 24 * u)} "
                     f"M{f(c + 24 * u)} {f(c - 24 * u)} L{f(c - 24 * u)} {f(c + 24 * u)}",
                     fill="none", stroke=WHITE, stroke_width=f(18 * u), stroke_linecap="round")]
    if kind == "pause":
        return [rect(c - 26 * u, c - 32 * u, 18 * u, 64 * u, 8 * u, **W_),
                rect(c + 8 * u, c - 32 * u, 18 * u, 64 * u, 8 * u, **W_)]
    if kind == "sound":
        return [path(poly([(c - 40 * u, c - 14 * u), (c - 20 * u, c - 14 * u), (c + 4 * u,
                                                                                c - 36 * u),
                           (c + 4 * u, c + 36 * u), (c - 20 * u, c + 14 * u),
                           (c - 40 * u, c + 14 * u)]), stroke=WHITE, stroke_width=f(6 * u),
                     stroke_linejoin="round", **W_),
                path(f"M{f(c + 18 * u)} {f(c - 18 * u)} Q{f(c + 32 * u)} {f(c)} {f(c + 18 * u)} "
                     f"{f(c + 18 * u)} M{f(c + 30 * u)} {f(c - 32 * u)} Q{f(c + 54 * u)} {f(c)} "
                     f"{f(c + 30 * u)} {f(c + 32 * u)}", **line)]
    if kind == "music":
        return [path(f"M{f(c - 16 * u)} {f(c + 26 * u)} V{f(c - 34 * u)} L{f(c + 32 * u)} "
                     f"{f(c - 44 * u)} V{f(c + 16 * u)}", **line),
                ellipse(c - 28 * u, c + 28 * u, 16 * u, 12 * u, **W_),
                ellipse(c + 20 * u, c + 18 * u, 16 * u, 12 * u, **W_)]
    raise ValueError(kind)


ICON_BUTTONS = {
    "icon_setting": ("setting", GREY, "#7C86A4"), "icon_help": ("help", MINT, "#0E9468"),
    "icon_skin": ("skin", ORANGE, "#D0560E"), "icon_rank": ("rank", PURPLE, "#4A2FC0"),
    "icon_signin": ("signin", PINK, "#D63A78"), "icon_video": ("video", GREEN, "#23883A"),
    "icon_turntable": ("turntable", YELLOW, "#D98A0C"), "icon_more": ("more", BLUE, "#2342B0"),
    "icon_feedback": ("feedback", SKY, "#2A66D0"), "icon_home": ("home", BLUE, "#2342B0"),
    "icon_replay": ("replay", MINT, "#0E9468"), "icon_play": ("play", YELLOW, "#D98A0C"),
    "icon_share": ("share", PURPLE, "#4A2FC0"), "icon_sound": ("sound", SKY, "#2A66D0"),
    "icon_music": ("music", PINK, "#D63A78"), "btn_close": ("close", RED, "#B51E2E"),
    "btn_pause": ("pause", BLUE, "#2342B0"),
}


def icon_button(name):
    kind, colours, lip = ICON_BUTTONS[name]
    s = 120 if name in ("btn_close", "btn_pause") else 160
    d = Doc(s, s)
    d.add(*disc(d, s, colours, lip))
    d.add(group(glyph(d, kind, s, lip)))
    return d


each([(n, n) for n in ICON_BUTTONS])(icon_button)



# ---- skin screen parts ------------------------------------------------------------------------

@picture
def skin_slot():
    d = Doc(200, 200)
    d.add(rect(8, 16, 184, 178, 40, fill="#9FB3E8"))
    d.add(rect(8, 8, 184, 178, 40, fill=d.lin(["#FFFFFF", "#E3ECFF"]), stroke=WHITE,
               stroke_width="4"))
    d.add(ellipse(100, 150, 60, 12, fill="#C9D6F5"))
    return d


@picture
def skin_slot_mask():
    """Laid over a locked skin."""
    d = Doc(200, 200)
    d.add(rect(8, 8, 184, 186, 40, fill=INK, fill_opacity="0.5"))
    return d


@picture
def skin_lock():
    d = Doc(88, 100)
    st = {"stroke": INK, "stroke_width": "6", "stroke_linejoin": "round"}
    d.add(path("M24 46 V32 A20 20 0 0 1 64 32 V46", fill="none", stroke=INK, stroke_width="20",
               stroke_linecap="round"))
    d.add(path("M24 46 V32 A20 20 0 0 1 64 32 V46", fill="none", stroke="#C9D2EC",
               stroke_width="9", stroke_linecap="round"))
    d.add(rect(8, 42, 72, 52, 14, fill=d.lin([GOLD[0], GOLD[1]]), **st))
    d.add(circle(44, 62, 8, fill=INK), rect(40, 64, 8, 16, 3, fill=INK))
    return d


@picture
def skin_tick():
    d = Doc(88, 88)
    d.add(circle(44, 48, 38, fill="#0E9468"))
    d.add(circle(44, 44, 38, fill=d.lin([MINT[0], MINT[1]]), stroke=WHITE, stroke_width="6"))
    d.add(path("M26 44 L40 58 L62 32", fill="none", stroke=WHITE, stroke_width="11",
               stroke_linecap="round", stroke_linejoin="round"))
    return d


@picture
def skin_coming():
    """An empty slot: a wrapped present, more skins to come."""
    d = Doc(200, 200)
    st = {"stroke": INK, "stroke_width": "6", "stroke_linejoin": "round"}
    d.add(shadow(100, 170, 60, 10, 0.18))
    d.add(rect(46, 92, 108, 74, 10, fill=d.lin(["#C6B2FF", "#8A6CFF"]), **st))
    d.add(rect(38, 72, 124, 28, 8, fill=d.lin(["#D9CCFF", "#A48CFF"]), **st))
    d.add(rect(88, 72, 24, 94, 0, fill=d.lin([PINK[0], PINK[1]]), **st))
    d.add(path("M100 72 Q70 34 60 54 Q56 70 100 72 Z", fill=PINK[1], **st))
    d.add(path("M100 72 Q130 34 140 54 Q144 70 100 72 Z", fill=PINK[1], **st))
    d.add(sparkle(40, 40, 16, "#FFB21F"), sparkle(164, 50, 12, "#FFB21F"),
          sparkle(170, 120, 10, "#FFB21F"))
    return d


@picture
def skin_owned():
    """The badge of a skin the player owns, on the skin tips panel."""
    d = Doc(140, 140)
    d.add(path(poly(star_points(70, 70, 64, 52, 12)), fill=d.lin([MINT[0], MINT[1]]), stroke=WHITE,
               stroke_width="6", stroke_linejoin="round"))
    d.add(path("M44 70 L62 88 L98 50", fill="none", stroke=WHITE, stroke_width="14",
               stroke_linecap="round", stroke_linejoin="round"))
    return d


# ---- daily sign-in ----------------------------------------------------------------------------

def sign_card(signed):
    d = Doc(200, 250)
    colours = (("#F1F3F8", "#CCD3E4"), "#A9B1C6") if signed else ((YELLOW[0], "#FFCF5C"),
                                                                    "#D98A0C")
    d.add(rect(8, 18, 184, 226, 34, fill=colours[1]))
    d.add(rect(8, 8, 184, 226, 34, fill=d.lin([colours[0][0], colours[0][1]]), stroke=WHITE,
               stroke_width="5"))
    d.add(rect(20, 20, 160, 40, 20, fill=WHITE, fill_opacity="0.45"))
    return d


@picture
def sign_item():
    return sign_card(False)


@picture
def sign_item_signed():
    return sign_card(True)


@picture
def sign_tick():
    d = Doc(120, 120)
    d.add(circle(60, 60, 54, fill=WHITE, fill_opacity="0.8"))
    d.add(path("M28 62 L52 86 L94 34", fill="none", stroke="#0E9468", stroke_width="20",
               stroke_linecap="round", stroke_linejoin="round"))
    d.add(path("M28 62 L52 86 L94 34", fill="none", stroke=MINT[1], stroke_width="12",
               stroke_linecap="round", stroke_linejoin="round"))
    return d


def sign_day(n):
    """The reward of day n: more diamonds each day, a chest on the seventh."""
    d = Doc(160, 130)
    d.add(shadow(80, 118, 58, 8, 0.18))
    if n == 7:
        st = {"stroke": INK, "stroke_width": "5", "stroke_linejoin": "round"}
        d.add(glow(d, 80, 60, 70, "#FFF3B0", 1))
        d.add(rect(26, 60, 108, 56, 10, fill=d.lin(["#FFB866", "#D0560E"]), **st))
        d.add(gem(d, 58, 52, 40), gem(d, 102, 50, 44), gem(d, 80, 40, 50))
        d.add(path("M20 58 Q80 30 140 58 L140 74 Q80 52 20 74 Z",
                   fill=d.lin([GOLD[0], GOLD[1]]), **st))
        d.add(rect(70, 58, 20, 26, 5, fill=GOLD[1], **st))
        d.add(sparkle(24, 24, 12), sparkle(140, 30, 10))
        return d
    layouts = {1: [(80, 62, 70)], 2: [(58, 66, 56), (102, 62, 56)],
               3: [(50, 74, 48), (110, 74, 48), (80, 50, 54)],
               4: [(46, 80, 44), (114, 80, 44), (64, 52, 46), (98, 50, 48)],
               5: [(38, 84, 40), (80, 86, 42), (122, 84, 40), (58, 56, 44), (102, 54, 46)],
               6: [(34, 88, 38), (70, 90, 40), (108, 90, 40), (136, 84, 32), (52, 62, 42),
                   (92, 60, 44), (74, 34, 40)]}
    for x, y, s_ in layouts[n]:
        d.add(gem(d, x, y, s_))
    d.add(sparkle(140, 24, 12))
    return d


each([(f"sign_day{n}", n) for n in range(1, 8)])(sign_day)


# ---- lucky turntable --------------------------------------------------------------------------

# Sector k (1 to 6) is centred k x 60 degrees anticlockwise from the top: the dial turns k x 60
# degrees clockwise to bring sector k under the pointer. Skins on 1 and 4, diamonds elsewhere.
SECTOR_COLOURS = {1: PINK, 2: YELLOW, 3: SKY, 4: PURPLE, 5: MINT, 6: ORANGE}
SECTOR_GEMS = {2: 2, 3: 1, 5: 3, 6: 1}


def sector_dir(k, radius, c):
    a = math.radians(60 * k)
    return c - radius * math.sin(a), c - radius * math.cos(a)


@picture
def round_wheel():
    s, c = 640, 320
    d = Doc(s, s)
    d.add(circle(c, c + 10, 312, fill=INK, fill_opacity="0.3"))
    d.add(circle(c, c, 312, fill=d.lin(["#8A6CFF", "#4A2FC0"]), stroke=WHITE, stroke_width="6"))
    R = 266
    for k in range(1, 7):
        a0, a1 = math.radians(60 * k - 30), math.radians(60 * k + 30)
        p0 = (c - R * math.sin(a0), c - R * math.cos(a0))
        p1 = (c - R * math.sin(a1), c - R * math.cos(a1))
        col = SECTOR_COLOURS[k]
        fill = d.rad([col[0], col[1]], 0.5, 0.5, 0.5)
        d.add(path(f"M{c} {c} L{f(p0[0])} {f(p0[1])} A{R} {R} 0 0 0 {f(p1[0])} {f(p1[1])} Z",
                   fill=fill, stroke=WHITE, stroke_width="8", stroke_linejoin="round"))
        if k in SECTOR_GEMS:
            gx, gy = sector_dir(k, 190, c)
            count = SECTOR_GEMS[k]
            for j in range(count):
                off = (j - (count - 1) / 2) * 46
                tx, ty = math.cos(math.radians(60 * k)), -math.sin(math.radians(60 * k))
                d.add(gem(d, gx - off * tx, gy + off * ty * -1, 62))
        else:
            gx, gy = sector_dir(k, 175, c)
            d.add(circle(gx, gy, 62, fill=WHITE, fill_opacity="0.55", stroke=WHITE,
                         stroke_width="4"))
    for j in range(24):
        a = 2 * math.pi * j / 24
        d.add(circle(c + 290 * math.cos(a), c + 290 * math.sin(a), 10,
                     fill="#FFF3B0" if j % 2 else "#FFB21F", stroke=INK, stroke_width="3"))
    d.add(circle(c, c, 40, fill=d.lin([GOLD[0], GOLD[1]]), stroke=INK, stroke_width="5"))
    return d


@picture
def round_light():
    """The highlight of one sector, drawn over the sector at the top; turned for the others."""
    s, c, R = 640, 320, 266
    d = Doc(s, s)
    a0, a1 = math.radians(-30), math.radians(30)
    p0 = (c - R * math.sin(a0), c - R * math.cos(a0))
    p1 = (c - R * math.sin(a1), c - R * math.cos(a1))
    d.add(path(f"M{c} {c} L{f(p0[0])} {f(p0[1])} A{R} {R} 0 0 0 {f(p1[0])} {f(p1[1])} Z",
               fill=d.rad([(0, WHITE, 0.35), (1, "#FFF3B0", 0.9)], 0.5, 1, 1), stroke="#FFF3B0",
               stroke_width="10", stroke_linejoin="round"))
    return d


@picture
def round_pointer():
    d = Doc(140, 190)
    st = {"stroke": INK, "stroke_width": "6", "stroke_linejoin": "round"}
    d.add(path("M70 182 L26 70 A48 48 0 1 1 114 70 Z", fill=d.lin([RED[0], RED[1]]), **st))
    d.add(circle(70, 58, 22, fill=WHITE, **st))
    d.add(ellipse(50, 36, 12, 7, fill=WHITE, fill_opacity="0.6", transform="rotate(-30 50 36)"))
    return d


@picture
def round_go():
    """The spin button in the middle of the wheel."""
    d = Doc(220, 220)
    d.add(path("M110 4 L134 44 L86 44 Z", fill=d.lin([GOLD[0], GOLD[1]]), stroke=INK,
               stroke_width="5", stroke_linejoin="round"))
    d.add(circle(110, 118, 88, fill="#D0560E"))
    d.add(circle(110, 112, 88, fill=d.lin([ORANGE[0], ORANGE[1]]), stroke=WHITE,
                 stroke_width="8"))
    d.add(ellipse(110, 70, 54, 18, fill=WHITE, fill_opacity="0.35"))
    return d


# ---- rank list ------------------------------------------------------------------------------

@picture
def rank_frame():
    d = Doc(288, 320, [100, 100, 100, 150])
    d.add(rect(6, 18, 276, 296, 56, fill=INK, fill_opacity="0.25"))
    d.add(rect(6, 6, 276, 300, 56, fill=d.lin([PURPLE[0], PURPLE[1]]), stroke=WHITE,
               stroke_width="5"))
    d.add(rect(24, 110, 240, 178, 36, fill=d.lin(["#FFFFFF", "#EEF0FF"])))
    # Only the corners carry ornaments: the middle of the header stretches with the frame.
    d.add(star(d, 52, 58, 24), star(d, 236, 58, 24))
    return d


def list_case(colours):
    d = Doc(240, 140, [64, 64, 64, 64])
    d.add(rect(4, 10, 232, 126, 40, fill=colours[1], fill_opacity="0.6"))
    d.add(rect(4, 4, 232, 126, 40, fill=d.lin([colours[0], "#FFFFFF"]), stroke=WHITE,
               stroke_width="4"))
    return d


@picture
def list_case1():
    return list_case(("#E6ECFF", "#B9C3E0"))


@picture
def list_case_player():
    return list_case(("#FFF0B8", "#F0A81C"))


def crown_icon(n):
    d = Doc(120, 100)
    colours = {1: GOLD, 2: ("#F4F7FF", "#A9B1C6"), 3: ("#FFD1A8", "#C0692A")}[n]
    jewel = {1: "#FF5C9A", 2: "#3E8BFF", 3: "#1FBF8A"}[n]
    d.add(crown(d, 60, 54, 92, colours, jewel))
    return d


each([(f"list_crown{n}", n) for n in (1, 2, 3)])(crown_icon)


# ---- settings ---------------------------------------------------------------------------------

def avatar(kind):
    d = Doc(200, 200)
    colours = SKY if kind == "male" else PINK
    d.add(circle(100, 100, 94, fill=d.lin([colours[0], colours[1]]), stroke=WHITE,
                 stroke_width="8"))
    d.add(circle(100, 100, 78, fill=WHITE, fill_opacity="0.3"))
    if kind == "male":
        d.add(ball(d, 100, 112, 64, "Normal", "happy"))
        st = {"stroke": INK, "stroke_width": "5", "stroke_linejoin": "round"}
        d.add(path("M46 78 Q52 30 100 30 Q148 30 152 78 Z", fill="#3E8BFF", **st))
        d.add(path("M100 78 L176 78 Q170 92 100 90 Z", fill="#2A66D0", **st))
    else:
        d.add(ball(d, 100, 112, 64, "Girl", "happy"))
    return d


@picture
def set_male():
    return avatar("male")


@picture
def set_female():
    return avatar("female")


@picture
def set_sound_dot():
    """A chosen option (and the knob of the volume sliders)."""
    d = Doc(64, 64)
    d.add(circle(32, 32, 28, fill=WHITE, stroke=BLUE[1], stroke_width="5"))
    d.add(circle(32, 32, 16, fill=d.lin([BLUE[0], BLUE[1]])))
    return d


@picture
def set_sex_background():
    """An option not chosen."""
    d = Doc(64, 64)
    d.add(circle(32, 32, 28, fill=WHITE, stroke="#B9C3E0", stroke_width="5"))
    return d


@picture
def set_slider_bg():
    d = Doc(160, 44, [20, 20, 20, 20])
    d.add(rect(3, 3, 154, 38, 19, fill="#DDE3F3", stroke=WHITE, stroke_width="4"))
    return d


@picture
def set_slider_fill():
    d = Doc(160, 44, [20, 20, 20, 20])
    d.add(rect(3, 3, 154, 38, 19, fill=d.lin([SKY[0], SKY[1]])))
    d.add(rect(14, 8, 132, 9, 4, fill=WHITE, fill_opacity="0.45"))
    return d


@picture
def set_slider_knob():
    d = Doc(80, 80)
    d.add(circle(40, 44, 32, fill="#2342B0"))
    d.add(circle(40, 40, 32, fill=d.lin(["#FFFFFF", "#DCE6FF"]), stroke=BLUE[1], stroke_width="6"))
    return d



# ---- small parts of the menu and the level screen ----------------------------------------------

@picture
def hint_dot():
    """The red hint on a button that has something new."""
    d = Doc(48, 48)
    d.add(circle(24, 24, 20, fill=d.lin([RED[0], RED[1]]), stroke=WHITE, stroke_width="5"))
    return d


@picture
def hud_chip():
    """The translucent plate behind a counter on the level screen and the menu."""
    d = Doc(120, 72, [34, 34, 34, 34])
    d.add(rect(3, 3, 114, 66, 33, fill=INK, fill_opacity="0.4", stroke=WHITE, stroke_width="4",
               stroke_opacity="0.8"))
    return d


@picture
def toggle_bg():
    d = Doc(72, 72)
    d.add(rect(6, 10, 60, 58, 16, fill="#8088A0"))
    d.add(rect(6, 6, 60, 58, 16, fill=d.lin(["#FFFFFF", "#E4E8F2"]), stroke=WHITE,
               stroke_width="4"))
    return d


@picture
def toggle_check():
    d = Doc(72, 72)
    d.add(path("M18 36 L32 50 L56 20", fill="none", stroke="#0E9468", stroke_width="14",
               stroke_linecap="round", stroke_linejoin="round"))
    d.add(path("M18 36 L32 50 L56 20", fill="none", stroke=MINT[1], stroke_width="8",
               stroke_linecap="round", stroke_linejoin="round"))
    return d


def mode_icon(kind):
    """Pictures on the three mode buttons: a flag (levels), a loop (endless), a heart (story)."""
    d = Doc(160, 160)
    st = {"stroke": INK, "stroke_width": "6", "stroke_linejoin": "round"}
    if kind == "level":
        d.add(*disc(d, 160, BLUE, "#2342B0"))
        d.add(rect(48, 34, 12, 96, 6, fill=WHITE, **st))
        d.add(path("M58 38 Q84 26 104 40 Q120 50 132 42 L132 90 Q118 98 104 88 Q84 76 58 86 Z",
                   fill=d.lin([YELLOW[0], YELLOW[1]]), **st))
    elif kind == "infinite":
        d.add(*disc(d, 160, MINT, "#0E9468"))
        loop = ("M80 80 C64 56 34 56 34 80 C34 104 64 104 80 80 C96 56 126 56 126 80 "
                "C126 104 96 104 80 80 Z")
        d.add(path(loop, fill="none", stroke=INK, stroke_width="24", stroke_linejoin="round"))
        d.add(path(loop, fill="none", stroke=WHITE, stroke_width="13", stroke_linejoin="round"))
    else:
        d.add(*disc(d, 160, PINK, "#D63A78"))
        d.add(heart(d, 80, 82, 84, (WHITE, "#FFD6E8")))
    return d


each([("icon_mode_level", "level"), ("icon_mode_infinite", "infinite"),
      ("icon_mode_story", "story")])(mode_icon)


@picture
def fail_picture():
    """The fail screen: the ball knocked over, with little stars round its head."""
    d = Doc(RW, RH)
    cx, cy = RW / 2, RH / 2
    d.add(glow(d, cx, cy, 220, "#D8E4FF", 1))
    d.add(shadow(cx, cy + 170, 110, 16))
    d.add(ball(d, cx, cy + 60, 110, "Normal", "sad", 18))
    d.add(ellipse(cx, cy - 80, 120, 30, fill="none", stroke="#FFB21F", stroke_width="6",
                  stroke_dasharray="14 16", stroke_linecap="round"))
    for k, a in enumerate((0.3, 2.2, 4.1)):
        d.add(star(d, cx + 120 * math.cos(a), cy - 80 + 30 * math.sin(a), 22 - k * 3))
    return d


# ---- help page ----------------------------------------------------------------------------------

HW, HH = 480, 320


def ring_floor(d, cx, cy, rx, ry, colours, gap=None, danger=None):
    """One ring floor seen from above: `gap` and `danger` are (from, to) angles in degrees,
    0 towards the viewer, growing anticlockwise."""
    def wedge(a0, a1):
        pts = [(cx, cy)]
        for k in range(13):
            a = math.radians(a0 + (a1 - a0) * k / 12)
            pts.append((cx + rx * 1.2 * math.sin(a), cy + ry * 1.2 * math.cos(a)))
        return poly(pts)

    top = ellipse(cx, cy, rx, ry, fill=d.lin([colours[0], colours[1]]), stroke=INK,
                  stroke_width="5")
    out = [ellipse(cx, cy + 16, rx, ry, fill=colours[1], stroke=INK, stroke_width="5"), top]
    if danger:
        c = d.clip(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"/>')
        out.append(group([path(wedge(*danger), fill=d.lin([RED[0], RED[1]]))], clip_path=c))
        out.append(ellipse(cx, cy, rx, ry, fill="none", stroke=INK, stroke_width="5"))
    if gap:
        c = d.clip(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"/>')
        out.append(group([path(wedge(*gap), fill="#1D1A3A", fill_opacity="0.8")], clip_path=c))
    out.append(ellipse(cx, cy, rx * 0.16, ry * 0.16, fill="#DDE4F5", stroke=INK,
                       stroke_width="4"))
    return group(out)


def help_base():
    d = Doc(HW, HH)
    d.add(rect(6, 6, HW - 12, HH - 12, 36, fill=d.lin(["#E8F6FF", "#C9E8FF"]), stroke=WHITE,
               stroke_width="6"))
    return d


def arrow(d, x0, y0, x1, y1, bend, colour):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + bend
    ang = math.atan2(y1 - my, x1 - mx)
    head = [(x1 + 18 * math.cos(ang), y1 + 18 * math.sin(ang)),
            (x1 + 16 * math.cos(ang + 2.2), y1 + 16 * math.sin(ang + 2.2)),
            (x1 + 16 * math.cos(ang - 2.2), y1 + 16 * math.sin(ang - 2.2))]
    return group([path(f"M{f(x0)} {f(y0)} Q{f(mx)} {f(my)} {f(x1)} {f(y1)}", fill="none",
                       stroke=colour, stroke_width="12", stroke_linecap="round"),
                  path(poly(head), fill=colour)])


@picture
def help_drag():
    """Drag sideways to turn the tower."""
    d = help_base()
    d.add(rect(222, 40, 36, 250, 16, fill=d.lin(["#FFFFFF", "#DDE4F5"], 0, 0, 1, 0), stroke=INK,
               stroke_width="5"))
    d.add(ring_floor(d, 240, 120, 150, 40, MINT, gap=(150, 200)))
    d.add(ring_floor(d, 240, 230, 150, 40, YELLOW, gap=(60, 110)))
    d.add(arrow(d, 120, 290, 360, 290, 26, "#FF7A1F"))
    d.add(circle(330, 272, 22, fill=WHITE, fill_opacity="0.7", stroke="#FF7A1F",
                 stroke_width="5"))
    d.add(ball(d, 240, 70, 30, "Normal", "happy"))
    return d


@picture
def help_gap():
    """Fall through the gaps."""
    d = help_base()
    d.add(rect(222, 40, 36, 250, 16, fill=d.lin(["#FFFFFF", "#DDE4F5"], 0, 0, 1, 0), stroke=INK,
               stroke_width="5"))
    d.add(ring_floor(d, 240, 110, 150, 40, SKY, gap=(-30, 30)))
    d.add(ring_floor(d, 240, 240, 150, 40, PURPLE))
    for x in (228, 252):
        d.add(path(f"M{x} 120 L{x} 160", stroke=WHITE, stroke_width="7", stroke_linecap="round",
                   stroke_opacity="0.8"))
    d.add(ball(d, 240, 190, 30, "Normal", "happy"))
    d.add(arrow(d, 380, 80, 380, 200, 0, "#1FBF8A"))
    return d


@picture
def help_combo():
    """Several floors in a row without a bounce: the ball breaks through the next one."""
    d = help_base()
    d.add(rect(222, 40, 36, 250, 16, fill=d.lin(["#FFFFFF", "#DDE4F5"], 0, 0, 1, 0), stroke=INK,
               stroke_width="5"))
    d.add(ring_floor(d, 240, 250, 150, 40, ORANGE))
    d.add(path("M206 60 Q240 140 274 60 Q262 170 240 200 Q218 170 206 60 Z",
               fill=d.lin(["#FFF3B0", "#FF7A1F"]), fill_opacity="0.9"))
    d.add(ball(d, 240, 200, 34, "Normal", "closed"))
    for k, (x, y, a) in enumerate(((120, 230, 20), (150, 200, -30), (340, 205, 40),
                                   (370, 238, -15), (300, 180, 60))):
        d.add(path(poly([(x - 22, y - 8), (x + 20, y - 12), (x + 14, y + 10), (x - 18, y + 8)]),
                   fill=ORANGE[1], stroke=INK, stroke_width="4", stroke_linejoin="round",
                   transform=f"rotate({a} {x} {y})"))
    for x, y, r in ((130, 110, 22), (360, 100, 26), (320, 150, 14)):
        d.add(sparkle(x, y, r, "#FFB21F"))
    return d


@picture
def help_danger():
    """Red parts of a floor end the run."""
    d = help_base()
    d.add(rect(222, 40, 36, 250, 16, fill=d.lin(["#FFFFFF", "#DDE4F5"], 0, 0, 1, 0), stroke=INK,
               stroke_width="5"))
    d.add(ring_floor(d, 240, 200, 160, 44, GREEN, danger=(-35, 35)))
    d.add(ball(d, 240, 120, 34, "Normal", "anxious"))
    d.add(circle(390, 90, 40, fill=d.lin([RED[0], RED[1]]), stroke=WHITE, stroke_width="6"))
    d.add(path("M374 74 L406 106 M406 74 L374 106", stroke=WHITE, stroke_width="10",
               stroke_linecap="round"))
    return d


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")
    os.makedirs(out, exist_ok=True)
    wanted = set(sys.argv[1:])
    for old in os.listdir(out):
        if old.endswith(".svg") and old[:-4] not in PICTURES:
            os.remove(os.path.join(out, old))
    for name, make in sorted(PICTURES.items()):
        if wanted and name not in wanted:
            continue
        text = make().text()
        target = os.path.join(out, name + ".svg")
        if not os.path.exists(target) or open(target, encoding="utf-8").read() != text:
            with open(target, "w", encoding="utf-8") as fh:
                fh.write(text)


if __name__ == "__main__":
    main()
