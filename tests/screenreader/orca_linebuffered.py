# Starts Orca with its debug log written line by line, so that the log can be read while Orca runs.
# SPDX-License-Identifier: GPL-3.0-or-later
# Orca also refuses to start while any other Orca of the same user runs anywhere on the machine,
# as when another screen-reader test runs beside this one; this Orca has its own X display, D-Bus
# session and accessibility bus, so it is told of no other.
import builtins
import runpy
import subprocess
import sys

target = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open
_popen = subprocess.Popen


def line_buffered(file, mode="r", *args, **kwargs):
    if file == target and "w" in mode and "b" not in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


def no_other_orcas(command, *args, **kwargs):
    if isinstance(command, str) and command.startswith("pgrep ") and command.endswith(" -x orca"):
        command = "true"
    return _popen(command, *args, **kwargs)


builtins.open = line_buffered
subprocess.Popen = no_other_orcas
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
