#!/usr/bin/env python3
"""korvelctl's options and outputs: time-outs that could never end are refused, image folders
that hold no files are clear errors, output that cannot be written fails the command, result
files replace the old ones whole, and the simulated processor is saved on every exit.
Usage: korvelctl_outputs_test.py KORVELCTL STREAM"""

import json
import os
import subprocess
import sys
import tempfile

CTL, STREAM = sys.argv[1], sys.argv[2]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args, stdout=subprocess.PIPE):
    return subprocess.run([CTL, *args], stdout=stdout, stderr=subprocess.PIPE, text=True,
                          timeout=60)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def timeouts_that_never_end_are_refused():
    for value in ("nan", "inf", "-inf", "-1", "0", "1e400", "2e6", "soon"):
        r = run("--device", "sim:R12", "--timeout", value, "info")
        check(r.returncode == 2, f"--timeout {value}: exit {r.returncode}")
        check("--timeout" in r.stderr, f"--timeout {value}: message {r.stderr!r}")


def folders_instead_of_image_files_are_clear_errors(tmp):
    folder = os.path.join(tmp, "dirs")
    for name in ("channel.bin", "system.bin", "group.bin"):
        os.makedirs(os.path.join(folder, name))
    r = run("--device", "sim:R12", "--sim-images", folder, "dump")
    check(r.returncode == 2, f"--sim-images of folders: exit {r.returncode}")
    check("channel.bin: is not a file" in r.stderr, f"--sim-images of folders: {r.stderr!r}")


def output_to_a_full_disk_fails(tmp):
    channel = os.path.join(tmp, "channel.json")
    write(channel, json.dumps({
        "width": 800, "height": 300, "dpi": 96,
        "bands": [{"freq": 1000, "gainDb": 3.0, "q": 1.41} for _ in range(31)],
        "hpf": {"freq": 100, "slopeDbPerOct": 24, "family": 2},
        "lpf": {"freq": 20000, "slopeDbPerOct": 0, "family": 0}}).encode())
    with open("/dev/full", "w") as full:
        for command in (("info",), ("dump",), ("curve", channel), ("response", channel)):
            r = run("--device", "sim:R12", *command, stdout=full)
            check(r.returncode == 4, f"{command[0]} to a full disk: exit {r.returncode}")
            check("No space left" in r.stderr, f"{command[0]} to a full disk: {r.stderr!r}")
        r = run("replay", STREAM, stdout=full)
        check(r.returncode == 4, f"replay to a full disk: exit {r.returncode}")
    r = run("replay", STREAM, "--model-json", "/dev/full")
    check(r.returncode == 4, f"replay --model-json /dev/full: exit {r.returncode}")
    check("cannot write /dev/full" in r.stderr, f"--model-json /dev/full: {r.stderr!r}")


def result_files_replace_the_old_ones_whole(tmp):
    """A file is never rewritten in place: another name of the old file keeps the old bytes
    (a failed write would leave the old file whole)."""
    model = os.path.join(tmp, "model.json")
    write(model, b"old")
    os.link(model, model + ".link")
    r = run("replay", STREAM, "--model-json", model)
    check(r.returncode == 0, f"replay --model-json: exit {r.returncode}")
    check(read(model).startswith(b"{"), "--model-json was not written")
    check(read(model + ".link") == b"old", "--model-json was rewritten in place")

    saved = os.path.join(tmp, "saved")
    check(run("--device", "sim:R12", "--sim-save", saved, "info").returncode == 0, "first save")
    channel = os.path.join(saved, "channel.bin")
    old = read(channel)
    os.link(channel, channel + ".link")
    check(run("--device", "sim:R12", "--sim-save", saved, "info").returncode == 0, "second save")
    check(read(channel) == old and read(channel + ".link") == old and
          os.stat(channel).st_ino != os.stat(channel + ".link").st_ino,
          "--sim-save rewrote channel.bin in place")
    check(not [f for f in os.listdir(saved) if f.startswith(".")], "temporary files were left")


def the_processor_is_saved_on_every_exit(tmp):
    saved = os.path.join(tmp, "on_failure")
    r = run("--device", "sim:R12", "--sim-save", saved, "apply", os.path.join(tmp, "absent.json"))
    check(r.returncode == 2, f"apply of a missing edit: exit {r.returncode}")
    check(os.path.exists(os.path.join(saved, "channel.bin")),
          "the processor was not saved when the edit could not be read")
    saved = os.path.join(tmp, "on_timeout")
    r = run("--device", "sim:R12", "--sim-faults", "drop=1", "--sim-save", saved,
            "--timeout", "0.5", "dump")
    check(r.returncode == 3, f"dump from a processor whose replies are all lost: {r.returncode}")
    check(os.path.exists(os.path.join(saved, "channel.bin")),
          "the processor was not saved after a time-out")


with tempfile.TemporaryDirectory() as tmp:
    timeouts_that_never_end_are_refused()
    folders_instead_of_image_files_are_clear_errors(tmp)
    output_to_a_full_disk_fails(tmp)
    result_files_replace_the_old_ones_whole(tmp)
    the_processor_is_saved_on_every_exit(tmp)

if failures:
    sys.exit(1)
print("korvelctl options and outputs: ok")
