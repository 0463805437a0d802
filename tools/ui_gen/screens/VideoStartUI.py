"""The VideoStartUI screen."""
from uikit import screen


def build():
    return screen("VideoStartUI")
