#!/usr/bin/env python3
"""Undo and redo through the scenario driver against the simulated processor: a typed value, a
key, a wheel turn, a slider, a graph drag, a link with its copy, a bridge, a tool window and a
preset file load are each one step; undoing them all leaves the processor holding exactly the
images it held before the edits, and redoing them all exactly the images the edits gave it.
Usage: undo_script_test.py KORVEL"""

import os
import sys
import tempfile

from script_run import check, failures, finish, run_saved, same_images

KORVEL = sys.argv[1]

# Each block is one user action (one undo step) on an R12, 16-output page.
EDITS = [
    # a graph drag: band 10 (160 Hz) of output 3 raised by 40 pixels
    "click opt16ChSel3\ndrag EqCurve 330 101 330 61\nwait 200\nexpect-text edtBandGain10 6.7",
    # a typed value, committed with Enter
    "type edtBandGain5 -3.5\nkey Enter\nexpect-text edtBandGain5 -3.5",
    # a key on the focused entry
    "key Up\nexpect-text edtBandGain5 -3.4",
    # a wheel turn over a level entry
    "wheel edt16ChVol2 -120",
    # a slider drag
    "drag sliBandGain7 14 36 14 0\nexpect-text sliBandGain7 300",
    # a link with the copy of output 3's settings to output 4
    "answer yes\nclick opt16ChLink4\nexpect-text edtBandGain5 -3.4",
    # a bridge of outputs 9 and 10
    "answer yes\nclick optBdg16Ch9_10",
    # a tool window: the delay calculator from opening to closing
    "click btnDelayCale\ntype edtChDly2 1\ntype edtChDly3 3\nclick btnCalc\nclick btnCancel\n"
    "expect-text edt16ChDelay1 3.000",
]


def run(tmp, name, lines):
    return run_saved(KORVEL, tmp, name, lines)[0]


edits = EDITS
undo_all = ["undo"] * len(edits)
redo_all = ["redo"] * len(edits)
with tempfile.TemporaryDirectory() as tmp:
    before = run(tmp, "before", ["wait-sync"])
    edited = run(tmp, "edited", edits + ["wait-sync", "expect-enabled btnRedo 0"])
    undone = run(tmp, "undone", edits + ["wait-sync"] + undo_all[1:] +
                 ["expect-enabled btnUndo 1", "undo", "wait-sync", "expect-enabled btnUndo 0", "expect-enabled btnRedo 1",
                  "click opt16ChSel3", "expect-text edtBandGain5 0.0",
                  "expect-text edtBandGain10 0.0", "expect-text sliBandGain7 150"])
    redone = run(tmp, "redone", edits + ["wait-sync"] + undo_all + ["wait-sync"] + redo_all +
                 ["wait-sync", "expect-enabled btnRedo 0", "click opt16ChSel3",
                  "expect-text edtBandGain5 -3.4", "expect-text edtBandGain10 6.7"])
    if not failures:
        check(not same_images(before, edited), "the edits reached the processor")
        check(same_images(before, undone), "after undoing every edit the processor holds the "
              "images it held before them")
        check(same_images(edited, redone), "after redoing every edit the processor holds the "
              "images the edits gave it")
    # A preset file loaded in the preset manager is one step as well.
    preset = os.path.join(tmp, "cut.txt")
    loaded = run(tmp, "loaded", [
        "click opt16ChSel3", "type edtBandGain5 -6", "key Enter",
        f"answer text {preset}", "click btnFileSet", "click btnSavePc", "click btnOkSavePc",
        "undo", "expect-text edtBandGain5 0.0", "expect-enabled btnUndo 0",
        f"answer text {preset}", "click btnFileSet", "click btnImportPc",
        "expect-text edtBandGain5 -6.0", "wait-sync",
        "undo", "wait-sync", "expect-text edtBandGain5 0.0", "expect-enabled btnUndo 0",
        "expect-enabled btnRedo 1"])
    if not failures:
        check(same_images(before, loaded), "the preset file load undone: the processor holds "
              "the images it held before")
    # As many undos as actions and btnUndo is disabled: every action was exactly one step.
finish()
