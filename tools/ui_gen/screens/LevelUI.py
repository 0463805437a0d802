"""The level HUD, shown over the tower while a level is played."""
from uikit import screen, node, stretch, rect


def build():
    return screen("LevelUI", [
        node("LevelItems", stretch(), active=True, children=[
            node("contain", stretch(), active=True, children=[
                node("ScorePoint", rect((0, 0), (0, 200))),
            ]),
        ]),
        {"template": "VOXA/Prefabs/UIPrefabs/Screens/CutScene"},
    ])
