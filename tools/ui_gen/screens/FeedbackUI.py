"""The feedback panel: a title and a description the player types, submit and close."""
from uikit import (shrink_to_fit, narrowest_x, screen, node, rect, label, picture, text_button, icon_button, image, dim,
                   input_box, SLICED, UPPER_LEFT, MIDDLE_LEFT, INK, WHITE)

PANEL = (960, 1560)


def build():
    bg = node("bg", rect(PANEL, (0, -20)),
              [image("panel_main", WHITE, SLICED), shrink_to_fit()], [
        picture("Title", "panel_title", rect((560, 150), (0, PANEL[1] / 2)), kind=SLICED),
        label("TitleText", "意见反馈", 72, rect((520, 130), (0, PANEL[1] / 2)), WHITE),
        icon_button("closeBtn", "btn_close", rect((150, 150), (narrowest_x(PANEL[0] / 2 - 60, 150),
                                                               PANEL[1] / 2 - 50))),
        label("TitelLabel", "标题", 52, rect((820, 80), (0, 560)), INK, MIDDLE_LEFT),
        input_box("titelTxt", rect((820, 140), (0, 450)), "bg/titelTxt", "一句话说说问题",
                  limit=30),
        label("DescriptionLabel", "问题描述", 52, rect((820, 80), (0, 300)), INK, MIDDLE_LEFT),
        input_box("descriptionTxt", rect((820, 620), (0, -70)), "bg/descriptionTxt",
                  "请描述你遇到的问题或建议", size=48, limit=300, multi_line=True,
                  align=UPPER_LEFT),
        text_button("submitBtn", "提交", rect((460, 170), (0, -580)), "btn_yellow", 68),
    ])
    return screen("FeedbackUI", [dim(), bg], [{"type": "PanelFeedback"}])
