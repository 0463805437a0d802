"""One row of the rank list, spawned by the rank screen from the pool "UIObjects": crown or rank
number, avatar in its frame, name and score over the row's background. The player's own row on
the rank screen is built by the same function."""
from uikit import node, label, rect, stretch, image, text, CLEAR, SLICED, LEFT, RIGHT, \
    MIDDLE_LEFT, MIDDLE_RIGHT

WIDTH, HEIGHT = 900, 140


def row(name, rt, box_picture="list_case1", path=""):
    """A row named `name`; `path` is the row's path from the root of the file it stands in."""
    at = (path + "/") if path else ""
    return node(name, rt, [
        image(box_picture, kind=SLICED, raycast=False),
        {"type": "VOXA_RankListItem",
         "boxImage": path or ".",
         "crownRank": at + "crownRank", "numRank": at + "numRank",
         "avatar": at + "avatarFrame/avatar", "avatarFrame": at + "avatarFrame",
         "userName": at + "userName", "userScore": at + "userScore"},
    ], [
        node("crownRank", rect((120, 100), (40, 0), LEFT), [image("list_crown1", raycast=False)],
             active=False),
        label("numRank", "", 52, rect((200, 100), (0, 0), LEFT), best_fit=True),
        node("avatarFrame", rect((116, 116), (210, 0), LEFT), [image(None, CLEAR, raycast=False)],
             [node("avatar", stretch(), [image("set_male", raycast=False,
                                               preserve_aspect=True)])]),
        label("userName", "", 50, rect((330, 100), (350, 0), LEFT), align=MIDDLE_LEFT,
              best_fit=True),
        label("userScore", "", 52, rect((190, 100), (-40, 0), RIGHT), align=MIDDLE_RIGHT,
              best_fit=True),
    ])


def build():
    return row("RankListItem", rect((WIDTH, HEIGHT)))
