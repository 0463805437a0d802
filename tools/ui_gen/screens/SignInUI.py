"""The SignInUI screen."""
from uikit import screen


def build():
    return screen("SignInUI")
