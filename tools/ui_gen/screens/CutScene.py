"""The story's cut scenes, a panel of the level screen: the opening pictures shown one over the
other on a black backdrop, the joining picture, and the skip hint. The root carries the
VOXA_CutSceneController that plays them; everything starts hidden and the backdrop clear, so the
panel stays out of the way (and out of the pointer's way) between scenes."""
from uikit import node, stretch, rect, raw_image, label, picture, SLICED, WHITE, BOTTOM

OPENING = ["storyOpening_1", "storyOpening_2", "storyOpening_3"]
COMBINE = "combineCutScene"

# The pictures are drawn for a phone held upright (1080 x 2248 canvas units); a wider window
# shows them whole between the black backdrop's bars.
PICTURE = (1080, 2248)
HINT = (600, 120)


def full_picture(name, picture_name=None):
    return node(name, rect(PICTURE), [raw_image(picture_name or name)], active=False)


def skip_hint():
    """The hint's plate, with the text over it; the two are shown and hidden together."""
    return picture("skipPlate", "hud_chip", rect(HINT, (0, 150), BOTTOM), kind=SLICED,
                   active=False, children=[
                       label("skipText", "点击屏幕跳过", 56, stretch((30, 10)), WHITE,
                             best_fit=True),
                   ])


def controller():
    return {"type": "VOXA_CutSceneController",
            "background": "background",
            "openingCutScenes": OPENING,
            "combineCutScene": COMBINE,
            "skipText": "skipPlate/skipText",
            "skipPlate": "skipPlate",
            "durationBetweenScenes_Opening": 2,
            "endingTime_Opening": 3,
            "endingTime_CombineScene": 2}


def build():
    return node("CutScene", stretch(), [controller()], [
        node("background", stretch(), [raw_image(None, [0, 0, 0, 0], raycast=False)]),
        *[full_picture(name) for name in OPENING],
        full_picture(COMBINE, "storyCombine"),
        skip_hint(),
    ], active=True)
