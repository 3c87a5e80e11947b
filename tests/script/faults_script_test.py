#!/usr/bin/env python3
"""korvel --sim-faults through the scenario driver: a read that fails shows "Load Failed" and
goes back to the model picker; the processor unplugged in the middle of a big edit leaves the
count of the changes it never received on the status line, and once it is plugged in again it
is read again, so the window shows what the processor holds.
Usage: faults_script_test.py KORVEL KORVELCTL"""

import json
import os
import re
import subprocess
import sys
import tempfile

from script_run import check, finish, play

KORVEL, CTL = sys.argv[1], sys.argv[2]

# The console writes about 6 reports for the read and one status poll every 300 ms while the
# script starts; the reset of every output's equaliser then writes some 45 reports, one per
# 100 ms. The 25th lands in the middle of the reset however long the start took (up to 5 s).
UNPLUG_AT_WRITE = 25


def korvel(tmp, name, faults, lines, *extra):
    return play(KORVEL, tmp, name, lines, "--sim-faults", faults, *extra, timeout=150)


def ctl(*args):
    return subprocess.run([CTL, *args], capture_output=True, text=True, timeout=120)


def a_failed_read_goes_back_to_the_picker(tmp):
    # Every reply takes 1.5 s: the device information arrives, the read never does.
    r = korvel(tmp, "failed", "slow=1500",
               ["wait-text labLoadState Load Failed", "expect-text tabRoot 0",
                "wait-text tabStartup 0", "expect-text tabRoot 0"])
    check(r.returncode == 0, f"failed read: exit {r.returncode} {r.stderr[-600:]}")


def an_unplug_in_a_big_edit_is_counted_and_the_replug_reads_again(tmp):
    # The processor starts with every band of every output cut by 5 dB.
    start = os.path.join(tmp, "start")
    edit = os.path.join(tmp, "cut.json")
    bands = {str(b): {"gain": 200} for b in range(1, 32)}
    with open(edit, "w") as f:
        json.dump({"outputs": {str(o): {"bands": bands} for o in range(1, 17)}}, f)
    r = ctl("--device", "sim:R12", "--sim-save", start, "apply", edit)
    check(r.returncode == 0, f"apply: exit {r.returncode} {r.stderr}")
    if r.returncode != 0:
        return
    model = os.path.join(tmp, "model.json")
    saved = os.path.join(tmp, "saved")
    # The reset of every output's equaliser; the processor goes while it is written and comes
    # back a second later.
    r = korvel(tmp, "unplug", f"unplug-at-write={UNPLUG_AT_WRITE}",
               ["expect-text edtBandGain5 -5.0", "click btnRstEq", "click btnRstEqAll",
                "click btnOk", "wait-text tabRoot 0", "print labLinkNotice",
                "wait-text tabRoot 1", "wait-sync", f"dump-model {model}"],
               "--sim-images", start, "--sim-save", saved)
    check(r.returncode == 0, f"unplug: exit {r.returncode} {r.stderr[-600:]}")
    if r.returncode != 0:
        return
    notice = re.fullmatch(r"labLinkNotice\t(\d+) changes did not reach the processor: it went "
                          r"away before they were written\n", r.stdout)
    check(notice and int(notice.group(1)) > 0, f"the status line counts the lost changes: "
          f"{r.stdout!r}")
    # Read again: the window holds what the processor holds, the part of the reset written
    # before the unplug and the cut bands after it.
    r = ctl("--device", "sim:R12", "--sim-images", saved, "dump")
    check(r.returncode == 0, f"dump: exit {r.returncode}")
    if r.returncode != 0:
        return
    held = json.loads(r.stdout)
    with open(model) as f:
        shown = json.load(f)
    gains = [b["gain"] for o in held["outputs"] for b in o["bands"]]
    check(150 in gains and 200 in gains, "the unplug cut the reset in two")
    check([o["bands"] for o in shown["outputs"]] == [o["bands"] for o in held["outputs"]],
          "the window shows the bands the processor holds after the re-plug")


with tempfile.TemporaryDirectory() as tmp:
    a_failed_read_goes_back_to_the_picker(tmp)
    an_unplug_in_a_big_edit_is_counted_and_the_replug_reads_again(tmp)

finish()
