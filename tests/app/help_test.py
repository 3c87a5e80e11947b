#!/usr/bin/env python3
"""korvel and korvelctl read their command line before anything else: --help and --version
work without a display, print to stdout and end with status 0; wrong options print a short
usage on stderr and end with status 2; model names are taken in any case.
Usage: help_test.py KORVEL KORVELCTL"""

import os
import re
import subprocess
import sys
import unittest

KORVEL, CTL = sys.argv[1], sys.argv[2]
del sys.argv[1:3]


def run(program, *args):
    # No display of any kind: a program that started its window toolkit would abort.
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([program, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True, timeout=60, env=env)


class HelpTest(unittest.TestCase):
    def check_help(self, program, args, names):
        r = run(program, *args)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stderr, "")
        self.assertTrue(r.stdout.startswith("usage: "), r.stdout)
        entries = [l for l in r.stdout.splitlines() if l.startswith("  ")]
        for name in names:
            lines = [l for l in entries if re.match(r"  (-\w, )?" + re.escape(name) + r"\b", l)]
            self.assertEqual(len(lines), 1, f"{name} in\n{r.stdout}")
            # Each on one line, with what it does.
            self.assertRegex(lines[0], re.escape(name) + r".*\s{2,}\w")
        return r.stdout

    def test_korvel_help_lists_every_option(self):
        options = ["--simulate", "--model", "--lang", "--screenshot", "--script", "--sim-images",
                   "--sim-save", "--sim-faults", "--list-controls", "--help", "--version"]
        for args in (["--help"], ["-h"]):
            self.check_help(KORVEL, args, options)

    def test_korvelctl_help_lists_every_option_and_command(self):
        names = ["--device", "--sim-images", "--sim-save", "--sim-faults", "--timeout", "--help",
                 "--version", "info", "dump", "apply", "firmware", "factory-reset",
                 "save-preset", "load-preset", "backup", "restore", "preset-store",
                 "preset-load", "preset-delete", "replay", "curve", "response", "eq-export",
                 "eq-import", "sim-stream", "udev-rule"]
        for args in (["--help"], ["-h"], ["--device", "sim:R12", "--help"]):
            text = self.check_help(CTL, args, names)
        self.assertIn("6 a processor is plugged in but cannot be used", text)

    def test_version(self):
        for program, name in ((KORVEL, "korvel"), (CTL, "korvelctl")):
            r = run(program, "--version")
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertRegex(r.stdout, "^" + name + r" \d+\.\d+")
            self.assertEqual(r.stderr, "")

    def test_wrong_options_give_a_short_usage_and_status_2(self):
        cases = [(KORVEL, ["--bogus"]), (KORVEL, ["extra"]), (KORVEL, ["--model"]),
                 (KORVEL, ["--lang", "jp"]), (KORVEL, ["--sim-faults", "drop=1"]),
                 (KORVEL, ["--simulate", "R12", "--sim-faults", "drop=2"]), (CTL, []),
                 (CTL, ["--bogus", "info"]),
                 (CTL, ["-x"]), (CTL, ["--device"]), (CTL, ["frobnicate"])]
        for program, args in cases:
            with self.subTest(program=os.path.basename(program), args=args):
                r = run(program, *args)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(r.stdout, "")
                self.assertIn("usage: ", r.stderr)
                self.assertLessEqual(len(r.stderr.splitlines()), 3, r.stderr)

    def test_a_wrong_fault_is_named_once_by_both_programs(self):
        for program, args in ((KORVEL, ["--simulate", "R12", "--sim-faults", "bogus=1"]),
                              (CTL, ["--device", "sim:R12", "--sim-faults", "bogus=1", "info"])):
            with self.subTest(program=os.path.basename(program)):
                r = run(program, *args)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(r.stderr.count("--sim-faults: "), 1, r.stderr)
                self.assertIn("unknown fault 'bogus'", r.stderr)

    def test_model_names_in_any_case_and_wrong_ones_list_the_valid_ones(self):
        # Accepted in any case: the run goes past the command line (here it ends at the
        # missing display, or at the missing processor for korvelctl; never with status 2).
        r = run(CTL, "--device", "sim:r12", "--timeout", "10", "info")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn('"modelIndex": 10', r.stdout)
        r = run(CTL, "sim-stream", "qs46")
        self.assertEqual(r.returncode, 0, r.stderr)
        for program, args in ((KORVEL, ["--simulate", "R13"]), (KORVEL, ["--model", "Z9"]),
                              (CTL, ["--device", "sim:R13", "info"]), (CTL, ["sim-stream", "x"])):
            with self.subTest(args=args):
                r = run(program, *args)
                self.assertEqual(r.returncode, 2, r.stderr)
                for name in ("R4", "R12", "QT12"):
                    self.assertIn(name, r.stderr)


if __name__ == "__main__":
    unittest.main()
