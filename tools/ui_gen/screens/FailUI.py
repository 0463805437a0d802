"""The FailUI screen."""
from uikit import screen


def build():
    return screen("FailUI")
