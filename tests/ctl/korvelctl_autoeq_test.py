#!/usr/bin/env python3
"""korvelctl autoeq: a measurement with a known peak gets a cut near it, printed as filter lines
that eq-import takes to the same bands as --apply writes; the crossovers of the output bound the
range; refused files and options change nothing; the same inputs print the same bands.
Usage: korvelctl_autoeq_test.py KORVELCTL"""

import json
import math
import os
import re
import subprocess
import sys
import tempfile

CTL = sys.argv[1]
failures = []

FILTER_LINE = re.compile(r"^Filter (\d+): ON PK Fc (\d+) Hz Gain (-?\d+\.\d) dB Q (\d+\.\d\d)$")
RMS_LINE = re.compile(r"^RMS error (\d+\.\d\d) dB over (\d+)-(\d+) Hz \((\d+) bands?, "
                      r"shift ([+-]\d+\.\d) dB\)$", re.M)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    return subprocess.run([CTL, *args], capture_output=True, text=True, timeout=120)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def images(folder):
    return {f: read(os.path.join(folder, f)) for f in ("channel.bin", "system.bin", "group.bin")}


def bands_of(folder, output):
    r = run("--device", "sim:R12", "--sim-images", folder, "dump")
    check(r.returncode == 0, f"dump: exit {r.returncode} {r.stderr}")
    bands = json.loads(r.stdout)["outputs"][output - 1]["bands"]
    return [(b["freq"], b["gain"], b["q"]) for b in bands]


def peak_db(hz, f0, gain_db, q):
    """The analogue peaking shape: gain_db at f0."""
    a = 10 ** (gain_db / 40)
    w = hz / f0
    num = (1 - w * w) ** 2 + (w * a / q) ** 2
    den = (1 - w * w) ** 2 + (w / (a * q)) ** 2
    return 10 * math.log10(num / den)


def measurement(path):
    """A text export at 1/24 octave: 80 dB with a 9 dB peak at 400 Hz and a 6 dB dip at 3 kHz."""
    lines = ["* Measurement data measured by a program", "* Freq(Hz) SPL(dB) Phase(degrees)"]
    for i in range(24 * 10 + 1):
        hz = 20 * 2 ** (i / 24)
        db = 80 + peak_db(hz, 400, 9, 4) + peak_db(hz, 3000, -6, 2)
        lines.append(f"{hz:.3f} {db:.3f} 0.0")
    write(path, "\n".join(lines) + "\n")


def filters(stdout):
    """(fc, gain dB, q) of each line; a line out of the format fails."""
    out = []
    for n, line in enumerate(stdout.splitlines(), 1):
        m = FILTER_LINE.match(line)
        check(m is not None and int(m.group(1)) == n, f"filter line {n}: {line!r}")
        if m:
            out.append((int(m.group(2)), float(m.group(3)), float(m.group(4))))
    return out


def fit_without_processor(tmp, meas):
    r = run("autoeq", meas)
    check(r.returncode == 0, f"autoeq: exit {r.returncode} {r.stderr}")
    found = filters(r.stdout)
    check(any(abs(math.log2(fc / 400)) < 0.15 and gain <= -6 for fc, gain, _ in found),
          f"a cut near the 400 Hz peak: {found}")
    check(all(gain != 0.0 and gain <= 6.0 for _, gain, _ in found),
          f"no flat band, no boost above 6 dB: {found}")
    rms = RMS_LINE.search(r.stderr)
    check(rms is not None, f"the RMS line: {r.stderr!r}")
    if rms:
        check(float(rms.group(1)) < 0.5, f"small error: {rms.group(0)}")
        check(rms.group(2, 3) == ("20", "20000") and int(rms.group(4)) == len(found),
              f"range and bands: {rms.group(0)}")
        check(abs(float(rms.group(5)) + 80) < 1, f"the shift to a flat target: {rms.group(0)}")
    again = run("autoeq", meas)
    check(again.stdout == r.stdout, "the same inputs give the same bands")

    r = run("autoeq", meas, "--bands", "2", "--max-boost", "0", "--range", "100-1000")
    found = filters(r.stdout)
    check(r.returncode == 0 and 1 <= len(found) <= 2, f"--bands 2: {r.stdout} {r.stderr}")
    check(all(gain < 0 and 100 <= fc <= 1000 for fc, gain, _ in found), f"cuts in range: {found}")
    check("over 100-1000 Hz" in r.stderr, f"the range: {r.stderr!r}")

    # The measurement as its own target: nothing left to correct.
    r = run("autoeq", meas, "--target", meas)
    check(r.returncode == 0 and r.stdout == "" and "RMS error 0.00 dB" in r.stderr,
          f"measurement as target: {r.stdout!r} {r.stderr!r}")


def apply_and_import_agree(tmp, meas):
    applied = os.path.join(tmp, "applied")
    r = run("--device", "sim:R12", "--sim-save", applied, "autoeq", meas, "--output", "2",
            "--apply")
    check(r.returncode == 0, f"--apply: exit {r.returncode} {r.stderr}")
    check(RMS_LINE.search(r.stderr) is not None, f"--apply prints the RMS line: {r.stderr!r}")
    found = filters(r.stdout)
    held = bands_of(applied, 2)
    check([(f, 150 - round(g * 10), q) for f, g, q in found] == held[:len(found)],
          f"the processor holds the printed bands: {found} {held[:len(found)]}")
    check(all(gain == 150 for _, gain, _ in held[len(found):]), f"the other bands flat: {held}")

    printed = os.path.join(tmp, "printed.txt")
    write(printed, r.stdout)
    imported = os.path.join(tmp, "imported")
    r = run("--device", "sim:R12", "--sim-save", imported, "eq-import", "2", printed)
    check(r.returncode == 0, f"eq-import of stdout: exit {r.returncode} {r.stderr}")
    check(bands_of(imported, 2) == held, "eq-import of stdout gives the bands --apply wrote")
    return applied


def crossovers_bound_the_range(tmp, meas, sim):
    edit = os.path.join(tmp, "hpf.json")
    write(edit, json.dumps({"outputs": {"4": {"hpf": {"type": 2, "freq": 200, "slope": 3}}}}))
    r = run("--device", "sim:R12", "--sim-images", sim, "--sim-save", sim, "apply", edit)
    check(r.returncode == 0, f"apply hpf: exit {r.returncode} {r.stderr}")
    after = os.path.join(tmp, "after")
    r = run("--device", "sim:R12", "--sim-images", sim, "--sim-save", after, "autoeq", meas,
            "--output", "4")
    check(r.returncode == 0 and "over 200-20000 Hz" in r.stderr, f"output 4: {r.stderr!r}")
    check(all(fc >= 200 for fc, _, _ in filters(r.stdout)),
          f"no band below the high-pass: {r.stdout}")
    check(images(after) == images(sim), "without --apply nothing is written")
    r = run("--device", "sim:R12", "--sim-images", sim, "autoeq", meas, "--output", "4",
            "--range", "20-150")
    check(r.returncode == 2 and "pass nothing" in r.stderr,
          f"a range below the high-pass: {r.stderr!r}")


def refusals_change_nothing(tmp, meas, sim):
    bad = os.path.join(tmp, "bad.txt")
    write(bad, "* comment\n100 80 0\n200 80 0\n150 80 0\n")
    before = images(sim)
    for args in (["autoeq", bad], ["autoeq", meas, "--target", bad]):
        r = run("--device", "sim:R12", "--sim-images", sim, "--sim-save", sim, *args,
                "--output", "2", "--apply")
        check(r.returncode == 2 and f"{bad}: line 4:" in r.stderr,
              f"{args}: exit {r.returncode} {r.stderr!r}")
        check(images(sim) == before, f"{args}: the processor is left as it was")

    for args in (["--range", "20000-20"], ["--range", "10-100"], ["--range", "100-100"],
                 ["--bands", "0"], ["--bands", "32"], ["--max-boost", "16"],
                 ["--max-boost", "-1"], ["--apply"], ["--bands", "3", "--bands", "4"],
                 ["--output", "17"], ["--target", "house:8,600,-0.5"], ["--loud"]):
        r = run("--device", "sim:R12", "--sim-images", sim, "--sim-save", sim, "autoeq", meas,
                *args)
        check(r.returncode == 2 and r.stdout == "", f"{args}: exit {r.returncode} {r.stderr!r}")
    check(images(sim) == before, "bad options leave the processor as it was")


with tempfile.TemporaryDirectory() as tmp:
    meas = os.path.join(tmp, "measured.txt")
    measurement(meas)
    fit_without_processor(tmp, meas)
    sim = apply_and_import_agree(tmp, meas)
    crossovers_bound_the_range(tmp, meas, sim)
    refusals_change_nothing(tmp, meas, sim)

print("FAILED:" if failures else "ok", *failures, sep="\n  ")
sys.exit(1 if failures else 0)
