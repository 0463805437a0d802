"""The HelpUI screen."""
from uikit import screen


def build():
    return screen("HelpUI")
