"""The endless mode's small end-of-run panel: one replay button."""
from uikit import screen, node, rect, label, text_button, dim, image, SLICED


def build():
    return screen("InfinFailUI", [
        dim("Mask", 0.6),
        node("Panel", rect((820, 620), (0, 200)), [image("panel_main", kind=SLICED)], [
            label("Title", "再来一局？", 84, rect((700, 130), (0, 150))),
            label("Hint", "无尽之塔还在等你", 52, rect((700, 90), (0, 20))),
            text_button("replayBtn", "再来一局", rect((480, 170), (0, -170)), "btn_yellow"),
        ]),
    ], components=[{"type": "InfinFailUI", "replayBtn": "Panel/replayBtn"}])
