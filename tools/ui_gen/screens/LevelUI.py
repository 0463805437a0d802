"""The level HUD, shown over the tower while a level is played.

Children of the screen, in this order (the code counts on the first two):
  0 LevelItems  what a game in play shows (hidden at its end): the floating score texts'
                "contain"/"ScorePoint", the pause button, the title plate, the diamonds, the
                score or the story's remaining time, the progress bar with the girl's marker,
                and the flying diamond box as its sixth child, which the revive offer hides
  1 BgEffect    the camera of the background's drifting effect, drawn behind the tower; the
                effect of the level's background is put under it
  2 bgImg       the background picture, on a canvas drawn behind the tower
  then the mission text, the revive panel, the prize pop-up and the skin-unlock banner.

Top row at 540 x 1124 (a canvas 1080 wide): the pause button at the left edge, the title plate
(600 x 150 at 0.8) in the middle, the diamonds at the right edge, 10 units apart at the closest.
"""
from uikit import (screen, node, stretch, rect, label, picture, icon_button, text_button, text,
                   image, raw_image, button, call, dim, sprite, WHITE, INK, SLICED,
                   TOP, TOP_LEFT, TOP_RIGHT, LEFT, CENTER, MIDDLE_LEFT, MIDDLE_CENTER)

SCORE_COLOR = [1, 1, 1, 1]
TIMER_COLOR = [1, 1, 1, 1]
BAR_LENGTH = 1000
BAR_WIDTH = 56
KNOB = 96


def top_row():
    return [
        icon_button("pauseBtn", "btn_pause", rect((150, 150), (36, -50), TOP_LEFT)),
        node("levelTitleBg", dict(rect((600, 150), (0, -60), TOP), scale=[0.8, 0.8, 1]),
             [image("levelTitle_Universal", raycast=False)],
             [label("levelTxt", "第1关", 76, stretch((70, 10)), WHITE, best_fit=True)]),
        node("Diamonds", rect((230, 110), (-36, -80), TOP_RIGHT),
             [image("hud_chip", kind=SLICED, raycast=False)],
             # The number keeps clear of the icon (20 to 104 from the left) however many
             # digits it has: best fit shrinks a long count within its own rectangle.
             [picture("Icon", "icon_diamond", rect((84, 84), (20, 0), LEFT)),
              label("diamondNum", "0", 60, rect((108, 100), (-12, 0), (1, 0.5)), WHITE,
                    MIDDLE_CENTER, best_fit=True)]),
    ]


def progress_bar():
    """A bar down the left edge: full at the bottom of the tower. The handle area keeps the
    handle's half size free at both ends; the girl's marker is placed in it from the top."""
    handle_area = node("handleSlideArea", stretch((0, 30)), children=[
        # The slider stretches the knob across the bar: the size makes it round.
        node("sliderHandleImage", rect((KNOB - BAR_WIDTH, KNOB)),
             [image("sliderHandle_Universal", raycast=False)]),
        node("girlIndicator", rect((88, 88), (0, 0), TOP, pivot=CENTER),
             [image("girl_marker", raycast=False)]),
    ])
    return node("indicator", rect((BAR_WIDTH, BAR_LENGTH), (60, -60), LEFT, pivot=CENTER), [
        {"type": "Slider", "interactable": False, "direction": 3, "minValue": 0,
         "maxValue": 1, "value": 0, "fillRect": "LevelItems/indicator/FillArea/Fill",
         "handleRect": "LevelItems/indicator/handleSlideArea/sliderHandleImage"},
    ], [
        node("progressBarBg", stretch(), [image("progressBar_Universal", kind=SLICED,
                                                raycast=False)]),
        node("FillArea", stretch((6, 6)), children=[
            node("Fill", stretch(), [image("progressFill_Universal", kind=SLICED,
                                           raycast=False)]),
        ]),
        handle_area,
    ])


def level_items():
    return node("LevelItems", stretch(), active=True, children=[
        node("contain", stretch(), active=True, children=[
            # Right of the ball, which stays some 700 units below the top while it falls: the
            # texts rise from here by about 250 units, ending below the score, and grow to about
            # 110 units tall.
            node("ScorePoint", dict(rect((0, 0), (260, 300)), scale=[0.75, 0.75, 1])),
        ]),
        *top_row(),
        label("sumScore", "0", 150, rect((700, 180), (0, -220), TOP), SCORE_COLOR),
        node("diamondBoxBtn", rect((180, 160), (-600, 550)),
             [image("diamond_box", preserve_aspect=True), button()], active=False),
        label("remainTime", "3 : 00", 120, rect((600, 160), (0, -220), TOP), TIMER_COLOR),
        progress_bar(),
    ])


def background():
    return [
        {"name": "BgEffect",
         "transform": {"position": [0, 0, 0], "rotation": [0, 180, 0]},
         "components": [{"type": "Camera", "childrenOnly": True, "behindScene": True,
                         "clearColor": False, "clearDepth": True, "farClipPlane": 1200}]},
        # No picture of its own: the screen sets the level's background each time it opens, and
        # one named here would stay loaded (on the GPU too) behind every other background.
        node("bgImg", stretch(), [{"type": "Canvas", "behindScene": True}, raw_image()]),
    ]


def mission_text():
    return node("missionText", rect((920, 200), (0, -470), TOP), [
        image("hud_chip", kind=SLICED, raycast=False),
        text("限时之内找到她，一起冲向终点！", 54, WHITE, wrap=True),
    ], active=False)


def revive_panel():
    """The offer: its count-down, the question with a diamond in its gap, and the two ways."""
    return node("revivePanel", stretch(), [
        {"type": "VOXA_RevivePanel", "txtJiShi": "revivePanel/Panel/CountDown/txtJiShi",
         "ConfirmButton": "revivePanel/Panel/ConfirmButton",
         "videoResButton": "revivePanel/Panel/videoResButton"},
    ], [
        dim(),
        node("Panel", rect((920, 860), (0, 330)), [image("panel_main", kind=SLICED)], [
            node("Title", rect((640, 150), (0, 40), TOP), [image("panel_title", kind=SLICED)],
                 [label("Text", "复活", 80, stretch((30, 10)), WHITE)]),
            node("CountDown", rect((220, 220), (0, 170)), [image("hud_chip", kind=SLICED)],
                 [label("txtJiShi", "10", 130, stretch(), WHITE)]),
            node("Offer", rect((840, 120), (0, -60)), children=[
                label("prizeOfferText", "是否花费50个      复活？", 60, stretch(), INK),
                # In the six blanks: their middle lies 96 units right of the centre with a
                # two-digit price and 112 with three.
                picture("Diamond", "icon_diamond", rect((60, 60), (104, 0))),
            ]),
            text_button("ConfirmButton", "钻石复活", rect((380, 150), (-200, 70), (0.5, 0)),
                        "btn_yellow", 60,
                        calls=[call(".", "LevelUI", "OnReviveConfirm")]),
            text_button("videoResButton", "看视频复活", rect((380, 150), (200, 70), (0.5, 0)),
                        "btn_green", 60,
                        calls=[call(".", "LevelUI", "VideoResButtonClick")]),
        ]),
        # Below the panel. The SDK places an advertisement by its top-left corner, so that is
        # the rectangle's pivot.
        node("AdPage", rect((960, 600), (-480, -160), pivot=TOP_LEFT)),
    ], active=False)


def prize_popup():
    return node("GetPrizeUI", rect((720, 420), (0, 260)), [image("panel_gold", kind=SLICED)], [
        label("Title", "恭喜获得", 64, rect((600, 100), (0, -30), TOP), INK),
        # The icon and the prize text ("100钻石" at most, about 300 units) read as one line
        # about the middle, the text starting 15 units right of the icon.
        picture("Diamond", "icon_diamond", rect((110, 110), (-115, -10))),
        label("m_txtDiaNumByGetPrizeUI", "10钻石", 80, rect((380, 120), (145, -10)), INK,
              MIDDLE_LEFT),
        icon_button("m_btnCloseByGetPrizeUI", "btn_close",
                    rect((140, 140), (20, 20), TOP_RIGHT)),
    ], active=False)


def skin_banner():
    return node("skinUnlockBg", rect((1008, 616), (0, 240)), [raw_image("skinUnlock_banner")], [
        node("skinUnlock", rect((330, 330), (0, 70)),
             [image("choose_skin_Basketball", raycast=False, preserve_aspect=True)]),
        label("Text", "解锁新皮肤", 64, rect((640, 110), (0, 100), (0.5, 0)), WHITE),
    ], active=False)


def level_ui_component():
    return {
        "type": "LevelUI",
        "bgImg": "bgImg",
        "cutSceneCtrl": "cutSceneCtrl",
        "pauseBtn": "LevelItems/pauseBtn",
        "levelTitleBg": "LevelItems/levelTitleBg",
        "progressBarBg": "LevelItems/indicator/progressBarBg",
        "sliderHandleImage": "LevelItems/indicator/handleSlideArea/sliderHandleImage",
        "levelTxt": "LevelItems/levelTitleBg/levelTxt",
        "diamondNum": "LevelItems/Diamonds/diamondNum",
        "sumScore": "LevelItems/sumScore",
        "remainTime": "LevelItems/remainTime",
        "missionText": "missionText",
        "indicator": "LevelItems/indicator",
        "revivePanel": "revivePanel",
        "prizeOfferText": "revivePanel/Panel/Offer/prizeOfferText",
        "handleSlideArea": "LevelItems/indicator/handleSlideArea",
        "girlIndicator": "LevelItems/indicator/handleSlideArea/girlIndicator",
        "skinUnlockBg": "skinUnlockBg",
        "skinUnlock": "skinUnlockBg/skinUnlock",
        "countDownWarningTime": 3,
        "missionTextDuration": 5,
        "diamondBoxBtn": "LevelItems/diamondBoxBtn",
        "num": [10, 20, 50, 100],
        "GetPrizeUI": "GetPrizeUI",
        "levelTitle_Universal": sprite("levelTitle_Universal"),
        "progressBar_Universal": sprite("progressBar_Universal"),
        "sliderHandle_Universal": sprite("sliderHandle_Universal"),
        "levelTitle_Story": sprite("levelTitle_Story"),
        "progressBar_Story": sprite("progressBar_Story"),
        "sliderHandle_Story": sprite("sliderHandle_Story"),
        "timerTextColor": TIMER_COLOR,
        "bgName": "gamepage_background1",
        "m_btnCloseByGetPrizeUI": "GetPrizeUI/m_btnCloseByGetPrizeUI",
        "m_txtDiaNumByGetPrizeUI": "GetPrizeUI/m_txtDiaNumByGetPrizeUI",
    }


def build():
    return screen("LevelUI", [
        level_items(),
        *background(),
        mission_text(),
        revive_panel(),
        prize_popup(),
        skin_banner(),
        {"template": "VOXA/Prefabs/UIPrefabs/Screens/CutScene", "name": "cutSceneCtrl"},
    ], [level_ui_component()])
