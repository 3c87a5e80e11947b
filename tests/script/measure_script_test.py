#!/usr/bin/env python3
"""Tuning from a measurement through the scenario driver against the simulated processor: a
measurement file and a house curve target loaded through the graph's measurement menu, the
equaliser fitted, the proposed bands applied; the processor holds them after wait-sync, and
after undo and wait-sync it holds the old bands again. A refused measurement file changes
nothing: the fit after it proposes the same bands. An output linked to the fitted one takes the
applied bands too.
Usage: measure_script_test.py KORVEL KORVELCTL"""

import json
import math
import os
import subprocess
import sys
import tempfile

from script_run import check, finish, run_saved

KORVEL, CTL = sys.argv[1], sys.argv[2]

# The items of btnMeasure's menu, as the graph orders them (separators are not counted).
LOAD, HOUSE, FIT = 0, 2, 4


def bump(hz, centre, db, octaves):
    return db * math.exp(-(math.log2(hz / centre) / octaves) ** 2)


def write_measurement(path):
    """An FRD export of a door woofer at about 84 dB SPL: a cabin mode at 95 Hz, a dip at
    700 Hz and a rise at 3 kHz."""
    with open(path, "w") as f:
        f.write("* generated measurement\n* Freq(Hz) SPL(dB) Phase(degrees)\n")
        hz = 10.0
        while hz <= 24000.0:
            db = 84 + bump(hz, 95, 7, 0.25) + bump(hz, 700, -5, 0.3) + bump(hz, 3000, 4, 0.6)
            f.write(f"{hz:.3f} {db:.2f} 0.0\n")
            hz *= 2 ** (1 / 24)


def output_bands(model, output):
    return [(b["freq"], b["gain"], b["q"]) for b in model["outputs"][output]["bands"]]


def processor_bands(saved, output):
    r = subprocess.run([CTL, "--device", "sim:R12", "--sim-images", saved, "dump"],
                       capture_output=True, text=True, timeout=120)
    check(r.returncode == 0, f"dump of {saved}: exit {r.returncode}")
    return output_bands(json.loads(r.stdout), output) if r.returncode == 0 else None


def fit_lines(tmp, measured, refused):
    """Output 2 takes the measurement (and, when refused is set, then a refused file whose
    message is answered), a house curve with a 6 dB bass shelf, and the fit's bands."""
    lines = ["click opt16ChSel2", f"dump-model {tmp}/before.json",
             f"answer text {measured}", f"select btnMeasure {LOAD}"]
    if refused:
        lines += [f"answer text {refused}", "answer yes", f"select btnMeasure {LOAD}"]
    return lines + [f"select btnMeasure {HOUSE}", "type edtHouseGain 6", "key Tab", "click btnOk",
                    f"select btnMeasure {FIT}", "wait-text labFitStatus Done", "click btnOk",
                    "wait-sync"]


with tempfile.TemporaryDirectory() as tmp:
    measured = os.path.join(tmp, "door.frd")
    write_measurement(measured)
    refused = os.path.join(tmp, "refused.frd")
    with open(refused, "w") as f:
        f.write("100 80\n1000 81\n900 82\n")  # frequencies must increase

    # Applied: the processor holds the proposed bands.
    saved, ok = run_saved(KORVEL, tmp, "applied",
                          fit_lines(tmp, measured, None) + [f"dump-model {tmp}/applied.json"])
    if ok:
        applied = output_bands(json.load(open(f"{tmp}/applied.json")), 1)
        before = output_bands(json.load(open(f"{tmp}/before.json")), 1)
        check(processor_bands(saved, 1) == applied, "the processor holds the applied bands")
        check(applied != before, "the fit changed output 2's bands")
        check(sum(1 for b in applied if b[1] != 150) >= 3,
              f"the fit uses some bands: {[b for b in applied if b[1] != 150]}")
        check(all(b[1] >= 150 - 60 for b in applied), "no band boosts more than 6 dB")

        # The same again after a refused file, then undone: the same bands were proposed, and
        # the processor holds the old bands again.
        saved, ok = run_saved(KORVEL, tmp, "undone",
                              fit_lines(tmp, measured, refused) +
                              [f"dump-model {tmp}/again.json", "undo", "wait-sync",
                               f"dump-model {tmp}/undone.json"])
        if ok:
            again = output_bands(json.load(open(f"{tmp}/again.json")), 1)
            check(again == applied, "the refused file changed nothing: the same bands again")
            check(output_bands(json.load(open(f"{tmp}/undone.json")), 1) == before,
                  "undo puts the old bands back into the window's model")
            check(processor_bands(saved, 1) == before, "the processor holds the old bands again")

        # Output 3 linked to output 2 first: the applied bands reach both, as any band edit does.
        saved, ok = run_saved(KORVEL, tmp, "linked",
                              ["click opt16ChSel2", "answer yes", "click opt16ChLink3"] +
                              fit_lines(tmp, measured, None) + [f"dump-model {tmp}/linked.json"])
        if ok:
            linked = json.load(open(f"{tmp}/linked.json"))
            check(output_bands(linked, 1) == applied, "the linked run fitted the same bands")
            check(output_bands(linked, 2) == applied, "the linked output took the bands")
            check(processor_bands(saved, 2) == applied, "the processor holds them on both outputs")

finish()
