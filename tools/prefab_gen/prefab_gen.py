#!/usr/bin/env python3
"""Writes the level templates of the tower (floors, grounds, ground objects, fog, column, balls),
their debris clips and the materials they use, under an assets folder.

    python3 tools/prefab_gen/prefab_gen.py [--check] [ASSETS_DIR]   (default: the repository's assets/)

With --check nothing is written: the exit status is 1 when a written file would differ.

Every number that shapes the tower is in the GEOMETRY block below; change it and run the tool
again, then review the difference of the written files. The output is deterministic.

Conventions the game code relies on:
- Angles about the tower's axis are measured from +Z towards +X; a ground turned by r degrees
  covers [r, r + arc]. Ring tops lie at y = 0, so a floor at height h is stood on at h.
- A ground's direct children are its object slots (one per 30-degree cell, each an empty object
  at the ground's origin turned to its cell) followed by its model as the last child. The model
  carries the ring's renderer and collider (tag "Ground", or "Finish" on the finish platforms),
  the ChildCollider, the debris object and the two invisible boundaries of the thorns.
- Objects standing on a slot are modelled around the slot's cell, the cell [0, 30) degrees, with
  their pivot on the tower's axis: a thorn turning about its own vertical axis sweeps along the
  ground.
"""

import json
import math
import os
import sys

# ---- GEOMETRY --------------------------------------------------------------------------------
FLOOR_HEIGHT = 35.0
RING_INNER = 7.5
RING_OUTER = 26.0
RING_THICKNESS = 4.0
CELL_DEGREES = 30
OBJECT_RADIUS = 17.5  # where the ball falls: its centre stays at this distance from the axis
COLUMN_RADIUS = 6.0
BALL_RADIUS = 2.6
# The floor's break trigger: a slab below the ring that the falling ball's sweep always crosses.
BREAK_TRIGGER_TOP = -RING_THICKNESS - 4.0
BREAK_TRIGGER_HEIGHT = 6.0
BREAK_TRIGGER_WIDTH = 2.0 * RING_OUTER + 4.0
# Thorns turn between two invisible walls standing just outside their ground's arc.
BOUNDARY_OUTSIDE_DEGREES = 1.5
THORN_HALF_DEGREES = 12.0
DEBRIS_SECONDS = 0.9
DEBRIS_OUTWARD = 16.0
DEBRIS_DROP = 26.0

GROUND_ARCS = [30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360]

MAT = "VOXA/Materials/LevelObjects/"
GROUND_MAT = "VOXA/Materials/gamepage_background1/ground_bg1"
COLUMN_MAT = "VOXA/Materials/gamepage_background1/column_bg1"

HEADER = "// Written by tools/prefab_gen/prefab_gen.py; edit the tool, not this file.\n"


def polar(degrees, radius, y=0.0):
    r = math.radians(degrees)
    return [round(math.sin(r) * radius, 4), round(y, 4), round(math.cos(r) * radius, 4)]


def ring(arc, inner=RING_INNER, outer=RING_OUTER, thickness=RING_THICKNESS):
    return {"kind": "RingArc", "arcDegrees": arc, "innerRadius": inner, "outerRadius": outer,
            "thickness": thickness}


def mesh(shape, material):
    return [{"type": "MeshFilter", "shape": shape},
            {"type": "MeshRenderer", "sharedMaterial": material}]


def obj(name, transform=None, components=None, children=None, tag=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


# ---- materials ---------------------------------------------------------------------------------
MATERIALS = {
    "Finish": {"shader": "Lit", "colors": {"_Color": [0.98, 0.80, 0.22, 1.0]}},
    "FinishStory": {"shader": "Lit", "colors": {"_Color": [0.98, 0.55, 0.70, 1.0]}},
    "Deadly": {"shader": "Lit", "colors": {"_Color": [0.42, 0.04, 0.10, 1.0]}},
    "DeadlyStory": {"shader": "Lit", "colors": {"_Color": [0.55, 0.16, 0.70, 1.0]}},
    "Fire": {"shader": "Unlit", "colors": {"_Color": [1.0, 0.55, 0.10, 1.0]}},
    "Hearth": {"shader": "Lit", "colors": {"_Color": [0.30, 0.22, 0.20, 1.0]}},
    "Diamond": {"shader": "Lit", "colors": {"_Color": [0.25, 0.95, 1.0, 1.0]}},
    "Capsule": {"shader": "Lit", "colors": {"_Color": [1.0, 0.82, 0.10, 1.0]}},
    "CapsuleHeart": {"shader": "Lit", "colors": {"_Color": [1.0, 0.35, 0.55, 1.0]}},
    "CapsuleGlow": {"shader": "ParticleAdditive", "colors": {"_TintColor": [1.0, 0.85, 0.3, 0.6]}},
    "CapsuleHalo": {"shader": "Sprite", "colors": {"_Color": [1.0, 0.86, 0.35, 0.45]}},
    "GirlBall": {"shader": "Lit", "colors": {"_Color": [1.0, 0.55, 0.78, 1.0]}},
    "Fog": {"shader": "Sprite", "colors": {"_Color": [1.0, 1.0, 1.0, 0.22]}},
    "Sparkle": {"shader": "ParticleAdditive", "colors": {"_TintColor": [0.6, 1.0, 1.0, 1.0]}},
    "BallInvincible": {"shader": "Lit", "colors": {"_Color": [1.0, 0.78, 0.12, 1.0]}},
    "TrailCombo": {"shader": "ParticleAdditive", "colors": {"_TintColor": [1.0, 0.55, 0.15, 0.8]}},
    "TrailInvincible": {"shader": "ParticleAdditive",
                        "colors": {"_TintColor": [1.0, 0.85, 0.25, 0.95]}},
    "TrailStory": {"shader": "ParticleAdditive", "colors": {"_TintColor": [1.0, 0.5, 0.75, 0.7]}},
    "CombineGlow": {"shader": "ParticleAdditive", "colors": {"_TintColor": [1.0, 0.6, 0.85, 0.8]}},
}


# ---- grounds ---------------------------------------------------------------------------------
def debris_clip(pieces):
    tracks = []
    for i in range(pieces):
        mid = (i + 0.5) * CELL_DEGREES
        # Every piece flies out along its own middle and falls, tumbling and shrinking.
        out = polar(mid, DEBRIS_OUTWARD, -DEBRIS_DROP)
        spin = [(-1) ** i * 70.0, 0.0, 45.0 + 10.0 * (i % 3)]
        path = f"Piece_{i}"
        tracks.append({"path": path, "property": "localPosition",
                       "keys": [[0, [0, 0, 0]], [DEBRIS_SECONDS, out]]})
        tracks.append({"path": path, "property": "localEulerAngles",
                       "keys": [[0, [0, i * CELL_DEGREES, 0]],
                                [DEBRIS_SECONDS, [spin[0], i * CELL_DEGREES, spin[2]]]]})
        tracks.append({"path": path, "property": "localScale",
                       "keys": [[0, [1, 1, 1]], [DEBRIS_SECONDS * 0.6, [0.9, 0.9, 0.9]],
                                [DEBRIS_SECONDS, [0.2, 0.2, 0.2]]]})
    return {"length": DEBRIS_SECONDS, "wrap": "Once", "tracks": tracks}


def boundary(name, degrees):
    return obj(name, transform={"rotation": [0, degrees, 0]}, tag="InvisibleBoundary",
               components=[{"type": "BoxCollider", "isTrigger": True,
                            "center": [0, 3, (RING_INNER + RING_OUTER) / 2],
                            "size": [0.4, 6, RING_OUTER - RING_INNER]}])


def ground(name, arc, tag, material):
    slots = arc // CELL_DEGREES if tag == "Ground" else 0
    pieces = arc // CELL_DEGREES
    children = [obj(f"Slot_{i}", transform={"rotation": [0, i * CELL_DEGREES, 0]})
                for i in range(slots)]
    debris = obj("Debris", components=[
        {"type": "Animation", "clip": f"VOXA/Prefabs/Debris/debris_{pieces}",
         "playAutomatically": False},
        {"type": "AnimResetter"}],
        children=[obj(f"Piece_{i}", transform={"rotation": [0, i * CELL_DEGREES, 0]},
                      components=mesh(ring(CELL_DEGREES), material))
                  for i in range(pieces)])
    model_children = [debris]
    if tag == "Ground" and arc < 360:
        model_children += [boundary("Boundary_Start", -BOUNDARY_OUTSIDE_DEGREES),
                           boundary("Boundary_End", arc + BOUNDARY_OUTSIDE_DEGREES)]
    children.append(obj("Model", tag=tag, components=mesh(ring(arc), material) + [
        {"type": "MeshCollider"},
        {"type": "ChildCollider", "parentScript": "."}], children=model_children))
    # The ground's own trigger, where the ball's arrival raises the ground's event.
    return obj(name, components=[
        {"type": "Ground", "breakAnimation": "Model/Debris", "modelTransform": "Model"},
        {"type": "MeshFilter", "shape": ring(arc)},
        {"type": "MeshCollider", "isTrigger": True}],
        children=children)


# ---- ground objects --------------------------------------------------------------------------
def cell_frame(name, children, components=None, tag=None):
    """An object turned to the middle of the cell; its children stand at the ball's radius."""
    return obj(name, transform={"rotation": [0, CELL_DEGREES / 2, 0]}, components=components,
               children=children, tag=tag)


def thorn():
    spikes = []
    for i, (dx, dz) in enumerate([(-1.2, -4.5), (1.2, -4.5), (0, 0), (-2.2, 4.5), (2.2, 4.5)]):
        spikes.append(obj(f"Spike_{i}", transform={"position": [dx, 0, OBJECT_RADIUS + dz]},
                          components=mesh({"kind": "Cone", "radius": 1.3, "height": 4.2},
                                          MAT + "Deadly")))
    # The box must stay inside the cell at its inner end, where the cell is narrowest.
    inner = OBJECT_RADIUS - 7.0
    half_width = inner * math.tan(math.radians(THORN_HALF_DEGREES))
    model = cell_frame("Model", spikes, tag="Obstacle_Death", components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 2, OBJECT_RADIUS],
         "size": [round(2 * half_width, 3), 4, 14]},
        {"type": "ChildCollider", "parentScript": "."}])
    return obj("Obstacle_Thorn", components=[
        {"type": "Thorn"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False}], children=[model])


def carpet(name, material):
    return obj(name, children=[obj("Model", tag="Obstacle_Death", transform={
        "position": [0, 0.5, 0], "rotation": [0, 2, 0]}, components=mesh(
            ring(CELL_DEGREES - 4, RING_INNER + 1.0, RING_OUTER - 1.0, 0.5), material) + [
        {"type": "MeshCollider", "isTrigger": True}])])


def fireplace():
    flames = [obj(f"Flame_{i}", transform={"position": [dx, 2.0, OBJECT_RADIUS + dz]},
                  components=mesh({"kind": "Cone", "radius": 1.3, "height": 4.5}, MAT + "Fire"))
              for i, (dx, dz) in enumerate([(-1.6, -2.5), (1.6, 0), (-1.2, 2.8)])]
    hearth = obj("Hearth", transform={"position": [0, 1.0, OBJECT_RADIUS]},
                 components=mesh({"kind": "Box", "size": [7, 2, 11]}, MAT + "Hearth"))
    return obj("Obstacle_FirePlace", children=[cell_frame("Model", [hearth] + flames,
                                                          tag="Obstacle_Death", components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 3, OBJECT_RADIUS],
         "size": [7, 6, 11]}])])


def baffle(name, material):
    wall = obj("Wall", transform={"position": [0, 3.5, OBJECT_RADIUS]},
               components=mesh({"kind": "Box", "size": [1.4, 7, 15]}, material))
    return obj(name, children=[cell_frame("Model", [wall], tag="Obstacle_Death", components=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 3.5, OBJECT_RADIUS],
         "size": [1.4, 7, 15]}])])


def diamond():
    top = obj("Top", transform={"position": [0, 0, 0]},
              components=mesh({"kind": "Cone", "radius": 1.5, "height": 1.6}, MAT + "Diamond"))
    bottom = obj("Bottom", transform={"rotation": [180, 0, 0]},
                 components=mesh({"kind": "Cone", "radius": 1.5, "height": 2.4}, MAT + "Diamond"))
    gem = obj("Gem", transform={"position": [0, 4.0, OBJECT_RADIUS]}, children=[top, bottom],
              components=[{"type": "SphereCollider", "isTrigger": True, "radius": 1.8},
                          {"type": "ChildCollider", "parentScript": "."}])
    effect = obj("AcquireEffect", transform={"position": [0, 4.0, OBJECT_RADIUS]}, active=False,
                 components=[particles(0.7, 18, MAT + "Sparkle", [0.25, 0.6, 1.0, 1.0])])
    return obj("Prop_Diamond", components=[
        {"type": "Diamond", "modelHolder": "Frame/Gem", "acquireEffect": "Frame/AcquireEffect"}],
        children=[cell_frame("Frame", [gem, effect])])


def particles(duration, count, material, color):
    return {"type": "ParticleSystem", "duration": duration, "looping": False,
            "playOnAwake": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": count}],
            "startLifetime": [0.3, duration], "startSpeed": [6, 14], "startSize": [0.6, 1.4],
            "startColor": color,
            "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
            "sizeOverLifetime": [[0, 1], [1, 0.2]], "gravityModifier": 1,
            "shape": {"kind": "Sphere", "radius": 1.0}, "simulationSpace": "World",
            "maxParticles": 64, "material": material}


def capsule(name, material, color):
    body = obj("Body", transform={"position": [0, 3.6, OBJECT_RADIUS], "scale": [1, 1.45, 1]},
               tag="Prop_Invincible",
               components=mesh({"kind": "Sphere", "radius": 1.7, "segments": 24}, material) + [
                   {"type": "SphereCollider", "isTrigger": True, "radius": 1.9},
                   {"type": "ChildCollider", "parentScript": "."}])
    glow = obj("TextBox", transform={"position": [0, 0.1, OBJECT_RADIUS]},
               components=mesh(ring(CELL_DEGREES - 8, OBJECT_RADIUS - 3.5, OBJECT_RADIUS + 3.5,
                                    0.05), MAT + "CapsuleHalo"))
    glow["transform"]["rotation"] = [0, -(CELL_DEGREES - 8) / 2, 0]
    glow["transform"]["position"] = [0, 0.1, 0]
    burst = obj("Burst", transform={"position": [0, 3.6, OBJECT_RADIUS]}, components=[
        dict(particles(1.5, 30, MAT + "CapsuleGlow", color), playOnAwake=False)])
    return obj(name, components=[
        {"type": "InvincibleCapsule", "particle": "Frame/Burst", "textBox": "Frame/TextBox",
         "capsuleRenderer": "Frame/Body", "capsuleCollider": "Frame/Body"}],
        children=[cell_frame("Frame", [body, glow, burst])])


def girl_ball():
    body = obj("Body", transform={"position": [0, BALL_RADIUS, OBJECT_RADIUS]},
               components=mesh({"kind": "Sphere", "radius": BALL_RADIUS, "segments": 32},
                               MAT + "GirlBall") + [
                   {"type": "SphereCollider", "isTrigger": True, "radius": BALL_RADIUS + 0.3},
                   {"type": "ChildCollider", "parentScript": "."}])
    return obj("Prop_GirlBall", components=[{"type": "GirlBall"}],
               children=[cell_frame("Frame", [body])])


# ---- the rest --------------------------------------------------------------------------------
def floor_empty():
    return obj("Floor_Empty", tag="BreakTrigger", components=[
        {"type": "BoxCollider", "isTrigger": True,
         "center": [0, BREAK_TRIGGER_TOP - BREAK_TRIGGER_HEIGHT / 2, 0],
         "size": [BREAK_TRIGGER_WIDTH, BREAK_TRIGGER_HEIGHT, BREAK_TRIGGER_WIDTH]},
        {"type": "FloorCtrl"}])


def fog():
    return obj("Fog_Adjusted", tag="VFX_Fog", components=mesh(
        ring(360, 0.0, RING_OUTER + 16.0, 0.1), MAT + "Fog") + [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0],
         "size": [8, 0.5, 8]}])


def fog_recycler():
    # Carried above the ball's view: fog layers it meets have been passed by the ball.
    return obj("FogRecycler", components=[
        # Tall, so that a rig coming down fast never steps over a layer between two physics steps.
        {"type": "BoxCollider", "isTrigger": True, "size": [20, 40, 20]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "RecycleTrigger"}])


def column():
    return obj("column_01", components=mesh(
        {"kind": "Cylinder", "radius": COLUMN_RADIUS, "segments": 40}, COLUMN_MAT))


def trail(name, material, width, active=None):
    return obj(name, active=active, components=[
        {"type": "TrailRenderer", "time": 0.3, "minVertexDistance": 0.3,
         "startWidth": BALL_RADIUS * width, "endWidth": 0,
         "startColor": [1, 1, 1, 0.85], "endColor": [1, 1, 1, 0], "material": material}])


def ball(name, trail_skin, story=False):
    # The plain trail is the first child of the first child: the ball finds it there.
    trails = [trail("Trail", f"VOXA/Textures/eff_tex/Materials/baikuai_tuowei_{trail_skin}", 1.6),
              trail("TrailCombo", MAT + "TrailCombo", 2.0, active=False),
              trail("TrailInvincible", MAT + "TrailInvincible", 2.6, active=False)]
    script = {"type": "VOXA_PlayerBall",
              "normalMat": f"VOXA/Materials/PlayerBall/{trail_skin}",
              "invincibleMat": MAT + "BallInvincible",
              "normalTrailEffect": "Effects/Trail", "comboTrailEffect": "Effects/TrailCombo",
              "invincibleTrailEffect": "Effects/TrailInvincible",
              "scoreTxtObj": "VOXA/Prefabs/UIPrefabs/scoreTxt",
              "particalesPoint": "VOXA/Prefabs/particalesPoint"}
    children = []
    if story:
        trails += [trail("TrailStory", MAT + "TrailStory", 2.2, active=False),
                   trail("TrailComboStory", MAT + "TrailCombo", 2.6, active=False),
                   trail("TrailInvincibleStory", MAT + "TrailInvincible", 3.0, active=False)]
        girl = obj("CombinedGirl", active=False,
                   transform={"position": [BALL_RADIUS * 1.7, 0, 0]},
                   components=mesh({"kind": "Sphere", "radius": BALL_RADIUS * 0.85,
                                    "segments": 32}, MAT + "GirlBall"))
        effect = obj("CombineEffect", active=False, components=[
            dict(particles(0.8, 40, MAT + "CombineGlow", [1.0, 0.6, 0.85, 1.0]),
                 looping=True, rateOverTime=40, gravityModifier=0)])
        children = [girl, effect]
        script.update({
            "ballSplash": "VOXA/Particales/splash_Normal",
            "ballBloodBlock": "VOXA/Particales/bloodBlock_Normal",
            "ballSplash_Combined": "VOXA/Particales/splash_Hb",
            "ballBloodBlock_Combined": "VOXA/Particales/bloodBlock_Hb",
            "normalTrailEffect_Story": "Effects/TrailStory",
            "comboTrailEffect_Story": "Effects/TrailComboStory",
            "invincibleTrailEffect_Story": "Effects/TrailInvincibleStory",
            "combinedGirl": "CombinedGirl", "combineEffect": "CombineEffect"})
    return obj(name, tag="Player", transform={"position": [0, 16.4, OBJECT_RADIUS]},
               components=mesh({"kind": "Sphere", "radius": BALL_RADIUS, "segments": 32},
                               f"VOXA/Materials/PlayerBall/{trail_skin}") + [
                   {"type": "SphereCollider", "radius": BALL_RADIUS},
                   {"type": "Rigidbody", "mass": 1,
                    "constraints": ["FreezePositionX", "FreezePositionZ", "FreezeRotation"]},
                   script],
               children=[obj("Effects", children=trails)] + children)


def particales_point():
    # The parent of the ball's splashes, kept apart from the tower so that they do not turn.
    return obj("particalesPoint")


def score_text():
    # A floating "+N": it rises from the HUD's score point, grows and removes itself.
    return {"name": "scoreTxt",
            "rectTransform": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                              "pivot": [0.5, 0.5], "sizeDelta": [400, 140]},
            "components": [
                {"type": "Text", "text": "+0", "fontSize": 96, "color": [1, 1, 1, 1],
                 "alignment": 4, "wrap": False, "raycastTarget": False},
                {"type": "scoreTxtCtrl"}]}


def templates():
    out = {"Floor_Empty": floor_empty(), "Fog_Adjusted": fog(), "FogRecycler": fog_recycler(),
           "column_01": column(), "PlayerBall_01": ball("PlayerBall_01", "Normal"),
           "PlayerBall_Story": ball("PlayerBall_Story", "Normal", story=True),
           "particalesPoint": particales_point(), "UIPrefabs/scoreTxt": score_text()}
    for arc in GROUND_ARCS:
        out[f"ground_{arc}"] = ground(f"ground_{arc}", arc, "Ground", GROUND_MAT)
    out["ground_End_Normal"] = ground("ground_End_Normal", 360, "Finish", MAT + "Finish")
    out["ground_End_Story"] = ground("ground_End_Story", 360, "Finish", MAT + "FinishStory")
    out["Obstacle_Thorn"] = thorn()
    out["Obstacle_Carpet_30"] = carpet("Obstacle_Carpet_30", MAT + "Deadly")
    out["Obstacle_Carpet_30_Story"] = carpet("Obstacle_Carpet_30_Story", MAT + "DeadlyStory")
    out["Obstacle_FirePlace"] = fireplace()
    out["Obstacle_baffle_02"] = baffle("Obstacle_baffle_02", MAT + "Deadly")
    out["Obstacle_baffle_02_Story"] = baffle("Obstacle_baffle_02_Story", MAT + "DeadlyStory")
    out["Prop_Diamond"] = diamond()
    out["Prop_Capsule"] = capsule("Prop_Capsule", MAT + "Capsule", [1.0, 0.85, 0.2, 1.0])
    out["Prop_Capsule_Heart"] = capsule("Prop_Capsule_Heart", MAT + "CapsuleHeart",
                                        [1.0, 0.4, 0.6, 1.0])
    out["Prop_GirlBall"] = girl_ball()
    return out


STALE = []


def write(path, data, header=True, check=False):
    text = (HEADER if header else "") + json.dumps(data, indent=1) + "\n"
    if check:
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    return
        except OSError:
            pass
        STALE.append(path)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    root = args[0] if args else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    prefabs = os.path.join(root, "VOXA", "Prefabs")
    for name, tree in templates().items():
        write(os.path.join(prefabs, name + ".prefab.json"), tree, check=check)
    for pieces in sorted({arc // CELL_DEGREES for arc in GROUND_ARCS}):
        write(os.path.join(prefabs, "Debris", f"debris_{pieces}.anim.json"), debris_clip(pieces),
              header=False, check=check)
    for name, material in MATERIALS.items():
        write(os.path.join(root, "VOXA", "Materials", "LevelObjects", name + ".mat.json"),
              material, header=False, check=check)
    for path in STALE:
        print(f"out of date: {path}", file=sys.stderr)
    return 1 if STALE else 0


if __name__ == "__main__":
    sys.exit(main())
