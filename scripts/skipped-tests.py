#!/usr/bin/env python3
"""Lists the skips in ctest's JUnit results: tests ctest did not run
(skipped), and cases that a test skipped inside its run (Qt Test's
"SKIP   :" lines, unittest's "skipped=N"). Exits 1 when there are any."""
import re
import sys
import xml.etree.ElementTree as ElementTree

CASE_SKIPS = (re.compile(r"^SKIP\s+:.*$", re.M), re.compile(r"^(OK|FAILED) \(.*skipped=\d+.*\)$", re.M))


def skips(results):
    for case in ElementTree.parse(results).getroot().iter("testcase"):
        name = case.get("name")
        skipped = case.find("skipped")
        if skipped is not None:
            yield f"{name}: {skipped.get('message', 'skipped')}"
        output = case.findtext("system-out") or ""
        for pattern in CASE_SKIPS:
            for match in pattern.finditer(output):
                yield f"{name}: {match.group(0).strip()}"


def main():
    found = list(skips(sys.argv[1]))
    for line in found:
        print(f"skipped: {line}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
