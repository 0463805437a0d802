"""The layout tool refuses a game component's reference to an object not named after the field,
and lets through what is meant: lists, a component's own object, the engine's widgets' parts, an
object that two fields share when it is declared so, and an included template renamed."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "ui_gen"))

import ui_gen  # noqa: E402
from uikit import node, include, stretch  # noqa: E402


def layout(component, children):
    return node("Screen", stretch(), [component], children)


PANEL = [node("Panel", stretch(), children=[node("replayBtn", stretch()),
                                            node("ReplayBtn", stretch())])]


class FieldNamesTest(unittest.TestCase):
    def test_a_reference_to_an_object_of_another_name_is_refused_with_both_names(self):
        found = ui_gen.misnamed_references(
            "Screen", layout({"type": "FailUI", "replayBtn": "Panel/ReplayBtn"}, PANEL))
        self.assertEqual(len(found), 1)
        self.assertIn("FailUI.replayBtn", found[0])
        self.assertIn('"Panel/ReplayBtn"', found[0])
        self.assertIn('name the object "replayBtn"', found[0])

    def test_names_differing_in_case_only_differ(self):
        self.assertTrue(ui_gen.misnamed_references(
            "Screen", layout({"type": "FailUI", "replaybtn": "Panel/replayBtn"}, PANEL)))

    def test_what_is_meant_passes(self):
        cases = {
            "named after the field": ({"type": "FailUI", "replayBtn": "Panel/replayBtn"}, PANEL),
            "a list": ({"type": "RoundUI", "lights": ["Panel/ReplayBtn"]}, PANEL),
            "its own object": ({"type": "VOXA_RankListItem", "boxImage": "."}, PANEL),
            "an engine widget's part": ({"type": "Slider", "handleRect": "Panel/ReplayBtn"},
                                        PANEL),
            "a value that is no path": ({"type": "SkinUI", "uiPoolName": "UIObjects"}, PANEL),
            "a renamed include": ({"type": "LevelUI", "cutSceneCtrl": "cutSceneCtrl"},
                                  [include("Screens/CutScene", name="cutSceneCtrl")]),
        }
        for what, (component, children) in cases.items():
            with self.subTest(what):
                self.assertEqual(
                    ui_gen.misnamed_references("Screen", layout(component, children)), [])

    def test_an_include_is_known_by_its_templates_name_until_renamed(self):
        found = ui_gen.misnamed_references(
            "Screen", layout({"type": "LevelUI", "cutSceneCtrl": "CutScene"},
                             [include("Screens/CutScene")]))
        self.assertEqual(len(found), 1)

    def test_a_shared_object_passes_only_for_the_field_declared_so(self):
        item = node("skinItem", stretch(), [{"type": "VOXA_SkinItem", "itemBall": "itemBall",
                                             "iconBall": "itemBall", "itemLock": "itemBall"}],
                    [node("itemBall", stretch())])
        found = ui_gen.misnamed_references("skinItem", item)
        self.assertEqual(len(found), 1)
        self.assertIn("VOXA_SkinItem.itemLock", found[0])


if __name__ == "__main__":
    unittest.main()
