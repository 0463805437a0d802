"""The skin screen."""
from uikit import screen


def build():
    return screen("SkinUI", [screen("TipsMask")])
