"""One slot of the skin screen, spawned by the screen 30 times from the pool "UIObjects": the
skin's ball, the shade and lock of a locked skin, the badge of an empty slot and the tick of the
skin in use. The slot's own button takes the tap."""
from uikit import node, picture, rect, stretch, image, button

SIZE = 210


def build():
    return node("skinItem", rect((SIZE, SIZE)), [
        image("skin_slot"),
        button(),
        {"type": "VOXA_SkinItem",
         "itemMask": "itemMask", "itemLock": "itemLock", "itemTick": "itemTick",
         "itemBall": "itemBall", "itemCome": "itemCome", "iconBall": "itemBall"},
    ], [
        node("itemBall", rect((160, 160), (0, 8)),
             [image("choose_skin_Normal", raycast=False, preserve_aspect=True)]),
        picture("itemMask", "skin_slot_mask", stretch()),
        picture("itemLock", "skin_lock", rect((88, 100), (-6, 6), (1, 0))),
        picture("itemCome", "skin_coming", stretch()),
        picture("itemTick", "skin_tick", rect((88, 88), (-4, -4), (1, 1))),
    ])
