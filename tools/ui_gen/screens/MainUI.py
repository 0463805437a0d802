"""The main menu: the three mode buttons in the middle, the diamonds at the top, a column of
round buttons at each side, the legal pages at the bottom, and the lucky turntable over it all.

The mode buttons stay within 560 units of width around the centre and the side columns hug the
screen's edges, each button taking the finger within 190 units of its edge, so nothing meets on
the narrowest canvas (a 9:21 phone, 963 units wide) nor on a wide one."""
from uikit import (screen, label, picture, text_button, icon_button, node, rect, stretch, include,
                   image, button, text, TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, CENTER,
                   WHITE, INK, SLICED, MIDDLE_LEFT, MIDDLE_CENTER)

ICON = 150       # a side button's picture
CAPTION = 40     # the caption under it
SIDE_X = 110     # centre of a side button from its edge
SIDE_STEP = 250  # between two side buttons
MODE_W, MODE_H = 560, 230
SHADOW = [0.12, 0.1, 0.26, 0.35]


def side_button(name, picture_name, caption, x, y, anchor, children=(), active=None):
    """A round picture button with its caption underneath, anchored at one side of the screen."""
    return node(name, rect((ICON + 10, ICON + 70), (x, y), anchor, pivot=CENTER),
                [image(None, [1, 1, 1, 0]), button()], [
                    picture("Icon", picture_name, rect((ICON, ICON), (0, 25))),
                    label("Caption", caption, CAPTION, rect((ICON + 90, 56), (0, -(ICON // 2) - 10)),
                          WHITE),
                ] + list(children), active=active)


def mode_button(name, picture_name, caption, color, y):
    """One of the three big mode buttons: the mode's picture at the left, its name beside it."""
    return node(name, rect((MODE_W, MODE_H), (0, y)), [image(color, kind=SLICED), button()], [
        picture("Icon", picture_name, rect((150, 150), (40, 0), LEFT, pivot=(0, 0.5))),
        label("Text", caption, 84, rect((MODE_W - 230, MODE_H - 40), (-30, 0), RIGHT,
                                        pivot=(1, 0.5)), INK, best_fit=True),
    ])


def top_bar():
    return node("TopBar", rect((0, 240), (0, 0), TOP_LEFT, anchor_max=(1, 1), pivot=(0.5, 1)),
                children=[
        icon_button("ReturnBtn", "icon_home", rect((ICON, ICON), (SIDE_X, -120), TOP_LEFT,
                                                 pivot=CENTER)),
        node("Diamonds", rect((380, 130), (0, -120), TOP, pivot=CENTER),
             [image("hud_chip", kind=SLICED, raycast=False)], [
                 # The number's rectangle starts right of the icon (30 to 126 from the left).
                 picture("Icon", "icon_diamond", rect((96, 96), (30, 0), LEFT, pivot=(0, 0.5))),
                 node("diamondNum", rect((220, 100), (-30, 0), RIGHT, pivot=(1, 0.5)),
                      [text("0", 64, WHITE, MIDDLE_CENTER, best_fit=True)]),
             ]),
        icon_button("settingBtn", "icon_setting", rect((ICON, ICON), (-SIDE_X, -120), TOP_RIGHT,
                                                     pivot=CENTER)),
    ])


def left_column():
    y0 = 300
    return node("SideLeft", rect((0, 0), (0, 0), LEFT, anchor_max=(0, 0.5)), children=[
        side_button("signInBtn", "icon_signin", "签到", SIDE_X, y0, LEFT, children=[
            picture("signInHint", "hint_dot", rect((52, 52), (52, 80))),
        ]),
        side_button("roundBtn", "icon_turntable", "转盘", SIDE_X, y0 - SIDE_STEP, LEFT),
        side_button("btnVideo", "icon_video", "+10钻石", SIDE_X, y0 - 2 * SIDE_STEP, LEFT),
        side_button("m_btnFeedBack", "icon_feedback", "反馈", SIDE_X, y0 - 3 * SIDE_STEP, LEFT),
    ])


def right_column():
    y0 = 300
    return node("SideRight", rect((0, 0), (0, 0), RIGHT, anchor_max=(1, 0.5)), children=[
        side_button("tipsBtn", "icon_help", "帮助", -SIDE_X, y0, RIGHT),
        side_button("skinBtn", "icon_skin", "皮肤", -SIDE_X, y0 - SIDE_STEP, RIGHT),
        side_button("rankBtn", "icon_rank", "排行", -SIDE_X, y0 - 2 * SIDE_STEP, RIGHT),
        side_button("m_btnMore", "icon_more", "更多游戏", -SIDE_X, y0 - 3 * SIDE_STEP, RIGHT,
                    active=False),
    ])


def legal_links():
    link = dict(picture_name="btn_grey", size=44, color=[1, 1, 1, 0.35], caption_color=WHITE)
    return node("Legal", rect((700, 150), (0, 60), BOTTOM, pivot=(0.5, 0)), children=[
        text_button("m_btnProtocol", "用户协议", rect((320, 140), (-170, 0)), **link),
        text_button("m_btnPrivacy", "隐私政策", rect((320, 140), (170, 0)), **link),
    ])


def build():
    return screen("MainUI", [
        include("VOXA/Prefabs/GradientBg", name="bgController"),
        top_bar(),
        node("Title", rect((1000, 320), (0, -420), TOP, pivot=CENTER), children=[
            label("Shadow", "VOXA", 230, rect((1000, 300), (8, -10)), SHADOW),
            label("Text", "VOXA", 230, rect((1000, 300), (0, 0)), WHITE),
            label("Subtitle", "转动高塔，一落到底", 56, rect((900, 80), (0, -180)), WHITE),
        ]),
        node("Modes", rect((MODE_W, 800), (0, -80)), children=[
            mode_button("classicalBtn", "icon_mode_level", "闯关模式", "btn_yellow", 280),
            mode_button("infinBtn", "icon_mode_infinite", "无尽模式", "btn_green", 0),
            mode_button("storyBtn", "icon_mode_story", "剧情模式", "btn_pink", -280),
        ]),
        left_column(),
        right_column(),
        legal_links(),
        include("VOXA/Prefabs/UIPrefabs/Screens/RoundUI"),
    ], components=[{
        "type": "MainUI",
        "ReturnBtn": "TopBar/ReturnBtn",
        "diamondNum": "TopBar/Diamonds/diamondNum",
        "classicalBtn": "Modes/classicalBtn",
        "infinBtn": "Modes/infinBtn",
        "storyBtn": "Modes/storyBtn",
        "settingBtn": "TopBar/settingBtn",
        "btnVideo": "SideLeft/btnVideo",
        "tipsBtn": "SideRight/tipsBtn",
        "skinBtn": "SideRight/skinBtn",
        "rankBtn": "SideRight/rankBtn",
        "signInBtn": "SideLeft/signInBtn",
        "signInHint": "SideLeft/signInBtn/signInHint",
        "roundBtn": "SideLeft/roundBtn",
        "bgController": "bgController",
        "m_btnMore": "SideRight/m_btnMore",
        "m_btnProtocol": "Legal/m_btnProtocol",
        "m_btnPrivacy": "Legal/m_btnPrivacy",
        "m_btnFeedBack": "SideLeft/m_btnFeedBack",
    }])
