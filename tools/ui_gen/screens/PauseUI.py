"""The PauseUI screen."""
from uikit import screen


def build():
    return screen("PauseUI")
