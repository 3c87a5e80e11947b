#!/usr/bin/env python3
"""The band table's filter file button through the scenario driver against the simulated
processor: a measured filter file imported into output 3 from the window reaches the
processor, and so does REW's filter table export imported into output 4; an export from the
window reads back the same bands.
Usage: eq_file_script_test.py KORVEL KORVELCTL"""

import json
import os
import subprocess
import sys
import tempfile

from script_run import check, finish

KORVEL, CTL = sys.argv[1], sys.argv[2]


with tempfile.TemporaryDirectory() as tmp:
    runtime = os.path.join(tmp, "rt")
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
    measured = os.path.join(tmp, "measured.txt")
    exported = os.path.join(tmp, "exported.txt")
    with open(measured, "w") as f:
        f.write("Filter Settings file\n\nEqualiser: Generic\nm.txt\n"
                "Filter  1: ON  PK  Fc  45 Hz  Gain  5.0 dB  Q  1.20\n"
                "Filter  2: ON  PK  Fc  120 Hz  Gain  -6.5 dB  Q  3.00\n")
    table = os.path.join(tmp, "table.txt")
    with open(table, "w") as f:
        f.write("Filter Settings file\n\nRoom EQ V5.20\nDated: 12-Dec-2026\n\nNotes:\n\n"
                "Equaliser: Generic\nAverage 1\n\n"
                "Number Enabled Control Type Frequency(Hz) Gain(dB) Q Bandwidth(Hz)\n"
                "1 True Auto PK 546.0 -8.10 4.318 126.4\n"
                "2 False Auto PK 900.0 9.00 2.000 450.0\n"
                "3 True Auto None\n"
                "4 True Manual PK 63.0 4.50 2.500 25.2\n"
                "Crossover_filters\n1 True LR24 HP 80.0\n")
    script = os.path.join(tmp, "s.txt")
    with open(script, "w") as f:
        # The menu: import, export as APO, export as REW; Down moves onto the first entry.
        f.write(f"click opt16ChSel3\nanswer text {measured}\nclick btnEqFile\nkey Down\nkey Enter\n"
                "wait 200\nexpect-text edtBandFreq1 45\nexpect-text edtBandGain2 -6.5\n"
                f"answer text {exported}\nclick btnEqFile\nkey Down\nkey Down\nkey Enter\n"
                # the table into output 4; the skipped crossover section is told in a box
                f"click opt16ChSel4\nanswer text {table}\nanswer yes\nclick btnEqFile\n"
                "key Down\nkey Enter\nwait 200\nexpect-text edtBandFreq1 546\n"
                "expect-text edtBandGain2 4.5\nwait-sync\n")
    saved = os.path.join(tmp, "img")
    r = subprocess.run([KORVEL, "--simulate", "R12", "--lang", "en", "--sim-save", saved,
                        "--script", script], env=env, capture_output=True, text=True, timeout=120)
    check(r.returncode == 0, f"script: exit {r.returncode} {r.stderr[-400:]}")
    r = subprocess.run([CTL, "--device", "sim:R12", "--sim-images", saved, "dump"],
                       capture_output=True, text=True, timeout=120)
    check(r.returncode == 0, f"dump: exit {r.returncode}")
    if r.returncode == 0:
        bands = json.loads(r.stdout)["outputs"][2]["bands"]
        check([(b["freq"], b["gain"], b["q"]) for b in bands[:2]] == [(45, 100, 1.2), (120, 215, 3.0)],
              f"the processor holds the filters on output 3: {bands[:2]}")
        check(all(b["gain"] == 150 for b in bands[2:]), "the other bands are flat")
        bands = json.loads(r.stdout)["outputs"][3]["bands"]
        check([(b["freq"], b["gain"], b["q"]) for b in bands[:2]] == [(546, 231, 4.32), (63, 105, 2.5)],
              f"the processor holds the table's filters on output 4: {bands[:2]}")
    check(os.path.exists(exported) and
          "Filter 2: ON PK Fc 120 Hz Gain -6.5 dB Q 3.00" in open(exported).read(),
          "the window's export holds the bands")

finish()
