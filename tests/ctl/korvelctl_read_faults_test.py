#!/usr/bin/env python3
"""korvelctl dump through the real link threads with one reply of the read lost or spoiled at a
fixed place (first and last chunks of both images, the group block, names): every run ends with
the fault-free model, or a clear failure, and never changes the processor.
Usage: korvelctl_read_faults_test.py KORVELCTL [POSITIONS...]"""

import json
import os
import subprocess
import sys
import tempfile

CTL = sys.argv[1]
# Replies of a fault-free R12 read, counted from 1: 1 device information, 2..100 the channel
# image (99 chunks), 101..108 the system image, then the group block and the names in the order
# the processor answers (a late poll reply may shift them by one).
POSITIONS = [int(p) for p in sys.argv[2:]] or [1, 2, 50, 99, 100, 101, 104, 108, 109, 110,
                                               118, 125, 132, 133]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def images(folder):
    return {f: read(os.path.join(folder, f)) for f in ("channel.bin", "system.bin", "group.bin")}


def dump(*args):
    return subprocess.run([CTL, "--device", "sim:R12", "--timeout", "20", *args, "dump"],
                          capture_output=True, text=True, timeout=120)


with tempfile.TemporaryDirectory() as tmp:
    start = os.path.join(tmp, "start")
    # A processor whose memory differs from the console's defaults: the reference run saves it.
    r = subprocess.run([CTL, "--device", "sim:R12", "--sim-save", start, "apply",
                        os.path.join(os.path.dirname(__file__), "..", "..", "examples",
                                     "edit_band5.json")],
                       capture_output=True, text=True, timeout=120)
    check(r.returncode == 0, f"preparing the processor: exit {r.returncode} {r.stderr}")
    reference = dump("--sim-images", start)
    check(reference.returncode == 0, f"fault-free dump: {reference.stderr}")
    expected = json.loads(reference.stdout)
    before = images(start)

    cases = [(kind, k) for k in POSITIONS for kind in ("drop-at", "corrupt-at")]
    results = {}
    for i in range(0, len(cases), 4):  # a few at a time
        batch = {}
        for kind, k in cases[i:i + 4]:
            out = os.path.join(tmp, f"{kind}{k}")
            batch[(kind, k)] = (out, subprocess.Popen(
                [CTL, "--device", "sim:R12", "--timeout", "20", "--sim-images", start,
                 "--sim-save", out, "--sim-faults", f"{kind}={k}", "dump"],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True))
        for key, (out, p) in batch.items():
            stdout, stderr = p.communicate()
            results[key] = (out, p.returncode, stdout, stderr)
    for (kind, k), (out, status, stdout, stderr) in results.items():
        where = f"{kind}={k}"
        check(images(out) == before, f"{where}: the processor's memory changed")
        if status == 0:
            check(json.loads(stdout) == expected, f"{where}: exit 0 with another model")
        else:
            check(status == 3 and stderr.strip() != "",
                  f"{where}: exit {status} without a clear message: {stderr}")

print(f"{len(POSITIONS) * 2} faulty reads, {len(failures)} failures")
sys.exit(1 if failures else 0)
