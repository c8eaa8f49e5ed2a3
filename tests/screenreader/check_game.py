# Plays "Волк, коза, капуста" to its end and "Купцы и разбойники" for a few steps, by Tab and Space
# and by the window's Alt keys, closed and opened again, under a real Orca
# with Russian speech, by keys alone, and checks what Orca spoke after each key.
# Usage: check_game.py PROGRAM [TRANSCRIPT_FILE]; exits 0 when everything expected was heard.
# SPDX-License-Identifier: GPL-3.0-or-later
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TRIES = 2  # the whole run once more when Orca or the program did not come up
ATTEMPT_SECONDS = 400

# Each key with what Orca must say after it (a piece of one utterance), or None. A text may also come
# with the next key, as speech after a slow step can be logged a moment later.
OPEN = "Return@5"
GO = "ctrl+Return@2"
GAME = [
    # The task menu: from "Туристы" to "Волк, коза, капуста", which opens on the protocol.
    ("Tab", "Волк, коза, капуста"),
    (OPEN, "Старинная задача."),
    # "Перевезти" with nothing chosen.
    ("Tab", "Перевезти"),
    ("space", "Выберите направление."),
    # The wolf to the left while the boat is on the left: refused.
    ("Tab", None), ("Tab", "волк"), ("space", None),
    ("Tab", None), ("Tab", None), ("Tab", None), ("Tab", "Лодка с человеком у левого берега"),
    ("Down", "Налево"),
    (GO, "Нельзя выполнить команду: лодка с человеком у левого берега."),
    # The wolf to the right: the goat eats the cabbage.
    ("Up", "Направо"),
    ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", "на левом берегу"),
    ("space", None),
    (GO, "Волк переправился на правый берег. На левом берегу: капуста, коза. На правом берегу: волк. "
         "Коза съела капусту! Начните заново."),
    ("F2", "На левом берегу: капуста, коза. На правом берегу: волк. Лодка с человеком у правого берега."),
    # The disabled groups keep the focus; "Заново" is the control before them that can take it.
    ("shift+Tab", "Заново"),
    ("space", "Задача начата заново. На левом берегу: волк, капуста, коза. На правом берегу: никого."),
    # The solution: коза ->; пусто <-; волк ->; коза <-; капуста ->; пусто <-; коза ->.
    ("Tab", None), ("Tab", "коза"), ("space", None), ("Tab", None), ("Tab", None), ("Tab", None),
    ("space", None),
    (GO, "Коза переправилась на правый берег. На левом берегу: волк, капуста. На правом берегу: коза."),
    ("shift+Tab", "пусто"), ("space", None), ("Tab", None), ("Down", None),
    (GO, "Лодка с человеком переправилась на левый берег без пассажиров."),
    ("Up", None), ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", "волк"),
    ("space", None),
    (GO, "Волк переправился на правый берег. На левом берегу: капуста. На правом берегу: волк, коза."),
    ("Tab", "коза"), ("space", None), ("Tab", None), ("Tab", None), ("Tab", None), ("Down", None),
    (GO, "Коза переправилась на левый берег."),
    ("Up", None), ("shift+Tab", None), ("shift+Tab", "капуста"), ("space", None),
    (GO, "Капуста переправилась на правый берег. На левом берегу: коза. На правом берегу: волк, капуста."),
    ("Tab", None), ("space", None), ("Tab", None), ("Down", None),
    (GO, "Лодка с человеком переправилась на левый берег без пассажиров."),
    ("Up", None), ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", "коза"), ("space", None),
    (GO, "Коза переправилась на правый берег. На левом берегу: никого. На правом берегу: волк, капуста, "
         "коза. Молодец! Ты выполнил задание!"),
    # The protocol by ear: the disabled groups keep the focus, the statement and the protocol come
    # next. Down reads step row 1, the header row being no step; Right reads cell by cell.
    ("Tab", None), ("Tab", "таблица с 24 строками"),
    ("Down", "направо"), ("Right", "Левый берег заголовок столбца волк, капуста"), ("Right", "коза"),
    ("Right", "направо"),
    # Back to the task menu and into "Купцы и разбойники".
    ("Escape@3", "Волк, коза, капуста"),
    ("Tab", "Купцы и разбойники"),
    (OPEN, "Три купца и три разбойника"),
    ("Tab", None), ("Tab", None), ("Tab", "купец 1"), ("space", None),
    ("Tab", None), ("Tab", None), ("Tab", "разбойник 1"), ("space", None),
    ("Tab", None), ("Tab", None), ("Tab", "Лодка у левого берега"), ("space", None),
    (GO, "Купец 1 и разбойник 1 переправились на правый берег. На левом берегу: купец 2, купец 3, "
         "разбойник 2, разбойник 3. На правом берегу: купец 1, разбойник 1."),
    ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", None), ("shift+Tab", None),
    ("shift+Tab", "купец 1"), ("space", None),
    ("Tab", None), ("Tab", None), ("Tab", None), ("Tab", None), ("Tab", None), ("Tab", None), ("Down", None),
    (GO, "Купец 1 переправился на левый берег."),
    ("F2", "Лодка у левого берега."),
    # A crossing by the window's own keys from wherever the focus is; the selection rule's untick is
    # heard with the box that caused it.
    ("alt+1", "Купец 1 в лодке."), ("alt+5", "Разбойник 2 в лодке. Купец 1 больше не в лодке."),
    ("alt+1", "Купец 1 в лодке."),
    ("alt+Right", "Купец 1 и разбойник 2 переправились на правый берег."),
    # Opened again, the window says where the game stands and how the protocol goes on.
    ("Escape@3", "Купцы и разбойники"),
    (OPEN, "Игра продолжается с того места, где её оставили."),
]


def play(program, keys):
    """Runs orca-run.sh once; a run that overstays is stopped with SIGTERM, so that it cleans up."""
    player = subprocess.Popen(["bash", os.path.join(HERE, "orca-run.sh"), program] + keys,
                              stdout=subprocess.PIPE, text=True)
    try:
        out, _ = player.communicate(timeout=ATTEMPT_SECONDS)
    except subprocess.TimeoutExpired:
        player.terminate()
        out, _ = player.communicate(timeout=30)
        print("orca-run.sh took too long and was stopped", file=sys.stderr)
        return 1, out
    return player.returncode, out


def run(program):
    """The transcript as a list of (key, [utterances]), the opening first with key None."""
    keys = [key for key, _ in GAME]
    for attempt in range(1, TRIES + 1):
        code, out = play(program, keys)
        if code != 4:
            break
        print(f"attempt {attempt}: Orca or the program did not come up", file=sys.stderr)
    steps, current = [], None
    for line in out.splitlines():
        if line == "START":
            current = (None, [])
            steps.append(current)
        elif line.startswith("KEY "):
            current = (line[4:], [])
            steps.append(current)
        elif line.startswith("  SAID ") and current is not None:
            current[1].append(eval(line[7:]))  # a Python string literal written by orca_said.py
    return code, out, steps


def main():
    program = sys.argv[1]
    code, transcript, steps = run(program)
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w", encoding="utf-8") as out:
            out.write(transcript)
    print(transcript)
    if code != 0:
        print(f"orca-run.sh ended with {code}", file=sys.stderr)
        return 1
    heard = steps[1:]
    failures = []
    for index, (key, expected) in enumerate(GAME):
        if expected is None:
            continue
        window = heard[index:index + 2]
        if not any(expected in said for _, utterances in window for said in utterances):
            failures.append(f"key {index + 1} ({key}): expected {expected!r}, heard "
                            f"{[u for _, us in window for u in us]!r}")
    for failure in failures:
        print("MISSING " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
