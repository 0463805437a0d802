"""The main menu."""
from uikit import screen, label, rect, include, TOP


def build():
    return screen("MainUI", [
        label("Title", "VOXA", 220, rect((1000, 300), (0, -420), TOP)),
        include("VOXA/Prefabs/UIPrefabs/Screens/RoundUI"),
    ])
