"""The video start page: over the menu, a panel offering the run with an invincible sprint after
a video, or at once; the express advertisement goes in "AdPage" below the panel."""
from uikit import (corner_rect, screen, dim, node, rect, image, label, picture, text_button, icon_button,
                   WHITE, INK, SLICED, TOP_RIGHT, CENTER)

PANEL_W, PANEL_H = 900, 1120


def build():
    return screen("VideoStartUI", [
        dim(),
        node("Panel", rect((PANEL_W, PANEL_H), (0, 330)), [image("panel_main", kind=SLICED)], [
            node("Title", rect((620, 150), (0, PANEL_H // 2 - 10)),
                 [image("panel_title", kind=SLICED, raycast=False)],
                 [label("Text", "冲刺开局", 72, rect((560, 120), (0, 5)), WHITE)]),
            picture("Icon", "icon_video", rect((220, 220), (0, 250))),
            label("Text", "看一段视频，开局就无敌冲刺，\n一口气撞碎好几层！", 50,
                  rect((780, 200), (0, 40)), INK, wrap=True),
            text_button("sureBtn", "看视频冲刺", rect((600, 170), (0, -170)), "btn_green", 68),
            text_button("startDirectlyBtn", "直接开始", rect((600, 150), (0, -380)), "btn_yellow",
                        60),
            icon_button("closeBtn", "btn_close", corner_rect(PANEL_W, 140, (-20, -20))),
        ]),
        # The SDK places the advertisement by this rectangle's pivot: its top-left corner.
        node("AdPage", rect((900, 560), (-450, -480), pivot=(0, 1))),
    ], components=[{
        "type": "VideoStartUI",
        "sureBtn": "Panel/sureBtn",
        "closeBtn": "Panel/closeBtn",
        "startDirectlyBtn": "Panel/startDirectlyBtn",
    }])
