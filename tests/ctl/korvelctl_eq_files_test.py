#!/usr/bin/env python3
"""korvelctl eq-export, eq-import and response against the simulated processor: an exported
file imported into another output gives it the same bands, a refused file changes nothing, and
the response command prints the levels of a channel's settings.
Usage: korvelctl_eq_files_test.py KORVELCTL"""

import json
import os
import subprocess
import sys
import tempfile

CTL = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    return subprocess.run([CTL, *args], capture_output=True, text=True, timeout=120)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def images(folder):
    return {f: read(os.path.join(folder, f)) for f in ("channel.bin", "system.bin", "group.bin")}


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def bands_of(folder, output):
    r = run("--device", "sim:R12", "--sim-images", folder, "dump")
    check(r.returncode == 0, f"dump: exit {r.returncode} {r.stderr}")
    return json.loads(r.stdout)["outputs"][output - 1]["bands"]


def export_then_import_elsewhere(tmp):
    sim = os.path.join(tmp, "sim")
    rew = os.path.join(tmp, "measured.txt")
    write(rew, "Filter Settings file\n\nRoom EQ V5.19\nNotes:x\n\nEqualiser: Generic\nm.txt\n"
               "Filter  1: ON  PK       Fc   407 Hz  Gain  -4.5 dB  Q  2.500\n"
               "Filter  2: ON  HS       Fc  8000 Hz  Gain   3.0 dB\n"
               "Filter  3: ON  PK       Fc  63.4 Hz  Gain   6.0 dB  Q  1.414\n")
    r = run("--device", "sim:R12", "--sim-save", sim, "eq-import", "3", rew)
    check(r.returncode == 0, f"eq-import: exit {r.returncode} {r.stderr}")
    check("line 9: HS filter skipped" in r.stderr, f"the shelf is reported: {r.stderr}")
    band3 = bands_of(sim, 3)
    check([(b["freq"], b["gain"], b["q"]) for b in band3[:2]] == [(407, 195, 2.5), (63, 90, 1.41)],
          f"output 3 holds the filters: {band3[:2]}")
    check(all(b["gain"] == 150 for b in band3[2:]), "the other bands are flat")

    apo = os.path.join(tmp, "ch3.txt")
    r = run("--device", "sim:R12", "--sim-images", sim, "eq-export", "3", apo)
    check(r.returncode == 0, f"eq-export: exit {r.returncode} {r.stderr}")
    r = run("--device", "sim:R12", "--sim-images", sim, "--sim-save", sim, "eq-import", "7", apo)
    check(r.returncode == 0, f"eq-import of the export: exit {r.returncode} {r.stderr}")
    check(bands_of(sim, 7) == band3, "output 7 has the bands of output 3")

    # A refused file never reaches the processor: its images stay byte for byte.
    before = images(sim)
    bad = os.path.join(tmp, "bad.txt")
    for text in ("Filter: ON PK Fc 100 Hz Gain oops dB Q 1\n", "Preamp: -3 dB\nsomething else\n"):
        write(bad, text)
        r = run("--device", "sim:R12", "--sim-images", sim, "--sim-save", sim, "eq-import", "5",
                bad)
        check(r.returncode == 2 and "nothing was imported" in r.stderr,
              f"refused: exit {r.returncode} {r.stderr}")
        check(images(sim) == before, "a refused file leaves the processor as it was")

    # An output the model does not have.
    r = run("--device", "sim:R4", "eq-import", "9", apo)
    check(r.returncode == 2 and "outputs 1 to 6" in r.stderr, f"R4 output 9: {r.stderr}")


def response(tmp):
    channel = {"width": 800, "height": 300, "dpi": 96,
               "bands": [{"freq": 1000 if b == 0 else 20, "gainDb": 6.0 if b == 0 else 0.0,
                          "q": 1.41} for b in range(31)],
               "hpf": {"freq": 100, "slopeDbPerOct": 24, "family": 2},
               "lpf": {"freq": 20000, "slopeDbPerOct": 0, "family": 0}}
    path = os.path.join(tmp, "channel.json")
    write(path, json.dumps(channel))
    r = run("response", path, "100", "1000", "10000")
    check(r.returncode == 0, f"response: exit {r.returncode} {r.stderr}")
    levels = [float(line.split("\t")[1]) for line in r.stdout.splitlines()]
    check(len(levels) == 3 and abs(levels[0] - -6.02) < 0.05 and abs(levels[1] - 6.0) < 0.05
          and abs(levels[2]) < 0.1, f"levels {r.stdout}")
    r = run("response", path)
    check(r.returncode == 0 and len(r.stdout.splitlines()) == 31, "31 band centres by default")
    r = run("response", path, "30000")
    check(r.returncode == 2 and "not a frequency" in r.stderr, f"30 kHz refused: {r.stderr}")


with tempfile.TemporaryDirectory() as tmp:
    export_then_import_elsewhere(tmp)
    response(tmp)

print("FAILED:" if failures else "ok", *failures, sep="\n  ")
sys.exit(1 if failures else 0)
