"""The rank screen: the leaderboard frame with its scrolled list (rows spawned by the screen) and
the player's own row in a window of its own at the bottom."""
from uikit import (shrink_to_fit, corner_rect, screen, node, label, icon_button, dim, rect, image, call, WHITE, CLEAR, SLICED,
                   TOP, TOP_RIGHT, BOTTOM)
from screens.RankListItem import row, WIDTH, HEIGHT

FRAME = "Frame"
FRAME_W = 1000
LIST = FRAME + "/rankScroll"
WINDOW = FRAME + "/userRankWindow"


def build():
    return screen("RankUI", [
        dim(),
        node(FRAME, rect((FRAME_W, 1940), (0, -30)),
             [image("rank_frame", kind=SLICED), shrink_to_fit()], [
            label("Title", "排行榜", 72, rect((560, 110), (0, -4), TOP), WHITE),
            icon_button("closeBtn", "btn_close", corner_rect(FRAME_W, 140, (20, 120), TOP_RIGHT),
                        calls=[call(".", "RankUI", "OnCloseBtnClicked")]),
            node("rankScroll", rect((WIDTH + 20, 1400), (0, -150), TOP), [
                image(None, CLEAR), {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": LIST + "/rankList", "horizontal": False}], [
                node("rankList", rect((0, 0), (0, 0), (0, 1), pivot=(0.5, 1),
                                      anchor_max=(1, 1)))]),
            node("userRankWindow", rect((WIDTH + 20, 300), (0, 50), BOTTOM), [], [
                label("Caption", "我的排名", 48, rect((600, 70), (0, 0), TOP)),
                row("playerRank", rect((WIDTH, HEIGHT + 20), (0, 20), BOTTOM),
                    "list_case_player", WINDOW + "/playerRank"),
            ]),
        ]),
    ], components=[
        {"type": "RankUI", "rankList": LIST + "/rankList", "rankScroll": LIST,
         "userRankWindow": WINDOW},
    ])
