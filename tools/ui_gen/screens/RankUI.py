"""The RankUI screen."""
from uikit import screen


def build():
    return screen("RankUI")
