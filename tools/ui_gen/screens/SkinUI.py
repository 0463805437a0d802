"""The skin screen: a scrolled grid of slots (spawned by the screen from "skinItem"), the count of
skins on offer, and the tips panel "TipsMask" that the resources manager finds by name."""
from uikit import (shrink_to_fit, corner_rect, screen, node, label, picture, text_button, icon_button, dim, rect, stretch,
                   image, raw_image, text, call, WHITE, CLEAR, SLICED, TOP, TOP_RIGHT, CENTER,
                   LEFT, MIDDLE_LEFT)

PANEL = "Panel"
PANEL_W = 1000
VIEW = PANEL + "/viewPort"
TIPS_PANEL = "TipsMask/Panel"  # references are paths from the screen's root


def scroll_view(name, size, pos, content_path, content_name):
    """A view that clips its content and lets the player drag it up and down. The content hangs
    from the top of the view; the screen gives it its height."""
    return node(name, rect(size, pos, TOP),
                [image(None, CLEAR), {"type": "RectMask2D"},
                 {"type": "ScrollRect", "content": content_path, "horizontal": False}],
                [node(content_name, rect((0, size[1]), (0, 0), (0, 1), pivot=(0.5, 1),
                                         anchor_max=(1, 1)))])


def progress_bar(name, size, pos, fill_path):
    """A bar that the game fills; the player cannot move it."""
    return node(name, rect(size, pos, TOP),
                [image("progressBar_Universal", kind=SLICED, raycast=False),
                 {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1,
                  "value": 0, "wholeNumbers": True, "fillRect": fill_path}],
                [node("FillArea", stretch((6, 6)), children=[
                    node("Fill", stretch(), [image("progressFill_Universal", kind=SLICED,
                                                   raycast=False)])])])


def tips_panel():
    """Over the grid: a skin's picture, its unlock condition and the loan for a video."""
    return node("TipsMask", stretch(), [
        {"type": "SkinTipsUI",
         "descText": TIPS_PANEL + "/descText",
         "closeBtn": TIPS_PANEL + "/closeBtn",
         "hasGet": TIPS_PANEL + "/icon/hasGet",
         "icon": TIPS_PANEL + "/icon",
         "limitSkinBtn": TIPS_PANEL + "/limitSkinBtn"}], [
        dim(),
        node("Panel", rect((860, 1160), (0, 40)), [image("panel_main", kind=SLICED)], [
            node("Title", rect((520, 112), (0, 40), TOP), [image("panel_title", kind=SLICED,
                                                               raycast=False)],
                 [label("Text", "皮肤详情", 60, stretch((30, 8)), WHITE)]),
            icon_button("closeBtn", "btn_close", rect((140, 140), (20, 20), TOP_RIGHT)),
            node("icon", rect((420, 420), (0, -140), TOP), [raw_image("choose_skin_Normal")], [
                node("hasGet", rect((140, 140), (30, -10), (1, 0), pivot=(1, 0)),
                     [raw_image("skin_owned")])]),
            label("conditionTitle", "解锁条件", 52, rect((700, 80), (0, -600), TOP)),
            label("descText", "", 64, rect((760, 120), (0, -690), TOP), best_fit=True),
            text_button("limitSkinBtn", "看视频 试用1小时", rect((640, 170), (0, 80), (0.5, 0)),
                        picture_name="btn_green", size=60),
        ]),
    ], active=False)


def build():
    return screen("SkinUI", [
        dim(),
        node(PANEL, rect((PANEL_W, 1960), (0, -40)),
             [image("panel_main", kind=SLICED), shrink_to_fit()], [
            node("Title", rect((560, 120), (0, 44), TOP), [image("panel_title", kind=SLICED,
                                                               raycast=False)],
                 [label("Text", "皮肤", 68, stretch((30, 8)), WHITE)]),
            icon_button("closeBtn", "btn_close", corner_rect(PANEL_W, 140, (20, 20), TOP_RIGHT)),
            label("skinNumTitle", "已开放皮肤", 48, rect((300, 70), (60, -150), (0, 1)),
                  align=MIDDLE_LEFT),
            progress_bar("skinSlider", (420, 56), (70, -157), PANEL + "/skinSlider/FillArea/Fill"),
            label("skinNum", "15/30", 52, rect((160, 70), (-60, -150), TOP_RIGHT),
                  align=5),
            scroll_view("viewPort", (940, 1680), (0, -250), VIEW + "/dragBg", "dragBg"),
        ]),
        tips_panel(),
    ], components=[
        {"type": "SkinUI",
         "dragBg": VIEW + "/dragBg",
         "viewPort": VIEW,
         "skinSlider": PANEL + "/skinSlider",
         "skinNum": PANEL + "/skinNum",
         "closeBtn": PANEL + "/closeBtn"},
    ])
