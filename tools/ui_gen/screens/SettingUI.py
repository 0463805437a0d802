"""The SettingUI screen."""
from uikit import screen


def build():
    return screen("SettingUI")
