#!/usr/bin/env python3
"""Writes the game's effect templates, their materials and the small pictures they draw with:
the story's level-pass fireworks behind the UI and the ball's celebration, one background
effect per level background, and the two full-screen transition masks of the cut scenes.

    python3 tools/effects_gen/effects_gen.py [--check] [ASSETS_DIR]   (default: assets/)

With --check nothing is written: the exit status is 1 when a written file would differ.
The output is deterministic; every number that shapes an effect is in the tables below.

Where the effects are seen from:
- "Background_Fireworks" and the background effects are drawn by the background effect camera
  about 100 units in front of them (vertical field of view 60 degrees: some 55 x 115 units of a
  portrait screen), so shells burst within x in [-20, 20], y in [-40, 45].
- "PlayerBall_celebrate" stands at the ball (radius 2.6), seen from the game camera about 21
  units away; its confetti flies up along world +Y.
- The masks stand 40 units in front of the UI particle camera; one particle of 400 units covers
  the whole view. The black mask darkens over 0.4 s and stays black until it is taken back; the
  white one starts white and clears in 0.4 s.
"""

import json
import math
import os
import struct
import sys
import zlib

HEADER_NOTE = "Written by tools/effects_gen/effects_gen.py; change the tool, not this file."

# ---- PICTURES (white, tinted by the materials) -------------------------------------------------
TEXTURE_DIR = "VOXA/Textures/eff_tex"
MATERIAL_DIR = "VOXA/Materials/Effects"


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def star_alpha(x, y):
    """A four-pointed sparkle with a round glowing core; x, y in [-1, 1]."""
    r = math.hypot(x, y)
    core = math.exp(-(r * r) / 0.06)
    rays = max(math.exp(-abs(x) / 0.05) * (1 - smoothstep(0.0, 1.0, abs(y))),
               math.exp(-abs(y) / 0.05) * (1 - smoothstep(0.0, 1.0, abs(x))))
    halo = 0.35 * math.exp(-(r * r) / 0.25)
    return min(1.0, core + rays + halo)


def confetti_alpha(x, y):
    """A paper strip with rounded corners, twice as wide as tall, antialiased."""
    hx, hy, rad = 0.78, 0.38, 0.12
    dx, dy = max(abs(x) - (hx - rad), 0.0), max(abs(y) - (hy - rad), 0.0)
    d = math.hypot(dx, dy) - rad
    return 1.0 - smoothstep(-0.04, 0.02, d)


def solid_alpha(x, y):
    return 1.0


PICTURES = [
    # name, size in pixels, alpha function
    ("eff_star", 64, star_alpha),
    ("eff_confetti", 32, confetti_alpha),
    ("eff_solid", 4, solid_alpha),
]


def png_bytes(size, alpha):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            x = (i + 0.5) / size * 2 - 1
            y = (j + 0.5) / size * 2 - 1
            a = int(round(max(0.0, min(1.0, alpha(x, y))) * 255))
            row += bytes((255, 255, 255, a))
        rows.append(bytes(row))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


# ---- MATERIALS ---------------------------------------------------------------------------------
# name: (shader, tint RGBA, picture or None for the built-in soft dot)
MATERIALS = {
    # Blended, not added: the sky behind the story's finish is light, and added light would
    # only whiten it.
    "fx_firework_gold": ("ParticleAlpha", [1.0, 0.72, 0.12, 1.0], None),
    "fx_firework_pink": ("ParticleAlpha", [1.0, 0.28, 0.58, 1.0], None),
    "fx_firework_cyan": ("ParticleAlpha", [0.05, 0.66, 0.98, 1.0], None),
    "fx_firework_lime": ("ParticleAlpha", [0.38, 0.84, 0.16, 1.0], None),
    "fx_firework_violet": ("ParticleAlpha", [0.58, 0.32, 1.0, 1.0], None),
    "fx_glitter": ("ParticleAlpha", [1.0, 0.86, 0.36, 1.0], "eff_star"),
    "fx_confetti_pink": ("ParticleAlpha", [1.0, 0.45, 0.62, 1.0], "eff_confetti"),
    "fx_confetti_gold": ("ParticleAlpha", [1.0, 0.8, 0.25, 1.0], "eff_confetti"),
    "fx_confetti_violet": ("ParticleAlpha", [0.55, 0.36, 0.95, 1.0], "eff_confetti"),
    "fx_confetti_mint": ("ParticleAlpha", [0.12, 0.78, 0.5, 1.0], "eff_confetti"),
    "fx_sparkle_gold": ("ParticleAlpha", [1.0, 0.78, 0.2, 1.0], "eff_star"),
    "fx_mote_day": ("ParticleAlpha", [1.0, 1.0, 1.0, 0.55], None),
    "fx_ember_sunset": ("ParticleAdditive", [1.0, 0.6, 0.3, 0.9], None),
    "fx_star_night": ("ParticleAdditive", [0.8, 0.88, 1.0, 1.0], "eff_star"),
    "fx_mask_black": ("ParticleAlpha", [0.0, 0.0, 0.0, 1.0], "eff_solid"),
    "fx_mask_white": ("ParticleAlpha", [1.0, 1.0, 1.0, 1.0], "eff_solid"),
    "fx_signin_diamond": ("ParticleAlpha", [0.45, 0.82, 1.0, 1.0], "eff_star"),
}


def material_file(shader, tint, picture):
    data = {"shader": shader, "colors": {"_TintColor": tint}}
    if picture:
        data["textures"] = {"_MainTex": f"{TEXTURE_DIR}/{picture}"}
    return data


# ---- PARTICLE SYSTEMS --------------------------------------------------------------------------
def fade(*keys):
    """colorOverLifetime from (time, alpha) keys, white so that the material gives the colour."""
    return [[t, [1, 1, 1, a]] for t, a in keys]


def system(material, **fields):
    data = {"type": "ParticleSystem"}
    data.update(fields)
    data["material"] = f"{MATERIAL_DIR}/{material}"
    return data


def obj(name, components=(), children=(), position=None, rotation=None):
    o = {"name": name}
    if position or rotation:
        o["transform"] = {}
        if position:
            o["transform"]["position"] = position
        if rotation:
            o["transform"]["rotation"] = rotation
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


# Shells of the fireworks: position, colour, cycle length, moment of the burst in its cycle.
# Unequal cycles keep the show from repeating the same picture.
SHELLS = [
    ([-12, 30, 0], "gold", 2.6, 0.1),
    ([13, 18, 0], "pink", 2.9, 0.7),
    ([-6, 2, 0], "cyan", 3.1, 1.3),
    ([10, 38, 0], "lime", 2.7, 1.8),
    ([4, -14, 0], "violet", 3.3, 2.2),
    ([-14, -30, 0], "pink", 2.8, 1.0),
]


def fireworks():
    shells = []
    for i, (pos, colour, cycle, at) in enumerate(SHELLS):
        burst = system(
            f"fx_firework_{colour}", duration=cycle, looping=True, playOnAwake=True,
            rateOverTime=0, bursts=[{"time": at, "count": 160}], startLifetime=[1.3, 1.8],
            # Nearly one speed: the sparks fly out as a shell, seen as a ring of light. They
            # start small, so the shell does not begin as a blot.
            startSpeed=[19, 22], startSize=[1.7, 2.7],
            colorOverLifetime=fade((0, 1), (0.6, 0.9), (1, 0)),
            sizeOverLifetime=[[0, 0.15], [0.1, 1], [1, 0.25]], gravityModifier=0.45,
            shape={"kind": "Sphere", "radius": 0.5}, simulationSpace="Local",
            maxParticles=180, randomSeed=101 + i)
        # A few glittering sparks that linger where the shell burst.
        glitter = system(
            "fx_glitter", duration=cycle, looping=True, playOnAwake=True, rateOverTime=0,
            bursts=[{"time": at + 0.15, "count": 24}], startLifetime=[1.2, 1.9],
            startSpeed=[5, 13], startSize=[3.0, 5.0], startRotation=[0, 90],
            colorOverLifetime=fade((0, 0), (0.15, 1), (0.5, 0.4), (0.7, 1), (1, 0)),
            sizeOverLifetime=[[0, 0.4], [0.3, 1], [1, 0.2]], gravityModifier=0.2,
            shape={"kind": "Sphere", "radius": 1.0}, simulationSpace="Local",
            maxParticles=40, randomSeed=201 + i)
        shells.append(obj(f"Shell_{i + 1}", [burst, glitter], position=pos))
    return obj("Background_Fireworks", children=shells)


def celebrate():
    confetti = []
    for i, colour in enumerate(["pink", "gold", "violet", "mint"]):
        confetti.append(obj(f"Confetti_{colour}", [system(
            f"fx_confetti_{colour}", duration=1.6, looping=True, playOnAwake=True,
            rateOverTime=0, bursts=[{"time": 0, "count": 16}, {"time": 0.8, "count": 10}],
            startLifetime=[1.3, 1.8], startSpeed=[10, 17], startSize=[0.55, 0.9],
            startRotation=[0, 360],
            rotationSpeed=[-540, 540], colorOverLifetime=fade((0, 1), (0.75, 1), (1, 0)),
            gravityModifier=2.2, shape={"kind": "Cone", "angle": 38, "radius": 1.2},
            simulationSpace="World", maxParticles=40, randomSeed=301 + i)],
            # The cone points along local +Z; turned up to world +Y.
            rotation=[-90, 0, 0]))
    ring = obj("Sparkles", [system(
        "fx_sparkle_gold", duration=1.0, looping=True, playOnAwake=True, rateOverTime=28,
        startLifetime=[0.45, 0.8], startSpeed=[0.5, 2.0], startSize=[0.7, 1.4],
        startRotation=[0, 90], colorOverLifetime=fade((0, 0), (0.3, 1), (1, 0)),
        sizeOverLifetime=[[0, 0.3], [0.4, 1], [1, 0]], gravityModifier=-0.05,
        shape={"kind": "Sphere", "radius": 3.4}, simulationSpace="Local", maxParticles=40,
        randomSeed=311)])
    pop = obj("Pop", [system(
        "fx_glitter", duration=1.6, looping=True, playOnAwake=True, rateOverTime=0,
        bursts=[{"time": 0, "count": 18}], startLifetime=[0.5, 0.8], startSpeed=[7, 11],
        startSize=[1.0, 1.6], colorOverLifetime=fade((0, 1), (1, 0)),
        sizeOverLifetime=[[0, 1], [1, 0.2]], shape={"kind": "Sphere", "radius": 2.6},
        simulationSpace="Local", maxParticles=24, randomSeed=321)])
    return obj("PlayerBall_celebrate", children=confetti + [ring, pop])


# One drifting effect per level background (day, sunset, night). Each emitter fills a ball, so
# three of them stacked fill the tall view.
BAND_HEIGHTS = [-36, 0, 36]
BACKGROUNDS = {
    "gamepage_background1": system(
        "fx_mote_day", duration=6, looping=True, playOnAwake=True, rateOverTime=4,
        startLifetime=[7, 10], startSpeed=[0.3, 1.2], startSize=[2.4, 5.0],
        colorOverLifetime=fade((0, 0), (0.2, 1), (0.8, 1), (1, 0)), gravityModifier=-0.06,
        shape={"kind": "Sphere", "radius": 30}, simulationSpace="Local", maxParticles=60,
        randomSeed=401),
    "gamepage_background2": system(
        "fx_ember_sunset", duration=4, looping=True, playOnAwake=True, rateOverTime=5,
        startLifetime=[4, 7], startSpeed=[0.5, 1.5], startSize=[1.4, 3.0],
        colorOverLifetime=fade((0, 0), (0.15, 1), (0.45, 0.5), (0.7, 1), (1, 0)),
        sizeOverLifetime=[[0, 1], [1, 0.4]], gravityModifier=-0.12,
        shape={"kind": "Sphere", "radius": 30}, simulationSpace="Local", maxParticles=50,
        randomSeed=402),
    "gamepage_background3": system(
        "fx_star_night", duration=3, looping=True, playOnAwake=True, rateOverTime=5,
        startLifetime=[1.8, 3.4], startSpeed=[0, 0.2], startSize=[2.4, 5.0],
        startRotation=[0, 90], colorOverLifetime=fade((0, 0), (0.35, 1), (0.65, 0.6), (1, 0)),
        sizeOverLifetime=[[0, 0.2], [0.4, 1], [1, 0.2]],
        shape={"kind": "Sphere", "radius": 30}, simulationSpace="Local", maxParticles=40,
        randomSeed=403),
}

MASK_SIZE = 400
MASK_SEC = 0.4


def mask(name, material, keys, lifetime):
    return obj(name, [system(
        material, duration=MASK_SEC, looping=False, playOnAwake=True, rateOverTime=0,
        bursts=[{"time": 0, "count": 1}], startLifetime=lifetime, startSpeed=0,
        startSize=MASK_SIZE, colorOverLifetime=fade(*keys), shape={"kind": "Sphere",
                                                                    "radius": 0},
        simulationSpace="Local", maxParticles=1)])


def masks():
    # The black mask is dark at MASK_SEC and holds until it is taken back a moment later.
    hold = 0.6
    to_black = mask("uiTransitionMask_toBlack", "fx_mask_black",
                    [(0, 0), (MASK_SEC / hold, 1), (1, 1)], hold)
    to_white = mask("uiTransitionMask_toWhite", "fx_mask_white", [(0, 1), (1, 0)], MASK_SEC)
    return to_black, to_white


# ---- MENU RAIN ---------------------------------------------------------------------------------
# The main menu's rain, spawned from the pool "Particles" under the background effect camera,
# 18.5 units in front of it (some 21 x 10 units of a portrait screen at that distance, so drops
# are born just above y = 10.7 and fall through the whole picture). Two layers, a far one of
# small slow drops and a near one of longer fast drops; each emitter's +Z is turned to -Y.
def raindrop_alpha(x, y):
    """A thin vertical streak, faint at its top (y = -1 is the top row) and full at its foot."""
    across = math.exp(-(x / 0.07) ** 2)
    along = smoothstep(-1.0, 0.4, y) * (1 - smoothstep(0.8, 1.0, y))
    return across * along


RAIN_LAYERS = [
    # name, drops a second, speed, size, lifetime, alpha, seed, radius of the birth disc
    ("Drops_Far", 40, [10, 13], [0.35, 0.5], [1.8, 2.2], 0.45, 211, 9),
    ("Drops_Near", 18, [16, 20], [0.7, 0.95], [1.2, 1.4], 0.75, 223, 7),
]


def rain():
    layers = []
    for name, rate, speed, size, life, alpha, seed, radius in RAIN_LAYERS:
        layers.append(obj(name, [system(
            "fx_rain", duration=4, looping=True, playOnAwake=True, rateOverTime=rate,
            startLifetime=life, startSpeed=speed, startSize=size,
            colorOverLifetime=fade((0, 0), (0.1, alpha), (0.85, alpha), (1, 0)),
            shape={"kind": "Cone", "angle": 2, "radius": radius}, simulationSpace="Local",
            maxParticles=400, randomSeed=seed)], position=[0, 12, 0], rotation=[90, 0, 0]))
    return obj("Background_Rain", children=layers)


PICTURES.append(("eff_raindrop", 32, raindrop_alpha))
MATERIALS["fx_rain"] = ("ParticleAlpha", [0.86, 0.93, 1.0, 0.85], "eff_raindrop")


# ---- SIGN-IN ----------------------------------------------------------------------------------
# "SignIn_AddDiamond_1" stands 50 units in front of the UI particle camera (a view some 58 units
# tall), turned so that its cones point up: blue diamond sparks and gold glitter shoot up from
# the middle of the screen in three bursts and fall back, within the 3 s of the celebration.
def signin_diamonds():
    sparks = obj("Diamonds", [system(
        "fx_signin_diamond", duration=3.0, looping=False, playOnAwake=True, rateOverTime=0,
        bursts=[{"time": 0, "count": 26}, {"time": 0.7, "count": 20}, {"time": 1.4, "count": 16}],
        startLifetime=[1.1, 1.6], startSpeed=[16, 26], startSize=[2.2, 3.8],
        startRotation=[0, 90], colorOverLifetime=fade((0, 1), (0.7, 1), (1, 0)),
        sizeOverLifetime=[[0, 0.5], [0.2, 1], [1, 0.4]], gravityModifier=2.0,
        shape={"kind": "Cone", "angle": 30, "radius": 1.5}, simulationSpace="Local",
        maxParticles=70, randomSeed=501)])
    glitter = obj("Glitter", [system(
        "fx_glitter", duration=3.0, looping=False, playOnAwake=True, rateOverTime=0,
        bursts=[{"time": 0.1, "count": 20}, {"time": 0.8, "count": 16}, {"time": 1.5, "count": 12}],
        startLifetime=[0.8, 1.3], startSpeed=[10, 20], startSize=[1.4, 2.6],
        colorOverLifetime=fade((0, 0), (0.15, 1), (1, 0)), gravityModifier=1.2,
        shape={"kind": "Cone", "angle": 40, "radius": 2.0}, simulationSpace="Local",
        maxParticles=50, randomSeed=502)])
    return obj("SignIn_AddDiamond_1", children=[sparks, glitter])


# ---- OUTPUT ------------------------------------------------------------------------------------
def outputs():
    files = {}
    for name, size, alpha in PICTURES:
        files[f"{TEXTURE_DIR}/{name}.png"] = png_bytes(size, alpha)
    for name, (shader, tint, picture) in MATERIALS.items():
        files[f"{MATERIAL_DIR}/{name}.mat.json"] = material_file(shader, tint, picture)
    # Spawned by name from the pool "Particles", which takes templates from "VOXA/Prefabs/".
    files["VOXA/Prefabs/Background_Fireworks.prefab.json"] = fireworks()
    files["VOXA/Prefabs/PlayerBall_celebrate.prefab.json"] = celebrate()
    files["VOXA/Prefabs/Background_Rain.prefab.json"] = rain()
    # Loaded by the level screen by the background's name from "VOXA/Particales/".
    for name, component in BACKGROUNDS.items():
        bands = []
        for i, y in enumerate(BAND_HEIGHTS):
            band = dict(component)
            band["randomSeed"] = component["randomSeed"] * 10 + i
            bands.append(obj(f"Band_{i + 1}", [band], position=[0, y, 0]))
        files[f"VOXA/Particales/{name}.prefab.json"] = obj(name, children=bands)
    # The sign-in's celebration, spawned from the pool "Particles" as well.
    files["VOXA/Prefabs/SignIn_AddDiamond_1.prefab.json"] = signin_diamonds()
    for m in masks():  # spawned from the pool "Particles" like the fireworks
        files[f"VOXA/Prefabs/{m['name']}.prefab.json"] = m
    return files


def encode(data):
    if isinstance(data, bytes):
        return data
    return (json.dumps(data, indent=1) + "\n").encode()


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    differ = []
    for rel, data in sorted(outputs().items()):
        path = os.path.join(root, rel)
        text = encode(data)
        old = open(path, "rb").read() if os.path.exists(path) else None
        if old == text:
            continue
        differ.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(text)
    for rel in differ:
        print(("differs: " if check else "wrote: ") + rel)
    return 1 if check and differ else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
