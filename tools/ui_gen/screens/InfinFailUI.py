"""The InfinFailUI screen."""
from uikit import screen


def build():
    return screen("InfinFailUI")
