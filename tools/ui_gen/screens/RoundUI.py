"""The lucky turntable, a panel of the main menu: the wheel of six prizes under its pointer,
the spin button at its centre, the prize message and the close button.

Sector k (1 to 6) is drawn k sixths of a turn anticlockwise from the top of the wheel, so the
dial turned k x 60 degrees clockwise brings it under the pointer. Skins are lent on sectors 1
and 4; 50, 20, 100 and 10 diamonds are won on sectors 2, 3, 5 and 6."""
import math

from uikit import (narrowest_x, screen, node, rect, stretch, label, picture, icon_button, dim, image, text,
                   WHITE, INK)

DIAL = 960           # the wheel's size in units (its picture is 640 pixels)
DIAL_Y = 80
UNITS_PER_PIXEL = DIAL / 640
SKIN_RADIUS = 176 * UNITS_PER_PIXEL    # centres of the two round skin plates
AMOUNT_RADIUS = 244 * UNITS_PER_PIXEL  # the amounts, between the diamonds and the rim
DIAMONDS = {2: 50, 3: 20, 5: 100, 6: 10}
SKIN_SECTORS = (1, 4)


def on_sector(k, radius):
    """The point of sector k at `radius` from the wheel's centre, and the sector's angle."""
    a = math.radians(k * 60)
    return (round(-math.sin(a) * radius, 1), round(math.cos(a) * radius, 1)), k * 60


def turned(rt, degrees):
    rt = dict(rt)
    rt["rotation"] = [0, 0, degrees]
    return rt


def lights():
    """One highlight per sector: the picture covers the top sector and is turned to sector k."""
    return [node(f"light{k}", turned(stretch(), k * 60), [image("round_light", raycast=False)],
                 active=False) for k in range(1, 7)]


def skins():
    icons = []
    for n, k in enumerate(SKIN_SECTORS, start=1):
        at, _ = on_sector(k, SKIN_RADIUS)
        icons.append(node(f"skin{n}", rect((180, 180), at),
                          [image("choose_skin_Normal", raycast=False, preserve_aspect=True)]))
    return icons


def amounts():
    texts = []
    for k, diamonds in DIAMONDS.items():
        at, degrees = on_sector(k, AMOUNT_RADIUS)
        texts.append(node(f"amount{k}", turned(rect((220, 70), at), degrees),
                          [text(str(diamonds), 58, WHITE)]))
    return texts


def build():
    return screen("RoundUI", [
        dim(),
        label("Title", "幸运转盘", 92, rect((800, 130), (0, 800)), WHITE),
        node("_dial", rect((DIAL, DIAL), (0, DIAL_Y)), [image("round_wheel", raycast=False)],
             lights() + skins() + amounts()),
        picture("pointer", "round_pointer", rect((150, 204), (0, DIAL_Y + DIAL / 2 + 32))),
        icon_button("lotteryBtn", "round_go", rect((240, 240), (0, DIAL_Y)),
                    children=[label("Text", "抽奖", 64, rect((200, 100), (0, -8)), WHITE)]),
        node("_hintText", rect((1000, 120), (0, -520)), [text("", 68, WHITE)], active=False),
        label("Rule", "每天免费抽奖一次，看视频可再抽", 44, rect((1000, 80), (0, -640)),
              [0.93, 0.9, 1, 1]),
        icon_button("closeBtn", "btn_close", rect((140, 140), (narrowest_x(430, 140), 800))),
    ], components=[{
        "type": "RoundUI",
        "closeBtn": "closeBtn",
        "lotteryBtn": "lotteryBtn",
        "skin1": "_dial/skin1",
        "skin2": "_dial/skin2",
        "_dial": "_dial",
        "_hintText": "_hintText",
        "lights": [f"_dial/light{k}" for k in range(1, 7)],
    }])
