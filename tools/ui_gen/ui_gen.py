#!/usr/bin/env python3
"""Writes the user interface: one template per screen under
assets/VOXA/Prefabs/UIPrefabs/Screens/, and "UIPrefabs/UI", which places them in drawing order
(later screens are drawn over earlier ones). Each screen is built by the module of its name in
screens/ from the pieces in uikit.py.

    tools/ui_gen/ui_gen.py [ASSETS_DIR]          write the files
    tools/ui_gen/ui_gen.py --check [ASSETS_DIR]  fail if a committed file is not what it writes"""

import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from uikit import node, include  # noqa: E402

# Drawing order of the screens under the root. Sub-templates that a screen includes (a panel in a
# file of its own) are listed in PARTS and written the same way, but not placed at the root.
SCREENS = ["MainUI", "LevelUI", "FailUI", "InfinFailUI", "WinUI", "PauseUI", "VideoStartUI",
           "SignInUI", "SkinUI", "RankUI", "SettingUI", "HelpUI", "FeedbackUI"]
PARTS = ["RoundUI", "skinItem", "RankListItem", "CutScene"]

SCREEN_DIR = "VOXA/Prefabs/UIPrefabs/Screens/"

# The engine's own widgets: their parts keep the widget's names (a slider's "Fill", an input
# field's "Text"), so their references are not held to the field-name rule below.
ENGINE_TYPES = {"Button", "Camera", "Canvas", "Image", "InputField", "RawImage", "RectMask2D",
                "ScrollRect", "Slider", "Text", "Toggle", "ToggleGroup"}
# (template, component, field) of references that may name an object another field names too.
SHARED_REFERENCES = {("skinItem", "VOXA_SkinItem", "iconBall")}

HEADER = ("// Written by tools/ui_gen/ui_gen.py from {source}; change that and run the tool "
          "again.\n")
STALE = []


def screen_path(name):
    return SCREEN_DIR + name


def root():
    return node("UI", {"sizeDelta": [1080, 2248]}, [{"type": "Canvas", "referenceHeight": 2248}],
                [include(screen_path(name)) for name in SCREENS])


def object_paths(tree):
    """The path from the root of every object of a template, the root itself as "."; an included
    template is known by its name only."""
    paths = {".": tree}

    def walk(entry, prefix):
        for child in entry.get("children", []):
            name = child.get("name") or child.get("template", "").rsplit("/", 1)[-1]
            path = prefix + name
            paths[path] = child
            if "template" not in child:
                walk(child, path + "/")

    walk(tree, "")
    return paths


def misnamed_references(template, tree):
    """A UI object that a field of a game component refers to carries the field's name, so that
    code and scripts find it by that name. Lists are left alone (their objects are numbered), and
    so is a component's reference to its own object."""
    paths = object_paths(tree)
    found = []
    for owner_path, owner in paths.items():
        for component in owner.get("components", []):
            kind = component.get("type")
            if kind in ENGINE_TYPES:
                continue
            for field, value in component.items():
                if field == "type" or not isinstance(value, str) or value not in paths:
                    continue
                if value == owner_path or (template, kind, field) in SHARED_REFERENCES:
                    continue
                if value.rsplit("/", 1)[-1] != field:
                    found.append(f"ui_gen: screens/{template}.py: {kind}.{field} refers to "
                                 f"\"{value}\"; name the object \"{field}\"")
    return found


def write(path, data, source, check):
    text = HEADER.format(source=source) + json.dumps(data, indent=1, ensure_ascii=False) + "\n"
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
    assets = args[0] if args else os.path.join(HERE, "..", "..", "assets")
    trees = {}
    misnamed = []
    for name in SCREENS + PARTS:
        tree = importlib.import_module("screens." + name).build()
        if tree.get("name") != name:
            raise SystemExit(f"ui_gen: screens/{name}.py builds \"{tree.get('name')}\"")
        misnamed += misnamed_references(name, tree)
        trees[name] = tree
    if misnamed:
        raise SystemExit("\n".join(misnamed))
    for name, tree in trees.items():
        write(os.path.join(assets, screen_path(name) + ".prefab.json"), tree,
              f"tools/ui_gen/screens/{name}.py", check)
    write(os.path.join(assets, "VOXA/Prefabs/UIPrefabs/UI.prefab.json"), root(), "its list SCREENS",
          check)
    for path in STALE:
        print(f"out of date: {path}", file=sys.stderr)
    return 1 if STALE else 0


if __name__ == "__main__":
    sys.exit(main())
