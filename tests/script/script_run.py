"""Plays a scenario script on the real console: the script tests' one way of starting korvel."""

import filecmp
import os
import subprocess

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
