#!/usr/bin/env python3
"""Ending the console right after an edit, through the scenario driver against the simulated
processor: a preset file loaded from the PC (outputs 1-4 changed, seconds of writes) and then the
window's close button, or the script's end, leaves the processor holding exactly the images that
waiting for every write gives; a value typed and not confirmed is taken by the close button; two
crossover frequencies committed one right after the other both stay, whenever the graph's tick
falls between them.
Usage: close_script_test.py KORVEL"""

import os
import sys
import tempfile

from script_run import check, finish, run_saved, same_images

KORVEL = sys.argv[1]


def run(tmp, name, lines):
    return run_saved(KORVEL, tmp, name, lines)


def output_edit(n):
    """Output n of the 16-output page: eight band gains and both crossovers."""
    lines = [f"click opt16ChSel{n}"]
    for b in range(1, 9):
        lines += [f"type edtBandGain{b} -{(b + n) % 12}.5", "key Enter"]
    return lines + [f"type edtHpfFreq {60 + n}", "key Enter", f"type edtLpfFreq {9000 + n}",
                    "key Enter"]


with tempfile.TemporaryDirectory() as tmp:
    preset = os.path.join(tmp, "four.txt")
    made = [line for n in range(1, 5) for line in output_edit(n)]
    run(tmp, "made", made + [f"answer text {preset}", "click btnFileSet", "click btnSavePc",
                             "click btnOkSavePc", "wait-sync"])
    load = [f"answer text {preset}", "click btnFileSet", "click btnImportPc",
            "expect-text edtHpfFreq 61"]
    before, ok1 = run(tmp, "before", ["wait-sync"])
    synced, ok2 = run(tmp, "synced", load + ["wait-sync"])
    closed, ok3 = run(tmp, "closed", load + ["click closebtn"])
    ended, ok4 = run(tmp, "ended", load)
    if ok1 and ok2 and ok3 and ok4:
        check(not same_images(before, synced), "the preset file load reached the processor")
        check(same_images(synced, closed), "closed at once after the load: the processor holds "
              "every change")
        check(same_images(synced, ended), "the script ended at once after the load: the "
              "processor holds every change")

    # Typed and not confirmed: the close button takes it as leaving the entry would.
    entered, ok5 = run(tmp, "entered", ["type edtBandGain5 -9", "key Enter", "wait-sync"])
    typed, ok6 = run(tmp, "typed", ["type edtBandGain5 -9", "click closebtn"])
    if ok1 and ok5 and ok6:
        check(not same_images(before, entered), "the typed gain reached the processor")
        check(same_images(entered, typed), "a gain typed and not confirmed is written on close")

    # Both crossovers committed right one after the other, many times over: the graph's tick
    # falls at every point between the two commits at one time or another.
    lines = []
    for i in range(40):
        hpf, lpf = 1000 + i, 6878 - i
        lines += [f"wait {7 * (i % 15)}", f"type edtHpfFreq {hpf}", "key Enter",
                  f"type edtLpfFreq {lpf}", "key Enter", "wait 200",
                  f"expect-text edtHpfFreq {hpf}", f"expect-text edtLpfFreq {lpf}"]
    run(tmp, "crossovers", lines)
finish()
