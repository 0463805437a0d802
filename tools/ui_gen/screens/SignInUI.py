"""The daily sign-in panel: seven day cards, the plain and the double sign-in, and the close
button. Shown over the main menu."""
from uikit import (shrink_to_fit, corner_rect, screen, node, rect, stretch, label, picture, text_button, icon_button, dim,
                   image, call, sprite, text, WHITE, INK, CLEAR, SLICED, TOP, TOP_RIGHT, LEFT,
                   MIDDLE_LEFT)

DAYS = 7
PANEL_W = 980
CARD = (200, 250)
# Four cards in the upper row, three in the lower, centred.
ROW_Y = (360, 70)
COLUMN_STEP = 225


def card_position(i):
    row = 0 if i < 4 else 1
    count = 4 if row == 0 else 3
    column = i if row == 0 else i - 4
    return ((column - (count - 1) / 2) * COLUMN_STEP, ROW_Y[row])


def day_item(i):
    """Day i (from 0): its card, the day's name, the reward (picture and count) and the tick of a
    signed day."""
    name = f"item{i}"
    path = f"Panel/Items/{name}"  # references are paths from the root of the layout
    return node(name, rect(CARD, card_position(i)), [{
        "type": "VOXA_SignInItem",
        "tickImage": f"{path}/tickImage",
        "content": f"{path}/content",
        "itemImage": f"{path}/itemImage",
        "diamondNum": f"{path}/content/diamondNum",
    }], [
        node("itemImage", rect(CARD), [image("sign_item", raycast=False)]),
        label("dayText", f"第{i + 1}天", 40, rect((180, 56), (0, -34), TOP)),
        node("content", stretch(), active=True, children=[
            picture("dayPicture", f"sign_day{i + 1}", rect((160, 130), (0, 6))),
            label("diamondNum", "x0", 44, rect((180, 60), (0, -88))),
        ]),
        node("tickImage", rect((120, 120), (0, 0)), [{
            "type": "RawImage", "texture": sprite("sign_tick"), "color": list(WHITE),
            "raycastTarget": False}], active=False),
    ])


def double_toggle():
    """The switch between the plain and the double sign-in: a box with a check mark and its
    caption; the whole row takes the click."""
    return node("doubleDiaBtn", rect((560, 140), (0, -190)), [
        image(None, CLEAR),
        {"type": "Toggle", "isOn": True, "graphic": "Panel/doubleDiaBtn/Background/Checkmark",
         "onValueChangedCalls": [call(".", "SignInUI", "OnValueChange")]},
    ], [
        node("Background", rect((72, 72), (40, 0), LEFT), [image("toggle_bg", raycast=False)], [
            picture("Checkmark", "toggle_check", stretch()),
        ]),
        node("Label", rect((440, 100), (112, 0), LEFT),
             [text("看视频领取双倍钻石", 44, INK, MIDDLE_LEFT)]),
    ])


def build():
    items = [day_item(i) for i in range(DAYS)]
    return screen("SignInUI", [
        dim(),
        node("Panel", rect((PANEL_W, 1220), (0, 40)),
             [image("panel_main", kind=SLICED), shrink_to_fit()], [
            node("Title", rect((640, 150), (0, 0), TOP, pivot=(0.5, 0.5)),
                 [image("panel_title", kind=SLICED, raycast=False)],
                 [label("Text", "每日签到", 72, stretch((30, 10)), WHITE)]),
            node("Items", stretch(), children=items),
            double_toggle(),
            text_button("signInButton", "领取", rect((440, 160), (0, -420)), "btn_yellow",
                        size=68),
            text_button("signInDoubleBtn", "双倍领取", rect((440, 160), (0, -420)),
                        "btn_green", size=68, caption_color=WHITE),
            icon_button("closeButton", "btn_close", corner_rect(PANEL_W, 140, (-40, -20)),
                        calls=[call(".", "SignInUI", "OnCloseButton")]),
        ]),
    ], components=[{
        "type": "SignInUI",
        "itemScripts": [f"Panel/Items/item{i}" for i in range(DAYS)],
        "closeButton": "Panel/closeButton",
        "signInButton": "Panel/signInButton",
        "doubleDiaBtn": "Panel/doubleDiaBtn",
        "stateImages": [sprite("sign_item"), sprite("sign_item_signed")],
        "signInDoubleBtn": "Panel/signInDoubleBtn",
    }])
