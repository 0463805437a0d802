#!/usr/bin/env python3
"""The soak's judgement of a report, on made-up minutes: a run that stood still fails even when
its memory was flat."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soak  # noqa: E402


def minute(index, floors, memory=100.0):
    return {"interval": index, "residentMB": memory, "errors": 0, "warnings": 0,
            "pools": {"Floors": {"spawned": floors, "waiting": 26 - floors}}, "gpu": {}}


class StandingStill(unittest.TestCase):
    def test_stretches(self):
        cases = [
            ("always moving", [5, 6, 7, 6, 5, 7], None),
            ("two still minutes are a pause", [5, 6, 6, 7, 8], None),
            ("three still minutes", [5, 6, 6, 6, 7], (2, 4)),
            ("still to the end", [5, 6, 7, 7, 7, 7], (3, 6)),
            ("still from the start", [4, 4, 4], (1, 3)),
        ]
        for name, floors, expected in cases:
            with self.subTest(name):
                lines = [minute(i, f) for i, f in enumerate(floors)]
                self.assertEqual(soak.standing_still(lines), expected)

    def test_a_still_game_fails_with_flat_memory(self):
        lines = [minute(i, f) for i, f in enumerate([5, 6, 7, 7, 7, 7, 7, 7])]
        failures = soak.judge(lines, {"game": {"state": "Playing"}})
        self.assertEqual(len(failures), 1)
        self.assertIn("stood still from minute 3 to 8", failures[0])


if __name__ == "__main__":
    unittest.main()
