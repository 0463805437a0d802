"""The fail screen of a Level or Infinite run: one panel with the run's score and the best score,
a picture and title for each of the two modes, replay and menu buttons, and the
express-advertisement area at the bottom."""
from uikit import (screen, node, rect, stretch, label, picture, text_button, icon_button, dim,
                   image, WHITE, TOP, CENTER, TOP_LEFT, SLICED)

# The SDK puts the advertisement's top-left corner where the area's pivot is: the pivot is the
# area's top-left corner.
AD_PAGE = rect((960, 600), (-480, -340), pivot=TOP_LEFT)


def title_plate(caption):
    return node("TitlePlate", rect((600, 160), (0, 10), TOP, pivot=CENTER),
                [image("panel_title", kind=SLICED, raycast=False)],
                [label("Title", caption, 76, stretch((30, 10)), WHITE, best_fit=True)])


def variant(name, caption, picture_name, size):
    # The mode's own title and picture; the code shows the one of the run's mode.
    return node(name, stretch(), active=False, children=[
        title_plate(caption),
        picture("Picture", picture_name, rect(size, (0, 290))),
    ])


def build():
    return screen("FailUI", [
        dim("Mask", 0.78),
        node("Panel", rect((960, 1180), (0, 330)), [image("panel_main", kind=SLICED)], [
            variant("classicEnd", "游戏结束", "fail_picture", (560, 385)),
            variant("infinEnd", "无尽模式", "icon_mode_infinite", (340, 340)),
            label("ScoreCaption", "本局得分", 52, rect((700, 80), (0, 50))),
            label("score", "0", 150, rect((900, 180), (0, -70)), best_fit=True),
            label("highScoreTxt", "历史最高分 0", 58, rect((900, 100), (0, -215)),
                  best_fit=True),
            text_button("closeBtn", "主页", rect((380, 170), (-210, -420)), "btn_blue",
                        caption_color=WHITE),
            text_button("replayBtn", "再来一局", rect((380, 170), (210, -420)), "btn_yellow"),
            icon_button("shareBtn", "icon_share", rect((140, 140), (400, 510)), active=False),
        ]),
        node("AdPage", AD_PAGE),
    ], components=[{
        "type": "FailUI",
        "score": "Panel/score",
        "highScoreTxt": "Panel/highScoreTxt",
        "closeBtn": "Panel/closeBtn",
        "replayBtn": "Panel/replayBtn",
        "shareBtn": "Panel/shareBtn",
        "infinEnd": "Panel/infinEnd",
        "classicEnd": "Panel/classicEnd",
    }])
