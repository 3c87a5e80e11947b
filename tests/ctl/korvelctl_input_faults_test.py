#!/usr/bin/env python3
"""korvelctl against inputs and faults that once crashed, hung or misreported it: input files
larger than their format can be, pipes and devices given as input, a preset store whose name
read crosses a lost reply, an unplug during load-preset's writes, what --sim-save keeps, and
the small refusals (duplicate JSON keys, fault option messages).
Usage: korvelctl_input_faults_test.py KORVELCTL"""

import json
import os
import subprocess
import sys
import tempfile

CTL = sys.argv[1]
failures = []
# A refused input is refused at once; a hang shows as this guard expiring, whatever --timeout.
GUARD_SECONDS = 60
SINGLE_PRESET_LINES = 1991
SINGLE_PRESET_LINE_LIMIT = 50  # a line of this many characters fails the load
SAVED_FILES = ("channel.bin", "system.bin", "group.bin", "names.bin", "state.bin", "presets.bin")


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    try:
        return subprocess.run([CTL, *args], capture_output=True, text=True, timeout=GUARD_SECONDS)
    except subprocess.TimeoutExpired:
        return subprocess.CompletedProcess(args, "hung", "", f"hung: {args}")


def start(*args):
    return subprocess.Popen([CTL, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def saved_files(folder):
    return {f: read(os.path.join(folder, f)) for f in SAVED_FILES}


def preset_lines(path):
    return read(path).decode("utf-16-le").rstrip("\0").split("\r\n")


def write_preset(path, lines, tail=""):
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + tail + "\0").encode("utf-16-le"))


def oversized_and_endless_inputs_are_refused_unread(tmp):
    """Every reader refuses a file larger than its format can be, and a link to /dev/zero or a
    pipe, with exit 2, at once, and the processor unchanged."""
    base = os.path.join(tmp, "base")
    check(run("--device", "sim:R12", "--sim-save", base, "info").returncode == 0, "info R12")
    fifo = os.path.join(tmp, "pipe")
    os.mkfifo(fifo)
    inputs = {}
    for ext in ("txt", "ini", "json"):
        inputs[f"zero.{ext}"] = os.path.join(tmp, f"zero.{ext}")
        os.symlink("/dev/zero", inputs[f"zero.{ext}"])
        inputs[f"fifo.{ext}"] = os.path.join(tmp, f"fifo.{ext}")
        os.symlink(fifo, inputs[f"fifo.{ext}"])
        inputs[f"huge.{ext}"] = os.path.join(tmp, f"huge.{ext}")
        with open(inputs[f"huge.{ext}"], "wb") as f:
            f.truncate(8 << 30)  # sparse: 8 GB that take no disk
    cases = [
        (("load-preset", inputs["zero.txt"]), "not a regular file"),
        (("load-preset", inputs["fifo.txt"]), "not a regular file"),
        (("load-preset", inputs["huge.txt"]), "larger than a single-preset file can be"),
        (("restore", inputs["zero.ini"]), "not a regular file"),
        (("restore", inputs["huge.ini"]), "larger than a whole-device file can be"),
        (("apply", inputs["zero.json"]), "not a regular file"),
        (("apply", inputs["fifo.json"]), "not a regular file"),
        (("apply", inputs["huge.json"]), "larger than an edit can be"),
        (("eq-import", "1", fifo), "not a regular file"),
        (("eq-import", "1", inputs["zero.txt"]), "not a regular file"),
    ]
    for i, (command, message) in enumerate(cases):
        saved = os.path.join(tmp, f"refused{i}")
        r = run("--device", "sim:R12", "--sim-images", base, "--sim-save", saved,
                "--timeout", "1000", *command)
        check(r.returncode == 2, f"{command}: exit {r.returncode}, expected 2 ({r.stderr})")
        check(message in r.stderr, f"{command}: message {r.stderr!r} lacks {message!r}")
        if os.path.exists(saved):
            check(saved_files(saved) == saved_files(base), f"{command}: the processor changed")
    for command in (("curve", fifo), ("response", inputs["zero.json"])):
        r = run(*command)
        check(r.returncode not in (0, "hung") and "not a regular file" in r.stderr,
              f"{command}: exit {r.returncode}: {r.stderr}")


def the_largest_preset_file_is_taken_and_one_byte_more_is_not(tmp):
    """The limit is the format's: every line at its longest loads; a byte more is refused."""
    plain = os.path.join(tmp, "plain.txt")
    check(run("--device", "sim:R4", "save-preset", plain).returncode == 0, "save-preset")
    lines = preset_lines(plain)
    check(len(lines) == SINGLE_PRESET_LINES + 1 and lines[-1] == "", f"{len(lines)} lines")
    # A line runs from the line feed after the last carriage return: 49 characters with it.
    longest = [l.rjust(SINGLE_PRESET_LINE_LIMIT - (1 if n == 0 else 2))
               for n, l in enumerate(lines[:-1])]
    tail = "\r\n" + " " * (SINGLE_PRESET_LINE_LIMIT - 1)  # white space after the last line
    widest = os.path.join(tmp, "widest.txt")
    write_preset(widest, longest, tail)
    r = run("--device", "sim:R4", "load-preset", widest)
    check(r.returncode == 0, f"the widest preset file: exit {r.returncode}: {r.stderr}")
    over = os.path.join(tmp, "over.txt")
    with open(over, "wb") as f:
        f.write(read(widest) + b"\0\0")
    r = run("--device", "sim:R4", "load-preset", over)
    check(r.returncode == 2 and "larger than a single-preset file can be" in r.stderr,
          f"a file two bytes past the widest: exit {r.returncode}: {r.stderr}")


def a_store_crossing_a_lost_name_reply_is_confirmed(tmp):
    """A reply of the read lost where the names are read: the slot holds the new name and the
    store reports it."""
    runs = {}
    for spec, drop in (("sim:R12", 104), ("sim:R12", 115), ("sim:R12", 129), ("sim:R4", 85)):
        saved = os.path.join(tmp, f"store_{spec[4:]}_{drop}")
        runs[(spec, drop)] = (saved, start("--device", spec, "--sim-faults", f"drop-at={drop}",
                                           "--sim-save", saved, "preset-store", "3", "Night"))
    for (spec, drop), (saved, proc) in runs.items():
        _, err = proc.communicate(timeout=GUARD_SECONDS)
        check(proc.returncode == 0, f"{spec} drop-at={drop}: exit {proc.returncode}: {err}")
        names = read(os.path.join(saved, "names.bin"))
        check(names[(16 + 3) * 20:(16 + 4) * 20] == b"Night".ljust(20, b"\0"),
              f"{spec} drop-at={drop}: slot 3 does not hold the name")


def load_preset_writes_again_after_an_unplug(tmp):
    """An unplug during load-preset's writes or its read back: the file is written again after
    the next read, and exit 0 means the processor holds it."""
    plain = os.path.join(tmp, "r12.txt")
    check(run("--device", "sim:R12", "save-preset", plain).returncode == 0, "save-preset R12")
    lines = preset_lines(plain)[:-1]
    lines[13] = "7"  # master volume
    for k in range(1, 7):
        lines[k] = str(10 * k)  # delays of outputs 1..6
    edited = os.path.join(tmp, "edited.txt")
    write_preset(edited, lines)
    runs = {}
    for n in range(125, 161, 4):
        saved = os.path.join(tmp, f"load_unplug{n}")
        runs[n] = (saved, start("--device", "sim:R12", "--sim-faults", f"unplug={n}",
                                "--sim-save", saved, "--timeout", "30", "load-preset", edited))
    again = 0
    for n, (saved, proc) in runs.items():
        _, err = proc.communicate(timeout=GUARD_SECONDS * 2)
        again += "written again" in err
        check(proc.returncode == 0, f"unplug={n}: exit {proc.returncode}: {err}")
        r = run("--device", "sim:R12", "--sim-images", saved, "dump")
        if r.returncode == 0:
            m = json.loads(r.stdout)
            held = m["masterVolume"] == 7 and \
                [o["delay"] for o in m["outputs"][:6]] == [10, 20, 30, 40, 50, 60]
            check(held, f"unplug={n}: exit 0 but the processor lacks the preset")
    check(again > 0, "no unplug landed in load-preset's writes")


def the_saved_set_holds_the_preset_memory(tmp):
    """presets.bin holds every slot: a store puts its name and the current settings there, and a
    processor started from the folder has them."""
    saved = os.path.join(tmp, "memory")
    r = run("--device", "sim:R4", "--sim-save", saved, "preset-store", "2", "Club")
    check(r.returncode == 0, f"preset-store: exit {r.returncode}: {r.stderr}")
    memory = read(os.path.join(saved, "presets.bin"))
    channel = read(os.path.join(saved, "channel.bin"))
    system = read(os.path.join(saved, "system.bin"))
    record = 20 + len(channel) + len(system)
    slot2 = memory[record:2 * record]  # the numbered slots come first, slot 1 at 0
    check(slot2[:20] == b"Club".ljust(20, b"\0"), "presets.bin: slot 2's name")
    check(slot2[20:20 + len(channel)] == channel, "presets.bin: slot 2's channel image")
    check(os.path.exists(os.path.join(saved, "set.txt")), "no manifest set.txt")
    again = os.path.join(tmp, "memory_again")
    r = run("--device", "sim:R4", "--sim-images", saved, "--sim-save", again, "info")
    check(r.returncode == 0 and read(os.path.join(again, "presets.bin")) == memory,
          "the preset memory did not travel through --sim-images")


def an_unreadable_firmware_image_still_saves_the_images(tmp):
    saved = os.path.join(tmp, "firmware_none")
    r = run("--device", "sim:R12", "--sim-save", saved, "firmware",
            os.path.join(tmp, "system_RA7.img"))
    check(r.returncode == 2, f"firmware without an image: exit {r.returncode}")
    check(os.path.exists(os.path.join(saved, "channel.bin")),
          "firmware without an image: no images saved")


def small_refusals(tmp):
    r = run("--device", "sim:R4", "--sim-faults", "bogus", "info")
    check(r.returncode == 2 and r.stderr.count("--sim-faults:") == 1,
          f"--sim-faults error: {r.stderr!r}")
    edit = os.path.join(tmp, "twice.json")
    with open(edit, "w") as f:
        f.write('{"masterVolume": 5, "outputs": {"2": {"level": 9, "level": 10}}}')
    r = run("--device", "sim:R4", "apply", edit)
    check(r.returncode == 2 and "outputs.2.level is given twice" in r.stderr,
          f"duplicate key: exit {r.returncode}: {r.stderr}")
    r = run("--help")
    check("slot 0..6 (0 the default)" in r.stdout, "help: preset-store slots")
    listed = r.stdout.split("commands:\n")[1].split("\n\n")[0].splitlines()
    check(len(listed) >= 19, f"help lists {len(listed)} commands")
    for line in listed:
        name = line.split()[0]
        call = line.strip().split("  ")[0]
        r = run("--device", "sim:R12", name)
        check("unknown command" not in r.stderr, f"help lists {name}, which does not run")
        # A usage line says what --help says.
        for usage in r.stderr.splitlines():
            if usage.startswith("usage: korvelctl [options] "):
                check(usage.removeprefix("usage: korvelctl [options] ").startswith(call),
                      f"{name}: {usage!r} is not --help's {call!r}")
    for command in (("info", "x"), ("dump", "x"), ("udev-rule", "x")):
        r = run("--device", "sim:R12", *command)
        check(r.returncode == 2 and
              f"korvelctl: {command[0]} takes no arguments" in r.stderr.splitlines(),
              f"{command[0]} with an argument: exit {r.returncode}: {r.stderr!r}")


def the_same_failure_ends_every_command_alike(tmp):
    """A failure that several commands can meet ends each of them with one status and one
    message: a --sim-save folder that cannot be made is an output that could not be written
    (4) whatever the command, and a missing input file is bad input (2) for every reader."""
    blocker = os.path.join(tmp, "a_file_not_a_folder")
    with open(blocker, "w"):
        pass
    unsavable = os.path.join(blocker, "images")
    save_lines = set()
    for command in (("info",), ("dump",), ("factory-reset", "--yes"),
                    ("backup", os.path.join(tmp, "whole.ini"))):
        r = run("--device", "sim:R12", "--sim-save", unsavable, *command)
        check(r.returncode == 4, f"{command[0]} with an unsavable --sim-save: exit {r.returncode}")
        save_lines.update(line for line in r.stderr.splitlines() if unsavable in line)
    check(len(save_lines) == 1, f"--sim-save failures differ between commands: {save_lines}")
    # With no processor on the bus (and USB HID access working) every command that waits for
    # one says so in one line.
    absent_lines = set()
    for command in (("info",), ("factory-reset", "--yes")):
        r = run("--timeout", "1", *command)
        if r.returncode == 3:
            absent_lines.update(line for line in r.stderr.splitlines() if "processor" in line)
    check(len(absent_lines) <= 1, f"no processor, told differently: {absent_lines}")
    missing = os.path.join(tmp, "missing")
    for command in (("apply", missing), ("curve", missing), ("response", missing),
                    ("eq-import", "1", missing), ("load-preset", missing), ("restore", missing),
                    ("replay", missing), ("sim-stream", "R12", missing),
                    ("firmware", "--no-backup", missing)):
        r = run("--device", "sim:R12", *command)
        check(r.returncode == 2 and missing in r.stderr,
              f"{command[0]} of a missing file: exit {r.returncode}: {r.stderr!r}")


with tempfile.TemporaryDirectory() as tmp:
    for test in (oversized_and_endless_inputs_are_refused_unread,
                 the_largest_preset_file_is_taken_and_one_byte_more_is_not,
                 a_store_crossing_a_lost_name_reply_is_confirmed,
                 load_preset_writes_again_after_an_unplug, the_saved_set_holds_the_preset_memory,
                 an_unreadable_firmware_image_still_saves_the_images, small_refusals,
                 the_same_failure_ends_every_command_alike):
        try:
            test(tmp)
        except (OSError, ValueError, KeyError) as e:  # a missing or unreadable result
            check(False, f"{test.__name__}: {e}")

if failures:
    sys.exit(1)
print("korvelctl input faults: ok")
