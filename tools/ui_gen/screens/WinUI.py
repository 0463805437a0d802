"""The WinUI screen."""
from uikit import screen


def build():
    return screen("WinUI")
