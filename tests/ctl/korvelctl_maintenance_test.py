#!/usr/bin/env python3
"""korvelctl firmware and factory-reset against the simulated processor: the image the processor
takes is the file's data, refused images and unconfirmed resets change nothing, an update the
loader abandons says so.
Usage: korvelctl_maintenance_test.py KORVELCTL"""

import os
import random
import subprocess
import sys
import tempfile
import json

CTL = sys.argv[1]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    return subprocess.run([CTL, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=120)


def image(folder, name, data, good_sum=True):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(bytes(data) + bytes([(sum(data) + (0 if good_sum else 1)) % 256]))
    return path


def firmware_bin(folder):
    path = os.path.join(folder, "firmware.bin")
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def the_processor_takes_the_image_and_comes_back(tmp):
    data = bytes(random.Random(7).randrange(256) for _ in range(64 * 1024))
    saved = os.path.join(tmp, "updated")
    r = run("--device", "sim:R12", "--sim-save", saved, "firmware",
            image(tmp, "system_RA7.img", data))
    check(r.returncode == 0, f"firmware: exit {r.returncode}: {r.stderr}")
    check("firmware 100.0% (chunk 1171 of 1171)" in r.stderr,
          f"firmware: a progress line: {r.stderr[-300:]}")
    check("back with its new firmware" in r.stderr, f"firmware: the return is told: {r.stderr}")
    check(firmware_bin(saved) == data, "firmware.bin holds the image's data")


def refused_images_change_nothing(tmp):
    data = list(range(200))
    cases = [
        ("system_RA1.img", data, True, "Error file, upgrade failed!", "expected system_RA7.img"),
        ("system_ra7.img", data, True, "Error file, upgrade failed!", ""),
        ("system_RA7.img", data, False, "Error checksum, upgrade failed!", ""),
        ("system_RA7.img", [], True, "Error checksum, upgrade failed!", ""),  # one byte
    ]
    for name, content, good, message, detail in cases:
        saved = os.path.join(tmp, "refused")
        r = run("--device", "sim:R12", "--sim-save", saved, "firmware",
                image(tmp, name, content, good))
        what = f"{name} ({len(content) + 1} bytes, {'good' if good else 'bad'} sum)"
        check(r.returncode == 2, f"{what}: exit {r.returncode}")
        check(message in r.stderr and detail in r.stderr, f"{what}: message: {r.stderr}")
        check(firmware_bin(saved) is None, f"{what}: the processor took nothing")
    r = run("--device", "sim:R12", "firmware", os.path.join(tmp, "none.img"))
    check(r.returncode == 2, f"a missing file: exit {r.returncode}")


def an_unplug_mid_transfer_is_told(tmp):
    data = bytes(random.Random(8).randrange(256) for _ in range(20000))
    saved = os.path.join(tmp, "abandoned")
    r = run("--device", "sim:QT12", "--sim-faults", "unplug-at-write=150", "--sim-save", saved,
            "firmware", image(tmp, "system_RA5.img", data))
    check(r.returncode == 5, f"unplugged update: exit {r.returncode}: {r.stderr}")
    check("still in its boot loader" in r.stderr, f"unplugged update: message: {r.stderr}")
    check(firmware_bin(saved) is None, "unplugged update: the processor took nothing")


def factory_reset_needs_yes_and_restores_the_factory_settings(tmp):
    edit = os.path.join(tmp, "edit.json")
    with open(edit, "w") as f:
        f.write('{"masterVolume": 7}')
    edited = os.path.join(tmp, "edited")
    r = run("--device", "sim:R10", "--sim-save", edited, "apply", edit)
    check(r.returncode == 0, f"apply: exit {r.returncode}: {r.stderr}")

    r = run("--device", "sim:R10", "--sim-images", edited, "factory-reset")
    check(r.returncode == 2, f"factory-reset without --yes: exit {r.returncode}")
    check("--yes" in r.stderr, f"factory-reset without --yes: message: {r.stderr}")

    reset = os.path.join(tmp, "reset")
    r = run("--device", "sim:R10", "--sim-images", edited, "--sim-save", reset,
            "factory-reset", "--yes")
    check(r.returncode == 0, f"factory-reset --yes: exit {r.returncode}: {r.stderr}")
    r = run("--device", "sim:R10", "--sim-images", reset, "dump")
    check(r.returncode == 0 and json.loads(r.stdout)["masterVolume"] == 0,
          "after the reset the processor holds its factory settings")


with tempfile.TemporaryDirectory() as tmp:
    the_processor_takes_the_image_and_comes_back(tmp)
    refused_images_change_nothing(tmp)
    an_unplug_mid_transfer_is_told(tmp)
    factory_reset_needs_yes_and_restores_the_factory_settings(tmp)

if failures:
    sys.exit(1)
print("korvelctl firmware and factory-reset: ok")
