"""The win screen: a won level's picture (Level mode), the story's result panel (Story mode), the
free-skin offer over them, and the express-advertisement area at the bottom."""
from uikit import (screen, node, rect, stretch, label, picture, text_button, icon_button, dim,
                   raw_image, call, image, WHITE, INK, TOP, BOTTOM, CENTER, TOP_LEFT, SLICED)

ME = "."
# The SDK puts the advertisement's top-left corner where the area's pivot is: the pivot is the
# area's top-left corner.
AD_PAGE = rect((960, 600), (-480, -340), pivot=TOP_LEFT)


def level_picture():
    # Shown in Level mode only; the code gives it one of the win pictures at their own size.
    return node("winImage", rect((640, 440), (0, 420)), [raw_image("success_1")], active=False,
                children=[
                    label("Title", "恭喜过关", 120, rect((1000, 180), (0, 150), TOP,
                                                         pivot=BOTTOM), WHITE),
                    label("Hint", "下一关马上开始", 60, rect((1000, 100), (0, -60), BOTTOM,
                                                             pivot=TOP), WHITE),
                ])


def story_panel():
    return node("endUI_Story", rect((960, 1150), (0, 330)), [image("panel_story", kind=SLICED)],
                active=False, children=[
        node("TitlePlate", rect((600, 160), (0, 10), TOP, pivot=CENTER),
             [image("panel_title", kind=SLICED, raycast=False)], [
            label("storyTitle", "故事完成", 76, stretch((30, 10)), WHITE, best_fit=True)]),
        node("statusImage", rect((640, 440), (0, 200)), [raw_image("storyMode_Success")]),
        label("DiamondCaption", "本局钻石", 52, rect((700, 80), (0, -80))),
        picture("DiamondIcon", "icon_diamond", rect((110, 110), (-90, -190))),
        label("diamondNum", "x0", 84, rect((300, 120), (120, -190)), INK, align=3),
        text_button("closeBtn", "主页", rect((380, 170), (-210, -420)), "btn_blue",
                    calls=[call(ME, "WinUI", "OnCloseBtnClicked")], caption_color=WHITE),
        text_button("RestartBtn", "再玩一次", rect((380, 170), (210, -420)), "btn_yellow",
                    calls=[call(ME, "WinUI", "OnRestartButton")]),
        icon_button("shareButton", "icon_share", rect((140, 140), (400, 500)), active=False),
    ])


def comment_tip():
    # The offer covers the screen but stays above the advertisement's area.
    return node("commentTip", stretch(), active=False, children=[
        dim("Mask", 0.55),
        node("Panel", rect((900, 900), (0, 200)), [image("panel_main", kind=SLICED)], [
            node("TitlePlate", rect((560, 150), (0, 10), TOP, pivot=CENTER),
                 [image("panel_title", kind=SLICED, raycast=False)], [
                label("Title", "免费皮肤", 72, stretch((30, 10)), WHITE, best_fit=True)]),
            picture("SkinPicture", "choose_skin_Minions", rect((300, 300), (0, 190))),
            label("SkinName", "小黄球", 60, rect((700, 90), (0, 0))),
            label("Offer", "看一段视频，免费获得这个皮肤！", 50, rect((780, 140), (0, -120)),
                  wrap=True),
            text_button("denyButton", "不用了", rect((340, 160), (-200, -320)), "btn_grey",
                        calls=[call(ME, "WinUI", "DenyRating")], caption_color=WHITE),
            text_button("acceptButton", "免费领取", rect((380, 160), (190, -320)), "btn_green",
                        calls=[call(ME, "WinUI", "AcceptRating")], caption_color=WHITE),
        ]),
    ])


def build():
    return screen("WinUI", [
        dim("Mask", 0.78),
        level_picture(),
        story_panel(),
        node("AdPage", AD_PAGE),
        comment_tip(),
    ], components=[{
        "type": "WinUI",
        "endUI_Story": "endUI_Story",
        "diamondNum": "endUI_Story/diamondNum",
        "statusImage": "endUI_Story/statusImage",
        "shareButton": "endUI_Story/shareButton",
        "storyTitle": "endUI_Story/TitlePlate/storyTitle",
        "commentTip": "commentTip",
        "denyButton": "commentTip/Panel/denyButton",
        "acceptButton": "commentTip/Panel/acceptButton",
        "winImage": "winImage",
        "spriteAmount": 5,
    }])
