#!/usr/bin/env python3
"""A/B compare through the scenario driver against the simulated processor: edits made in B
and a swap back to A (the `ab` line, F9) leave the processor holding exactly the images it held
before; after copying B over A a swap keeps the processor on B's settings.
Usage: ab_script_test.py KORVEL"""

import sys
import tempfile

from script_run import check, failures, finish, run_saved, same_images

KORVEL = sys.argv[1]

# Slot B heard, then an edit in each image of an R12: band 5 of output 1 and the master volume.
EDIT_B = ["click btnAB", "expect-text btnAB B", "expect-selected btnAB 1",
          "type edtBandGain5 -4.5", "key Enter", "type edtSysVol -12", "key Enter", "wait-sync"]


def run(tmp, name, lines):
    return run_saved(KORVEL, tmp, name, lines)[0]


with tempfile.TemporaryDirectory() as tmp:
    before = run(tmp, "before", ["wait-sync", "expect-text btnAB A", "expect-selected btnAB 0"])
    back = run(tmp, "back", EDIT_B + ["ab", "expect-text btnAB A",
                                      "wait-sync"])
    copied = run(tmp, "copied", EDIT_B + ["click btnCopyAB", "ab", "expect-text btnAB A",
                                          "expect-text edtBandGain5 -4.5", "wait-sync"])
    if not failures:
        check(same_images(before, back), "after the swap back to A the processor holds the "
              "images it held before B's edits")
        check(not same_images(before, copied), "B copied over A: the processor keeps B's edits")
finish()
