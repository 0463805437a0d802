"""The pause panel over a level: continue, start over, back to the menu, with the express
advertisement's place below the panel."""
from uikit import (screen, node, rect, dim, picture, label, text_button, SLICED,
                   WHITE, INK, TOP, TOP_LEFT)

PANEL_SIZE = (860, 960)
PANEL_POS = (0, 380)
BUTTON_SIZE = (620, 180)
BUTTON_PITCH = 230

# The buttons, top to bottom: object name (the field that holds it), caption, picture, icon.
BUTTONS = [
    ("resumeBtn", "继续游戏", "btn_green", "icon_play"),
    ("restartBtn", "重新开始", "btn_yellow", "icon_replay"),
    ("backMainBtn", "返回主页", "btn_blue", "icon_home"),
]


def button(index, name, caption, picture_name, icon):
    y = 150 - index * BUTTON_PITCH
    entry = text_button(name, caption, rect(BUTTON_SIZE, (0, y)), picture_name, size=72)
    # The caption leaves room on the left for the button's sign.
    entry["children"][0]["rectTransform"] = rect((420, 150), (60, 0))
    entry["children"].append(picture("Icon", icon, rect((120, 120), (-220, 0))))
    return entry


def build():
    panel = node("Panel", rect(PANEL_SIZE, PANEL_POS), children=[
        picture("Background", "panel_main", rect(PANEL_SIZE), kind=SLICED),
        node("Title", rect((560, 150), (0, 40), anchor=TOP), children=[
            picture("Ribbon", "panel_title", rect((560, 150)), kind=SLICED),
            label("Text", "游戏暂停", 80, rect((480, 130)), WHITE),
        ]),
        label("Hint", "休息一下，准备好了再继续", 48, rect((700, 80), (0, 300)), INK),
    ] + [button(i, *b) for i, b in enumerate(BUTTONS)])
    return screen("PauseUI", [
        dim("Mask", 0.6),
        panel,
        # Where the express advertisement goes while the panel is open. The SDK places an
        # advertisement by its top-left corner, so that is the rectangle's pivot.
        node("AdPage", rect((900, 560), (-450, -200), pivot=TOP_LEFT)),
    ], components=[{
        "type": "PauseUI",
        "resumeBtn": "Panel/resumeBtn",
        "restartBtn": "Panel/restartBtn",
        "backMainBtn": "Panel/backMainBtn",
    }])
