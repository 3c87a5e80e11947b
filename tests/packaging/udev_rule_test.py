#!/usr/bin/env python3
"""The shipped udev rule: exactly the processor's two identities on hidraw, tagged for the
logged-in user, and nothing broader (no mode, group or owner, no other product, no program)."""

import os
import re
import sys
import unittest

RULE = sys.argv.pop(1) if len(sys.argv) > 1 else None

# One key of a udev rule: NAME or NAME{ATTR}, an operator, a double-quoted value.
KEY = re.compile(r'\s*([A-Za-z_]+(?:\{[^}]*\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*(,|$)')


def parse_rules(text):
    """Each rule as a list of (key, operator, value); a line that is no rule raises."""
    rules = []
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        keys, pos = [], 0
        while pos < len(line):
            m = KEY.match(line, pos)
            if not m:
                raise ValueError(f"line {number}: cannot parse from column {pos + 1}: {line}")
            keys.append((m.group(1), m.group(2), m.group(3)))
            pos = m.end()
        rules.append(keys)
    return rules


class ParserTest(unittest.TestCase):
    def test_reads_keys_and_refuses_malformed_lines(self):
        self.assertEqual(parse_rules('# c\n\nA=="1", B{x}+="2"\n'),
                         [[("A", "==", "1"), ("B{x}", "+=", "2")]])
        for bad in ['A==1', 'A=="1" B=="2"', 'A=="1",, B=="2"']:
            with self.assertRaises(ValueError, msg=bad):
                parse_rules(bad)


class ShippedRuleTest(unittest.TestCase):
    def setUp(self):
        with open(RULE, encoding="utf-8") as f:
            self.rules = parse_rules(f.read())

    def test_matches_exactly_the_two_products_of_the_vendor_on_hidraw(self):
        matched = set()
        for keys in self.rules:
            matches = {(k, v) for k, op, v in keys if op == "=="}
            self.assertIn(("SUBSYSTEM", "hidraw"), matches)
            # sysfs shows the IDs as lower-case hex, and udev compares them as text.
            self.assertIn(("ATTRS{idVendor}", "048e"), matches)
            products = [v for k, v in matches if k == "ATTRS{idProduct}"]
            self.assertEqual(len(products), 1, keys)
            self.assertEqual(len(matches), 3, keys)
            matched.add(products[0])
        self.assertEqual(matched, {"5752", "584f"})
        self.assertEqual(len(self.rules), 2)

    def test_grants_access_only_through_the_uaccess_tag(self):
        for keys in self.rules:
            assignments = [(k, op, v) for k, op, v in keys if op != "=="]
            self.assertEqual(assignments, [("TAG", "+=", "uaccess")], keys)

    def test_runs_before_the_seat_rule_that_applies_the_tag(self):
        name = os.path.basename(RULE)
        self.assertRegex(name, r"^\d\d-.*\.rules$")
        self.assertLess(int(name[:2]), 73)


if __name__ == "__main__":
    unittest.main()
