#!/usr/bin/env python3
"""korvelctl apply against the simulated processor: an edit is reported written only when the
processor holds it, every part of an edit reaches the processor, a dump applies back, and what
the processor cannot take is refused. Usage: korvelctl_apply_test.py KORVELCTL"""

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


def start(*args):
    return subprocess.Popen([CTL, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f)


def dump_of(folder, spec):
    r = run("--device", spec, "--sim-images", folder, "dump")
    check(r.returncode == 0, f"dump of {folder}: exit {r.returncode} {r.stderr}")
    return json.loads(r.stdout) if r.returncode == 0 else None


def images(folder):
    return {f: read(os.path.join(folder, f)) for f in ("channel.bin", "system.bin", "group.bin")}


def unplug_during_the_writes(tmp):
    """The processor is unplugged at one reply after another around the write phase: each run
    ends with exit 0 and the processor holding the edit, or a clear failure (exit 3)."""
    edit = os.path.join(tmp, "big_edit.json")
    outputs = {str(i): {"level": 100 + i, "bands": {"31": {"gain": 30}}} for i in range(1, 17)}
    write_json(edit, {"masterVolume": 7, "outputs": outputs})
    runs = {}
    for n in range(134, 152, 2):
        saved = os.path.join(tmp, f"unplug{n}")
        runs[n] = (saved, start("--device", "sim:R12", "--sim-faults", f"unplug={n}",
                                "--sim-save", saved, "--timeout", "30", "apply", edit))
    again = 0
    for n, (saved, proc) in runs.items():
        _, err = proc.communicate(timeout=120)
        again += "written again" in err
        if proc.returncode == 3:
            check("the edit was not written whole" in err, f"unplug={n}: failure unclear: {err}")
            continue
        check(proc.returncode == 0, f"unplug={n}: exit {proc.returncode}: {err}")
        m = dump_of(saved, "sim:R12")
        if m:
            held = [o["level"] for o in m["outputs"]] == [100 + i for i in range(1, 17)] and \
                all(o["bands"][30]["gain"] == 30 for o in m["outputs"]) and m["masterVolume"] == 7
            check(held, f"unplug={n}: exit 0 but the processor lacks the edit")
    check(again > 0, "no unplug landed in the write phase")


def every_part_reaches_the_processor(tmp):
    edit = os.path.join(tmp, "parts.json")
    write_json(edit, {"source": 5, "setupWord": 15618, "presetNames": ["", "Club"] + [""] * 5,
                      "outputs": {"2": {"name": "Door L"}, "3": {"level": 12}}})
    saved = os.path.join(tmp, "parts")
    r = run("--device", "sim:R12@211212", "--sim-save", saved, "apply", edit)
    check(r.returncode == 0, f"apply of names, source and setup word: exit {r.returncode}")
    names = read(os.path.join(saved, "names.bin"))
    check(names[20:40] == b"Door L".ljust(20, b"\0"), "output 2's name did not reach it")
    check(names[16 * 20 + 20:16 * 20 + 40] == b"Club".ljust(20, b"\0"),
          "preset 1's name did not reach it")
    check(read(os.path.join(saved, "state.bin")) == bytes([5, 0, 0x02, 0x3D, 0x00]),
          "source or setup word did not reach it")


def a_dump_applies_back(tmp):
    """Images whose decoded values lie outside what an edit may set (a delay above the maximum,
    an input level above 60, a mix volume of 127) dump, and the dump applies back unchanged."""
    start_folder = os.path.join(tmp, "odd")
    check(run("--device", "sim:R12", "--sim-save", start_folder, "info").returncode == 0,
          "info with --sim-save")
    channel = bytearray(read(os.path.join(start_folder, "channel.bin")))
    channel[0], channel[1] = 0x0F, 0xFF  # output 1: delay 4095
    system = bytearray(read(os.path.join(start_folder, "system.bin")))
    system[48] = 0x7F  # high-level mix volume 127
    system[50] = 200  # output 1, input slot 0
    with open(os.path.join(start_folder, "channel.bin"), "wb") as f:
        f.write(channel)
    with open(os.path.join(start_folder, "system.bin"), "wb") as f:
        f.write(system)
    dump = os.path.join(tmp, "odd.json")
    r = run("--device", "sim:R12", "--sim-images", start_folder, "dump")
    check(r.returncode == 0, "dump of odd images")
    with open(dump, "w") as f:
        f.write(r.stdout)
    saved = os.path.join(tmp, "odd_after")
    r = run("--device", "sim:R12", "--sim-images", start_folder, "--sim-save", saved, "apply",
            dump)
    check(r.returncode == 0, f"a dump did not apply back: {r.stderr}")
    check(images(saved) == images(start_folder), "applying a dump changed the processor")


def refused_edits_change_nothing(tmp):
    base = os.path.join(tmp, "base")
    check(run("--device", "sim:R5", "--sim-save", base, "info").returncode == 0, "info R5")
    cases = [
        ("sim:R5", {"outputs": {"10": {"level": 1}}}, "outputs.10 is not an output of the R5"),
        ("sim:R5", {"outputs": {"1": {"inputLevels": [0] * 16 + [5, 0, 0, 0]}}},
         "inputLevels[16]"),
        ("sim:R5", {"presetIndex": 3}, "presetIndex is read-only"),
        ("sim:R5", {"source": 8}, "source 8 is not offered by the R5"),
        ("sim:R5", {"setupWord": 15618}, "setupWord cannot be written to firmware 201007"),
        ("sim:R5", {"outputs": {"1": {"x.level": 77}}}, "outputs.1.x.level is not a field"),
        ("sim:R5", {"masterVolume": 1e19}, "masterVolume is out of range"),
    ]
    for i, (spec, edit, message) in enumerate(cases):
        path = os.path.join(tmp, f"refused{i}.json")
        write_json(path, {"masterVolume": 5, **edit})
        saved = os.path.join(tmp, f"refused{i}")
        r = run("--device", spec, "--sim-images", base, "--sim-save", saved, "apply", path)
        check(r.returncode == 2, f"{edit}: exit {r.returncode}, expected 2")
        check(message in r.stderr, f"{edit}: message {r.stderr!r} lacks {message!r}")
        check(os.path.exists(saved) and images(saved) == images(base),
              f"{edit}: the processor changed or was not saved")


with tempfile.TemporaryDirectory() as tmp:
    for test in (unplug_during_the_writes, every_part_reaches_the_processor, a_dump_applies_back,
                 refused_edits_change_nothing):
        try:
            test(tmp)
        except (OSError, ValueError) as e:  # a missing or unreadable result
            check(False, f"{test.__name__}: {e}")

if failures:
    sys.exit(1)
print("korvelctl apply: ok")
