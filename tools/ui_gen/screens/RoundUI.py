"""The lucky turntable, a panel of the main menu."""
from uikit import screen


def build():
    return screen("RoundUI")
