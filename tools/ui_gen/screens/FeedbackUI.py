"""The FeedbackUI screen."""
from uikit import screen


def build():
    return screen("FeedbackUI")
