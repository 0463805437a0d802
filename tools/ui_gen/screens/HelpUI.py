"""The help page: how to play, one picture and one line for each thing to know, then the three
modes, on a panel over the menu."""
from uikit import (shrink_to_fit, corner_rect, screen, dim, node, rect, image, label, picture, text_button, icon_button,
                   WHITE, INK, SLICED, TOP_RIGHT, CENTER, MIDDLE_LEFT)

PANEL_W, PANEL_H = 1000, 2040
ROW_H = 250
TEXT_W = 560

STEPS = [
    ("help_drag", "按住屏幕左右拖动，转动高塔。"),
    ("help_gap", "让小球从缺口落下：每穿过一层，这一层就碎掉并得分。"),
    ("help_combo", "一口气连续穿过几层就是连击，分数越加越多；连击够多，小球变得无敌，撞碎下一层。"),
    ("help_danger", "小心危险区域和障碍：碰到就会失败，可以用钻石或看视频复活。"),
]

MODES = [
    ("icon_mode_level", "闯关模式：一关一关往下闯，落到底部平台就过关。"),
    ("icon_mode_infinite", "无尽模式：高塔没有尽头，落得越深倍率越高。"),
    ("icon_mode_story", "剧情模式：在倒计时结束前找到下面等你的小球，一起冲到终点。"),
]


def step_row(i, picture_name, words):
    y = 700 - i * ROW_H
    return node(f"Step{i + 1}", rect((PANEL_W - 80, ROW_H - 20), (0, y)), children=[
        picture("Picture", picture_name, rect((330, 220), (-(PANEL_W - 80) // 2 + 170, 0))),
        label("Text", words, 42, rect((TEXT_W, ROW_H - 30), (170, 0)), INK, MIDDLE_LEFT,
              wrap=True),
    ])


def mode_row(i, picture_name, words):
    y = -400 - i * 160
    return node(f"Mode{i + 1}", rect((PANEL_W - 80, 150), (0, y)), children=[
        picture("Picture", picture_name, rect((130, 130), (-(PANEL_W - 80) // 2 + 80, 0))),
        label("Text", words, 42, rect((PANEL_W - 300, 140), (90, 0)), INK, MIDDLE_LEFT,
              wrap=True),
    ])


def build():
    return screen("HelpUI", [
        dim(),
        node("Panel", rect((PANEL_W, PANEL_H), (0, 0)),
             [image("panel_main", kind=SLICED), shrink_to_fit()], [
            node("Title", rect((620, 150), (0, PANEL_H // 2 - 20)),
                 [image("panel_title", kind=SLICED, raycast=False)],
                 [label("Text", "怎么玩", 72, rect((560, 120), (0, 5)), WHITE)]),
            *[step_row(i, p, w) for i, (p, w) in enumerate(STEPS)],
            label("ModesTitle", "三种模式", 56, rect((600, 80), (0, -270)), INK),
            *[mode_row(i, p, w) for i, (p, w) in enumerate(MODES)],
            icon_button("closeBtn", "btn_close", corner_rect(PANEL_W, 140, (-20, -20))),
            text_button("okBtn", "知道了", rect((420, 140), (0, -PANEL_H // 2 + 110)),
                        "btn_yellow", 60),
        ]),
    ], components=[{"type": "HelpUI", "closeBtn": "Panel/closeBtn", "okBtn": "Panel/okBtn"}])
