# Prints what Orca spoke from a line of its debug log on: one "  SAID '...'" line per utterance.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: orca_said.py LOG FIRST_LINE [ECHO...]; utterances equal to an ECHO (a key's name) are left out.
import re
import sys

lines = open(sys.argv[1], encoding="utf-8", errors="replace").read().split("\n")[int(sys.argv[2]) - 1:]
stamp = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ")
entries, current = [], None
for line in lines:
    if stamp.match(line):
        current = [stamp.sub("", line)]
        entries.append(current)
    elif current is not None and line.startswith(" " * 18):
        current.append(line[18:])
    else:
        current = None
echo = set(sys.argv[3:])
for entry in entries:
    text = "\n".join(entry)
    if not text.startswith("SPEECH OUTPUT: '"):
        continue
    match = re.match(r"^SPEECH OUTPUT: '(.*)'( voice=\S+)?\s*\[?\{.*\}\]?\s*$", text, re.S)
    body = match.group(1) if match else text[16:]
    if body.strip().lower() in echo:
        continue
    print("  SAID " + repr(body))
