#!/usr/bin/env python3
"""korvelctl over a processor it cannot use and beside devices of the vendor that are no
processor: the line it prints, its exit status, and the rule it prints for the fix.
Usage: korvelctl_diagnosis_test.py KORVELCTL RULE_FILE"""

import os
import subprocess
import sys
import unittest

CTL, RULE = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

FIX_TAIL = (" udev-rule | sudo tee /etc/udev/rules.d/70-korvel.rules && "
            "sudo udevadm control --reload && sudo udevadm trigger")


def run(*args):
    return subprocess.run([CTL, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=60)


class DiagnosisTest(unittest.TestCase):
    def test_a_processor_without_access_ends_the_command_with_the_fix(self):
        for command in (["info"], ["dump"], ["preset-load", "2"], ["factory-reset", "--yes"]):
            with self.subTest(command=command[0]):
                r = run("--device", "sim:R12", "--sim-faults", "no-access=1000000",
                        "--timeout", "20", *command)
                self.assertEqual(r.returncode, 6, r.stderr)
                self.assertEqual(r.stdout, "")
                lines = [l for l in r.stderr.splitlines() if "may not open it" in l]
                self.assertEqual(len(lines), 1, r.stderr)
                # The korvelctl that runs is named by its full path (it is not on the PATH here).
                expected = ("korvelctl: A processor is plugged in (sim:0) but this user may not "
                            "open it. Install the udev rule: " + os.path.abspath(CTL) + FIX_TAIL)
                self.assertEqual(lines[0], expected)

    def test_access_that_comes_a_moment_late_is_waited_for(self):
        # udev gives the user access a moment after the node appears.
        r = run("--device", "sim:R12", "--sim-faults", "no-access=4", "info")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn('"modelIndex"', r.stdout)

    def test_devices_of_the_vendor_that_are_no_processor_are_named_once_and_ignored(self):
        r = run("--device", "sim:R12", "--sim-faults", "foreign=1a2b:c0de", "info")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn('"modelIndex"', r.stdout)
        for pid in ("1A2B", "C0DE"):
            named = [l for l in r.stderr.splitlines() if "USBD_PID_FS: 0x" + pid in l]
            self.assertEqual(len(named), 1, r.stderr)

    def test_udev_rule_prints_the_shipped_rule(self):
        r = run("udev-rule")
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(RULE, encoding="utf-8") as f:
            self.assertEqual(r.stdout, f.read())
        self.assertEqual(run("udev-rule", "extra").returncode, 2)


if __name__ == "__main__":
    unittest.main()
