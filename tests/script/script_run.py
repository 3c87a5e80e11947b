"""Plays a scenario script on the real console: the script tests' one way of starting korvel."""

import filecmp
import os
import subprocess
import sys

# The simulated processor's images that --sim-save writes.
IMAGES = ("channel.bin", "system.bin", "group.bin")


def play(korvel, tmp, name, lines, *args, timeout=120):
    """Writes lines as the script NAME.txt in tmp and plays it on `korvel --simulate R12 --lang en
    ARGS` off screen, with a runtime folder of its own (so runs never meet as one instance)."""
    runtime = os.path.join(tmp, "rt-" + name)
    os.mkdir(runtime, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
    script = os.path.join(tmp, name + ".txt")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    return subprocess.run([korvel, "--simulate", "R12", "--lang", "en", *args, "--script", script],
                          env=env, capture_output=True, text=True, timeout=timeout)


def same_images(a, b):
    """Whether the image sets saved into folders a and b are byte for byte the same."""
    return all(filecmp.cmp(os.path.join(a, f), os.path.join(b, f), shallow=False) for f in IMAGES)


# What went wrong so far in this test program, each a line of the final report.
failures = []


def check(condition, what):
    """Records `what` as a failure unless condition holds."""
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run_saved(korvel, tmp, name, lines):
    """Plays lines (see play) and saves the simulated processor's images into the folder tmp/NAME
    when korvel ends; returns that folder and whether korvel ended with status 0 (a failure is
    recorded otherwise)."""
    saved = os.path.join(tmp, name)
    r = play(korvel, tmp, name, lines, "--sim-save", saved)
    if r.returncode != 0:
        failures.append(f"{name}: exit {r.returncode} {r.stderr[-600:]}")
        print("FAIL:", failures[-1])
    return saved, r.returncode == 0


def finish():
    """Prints the report and ends the test program: status 1 when anything failed."""
    print("FAILED:" if failures else "ok", *failures, sep="\n  ")
    sys.exit(1 if failures else 0)
