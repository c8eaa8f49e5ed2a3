# Starts Orca with its debug log written line by line, so that the log can be read while Orca runs.
# SPDX-License-Identifier: GPL-3.0-or-later
import builtins
import runpy
import sys

target = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open


def line_buffered(file, mode="r", *args, **kwargs):
    if file == target and "w" in mode and "b" not in mode:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = line_buffered
sys.argv[0] = "/usr/bin/orca"
runpy.run_path("/usr/bin/orca", run_name="__main__")
