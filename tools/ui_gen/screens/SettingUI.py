"""The settings screen: the player's avatar, name and sex, and the two volumes."""
from uikit import (shrink_to_fit, narrowest_x, screen, node, rect, stretch, label, picture, text_button, icon_button,
                   image, button, dim, input_box, slider, text, SLICED, MIDDLE_LEFT, INK, WHITE)

PANEL = (960, 1640)
ROW_LABEL_X = -330


def row_label(name, caption, y):
    return label(name, caption, 56, rect((180, 120), (ROW_LABEL_X, y)), INK, MIDDLE_LEFT)


def sex_choice(name, caption, x, y):
    """A round choice the code marks as chosen or not; its caption takes the finger too, so the
    whole row is easy to hit."""
    caption_text = dict(text(caption, 56, INK, MIDDLE_LEFT), raycastTarget=True)
    return node(name, rect((100, 100), (x, y)), [image("set_sex_background"), button()], [
        node("Label", rect((150, 140), (30, 0), (1, 0.5), (0, 0.5)), [caption_text]),
    ])


def volume_row(icon_name, slider_name, caption, y, max_value):
    return [
        picture(icon_name, icon_name, rect((120, 120), (ROW_LABEL_X + 10, y))),
        label(slider_name + "Label", caption, 40, rect((180, 60), (ROW_LABEL_X + 10, y - 90))),
        slider(slider_name, rect((580, 140), (90, y)), "bg/" + slider_name, max_value,
               max_value),
    ]


def build():
    bg = node("bg", rect(PANEL, (0, -20)),
              [image("panel_main", WHITE, SLICED), shrink_to_fit()], [
        picture("Title", "panel_title", rect((560, 150), (0, PANEL[1] / 2)), kind=SLICED),
        label("TitleText", "设置", 72, rect((520, 130), (0, PANEL[1] / 2)), WHITE),
        icon_button("closeBtn", "btn_close", rect((150, 150), (narrowest_x(PANEL[0] / 2 - 60, 150),
                                                               PANEL[1] / 2 - 50))),
        picture("icon", "set_male", rect((260, 260), (0, 540))),
        row_label("NameLabel", "昵称", 300),
        input_box("nameInput", rect((600, 140), (90, 300)), "bg/nameInput", "请输入昵称",
                  limit=12),
        row_label("SexLabel", "性别", 110),
        sex_choice("maleSelect", "男", -110, 110),
        sex_choice("femaleSelect", "女", 170, 110),
        *volume_row("icon_music", "musicSld", "音乐", -110, 0.8),
        *volume_row("icon_sound", "soundSld", "音效", -340, 1.0),
        text_button("confirmBtn", "确定", rect((460, 170), (0, -620)), "btn_yellow", 68),
    ])
    setting = {"type": "SettingUI", "closeBtn": "bg/closeBtn", "confirmBtn": "bg/confirmBtn",
               "maleSelect": "bg/maleSelect", "femaleSelect": "bg/femaleSelect",
               "icon": "bg/icon", "musicSld": "bg/musicSld", "soundSld": "bg/soundSld",
               "nameInput": "bg/nameInput"}
    return screen("SettingUI", [dim(), bg], [setting])
