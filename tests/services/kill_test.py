#!/usr/bin/env python3
"""Kills the game with SIGKILL while a round clears four rows, again and
again, and checks after each kill that the services store still opens and
that no committed award step was lost (nor counted twice), and that the
save file still reads.

    python3 tests/services/kill_test.py [BUILD_DIR] [KILLS]

KILLS defaults to 200; CI runs a shorter setting. The run's dumps show the
store's figures as the game heard them back from its store thread, that is
after the commit: the store must hold at least that much after the kill."""
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
kills = int(sys.argv[2]) if len(sys.argv) > 2 else 200
game = os.path.join(build, "vitrell-blocks")
services_tool = os.path.join(build, "tools", "vb-services-tool")
save_tool = os.path.join(build, "tools", "vb-save-tool")

FOUR_ROWS = [f"achievement_clear_4_lines_{n}_times" for n in (10, 50, 150, 400, 800, 1000)]


def round_values():
    cells = [2 if r >= 16 and c != 4 else 0 for r in range(20) for c in range(10)]
    return "\n".join([
        "languageId=0", "soundState=0", "highscore=400", "maxLinesRemoved=0", "resendScoreOnSignIn=false",
        "tutorialShown=true", "score=400", "linesRemoved=4", "levelTime=41400000", "speedLevel=0",
        "queueTetrominoData=6,1", "activeTetrominoData=5,1", "gameField=20x10:" + ",".join(map(str, cells)),
        "saveTime=0", ""])


def store_steps(data):
    out = subprocess.run([services_tool, data, "json"], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"kill test: the store does not open: {out.stderr.strip()}")
    return {name: a["steps"] for name, a in json.loads(out.stdout)["achievements"].items()}


def main():
    work = tempfile.mkdtemp(prefix="vb-kill-")
    data = os.path.join(work, "data")
    os.makedirs(data)
    values = os.path.join(work, "values.txt")
    with open(values, "w") as f:
        f.write(round_values())
    script = os.path.join(work, "script.txt")
    lines = ["at 0.5 press buttonStart", "at 4.6 key press Up", "at 4.9 key down Down", "at 7 key up Down"]
    lines += [f"at {7 + i * 0.1:.1f} dump -" for i in range(40)]
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")

    rng = random.Random(12)
    before = None
    advanced = 0
    for kill in range(kills):
        subprocess.run([save_tool, "write", values, os.path.join(data, "VitrellBlocksSave.dat")], check=True)
        if before is None and os.path.exists(os.path.join(data, "services.sqlite3")):
            before = store_steps(data)
        proc = subprocess.Popen([game, "--headless", "--seed", "3", "--data-dir", data, "--script", script],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        heard = {}

        def read():
            for line in proc.stdout:
                try:
                    dump = json.loads(line)
                except json.JSONDecodeError:
                    return  # the line the kill cut short
                store = dump["services"]["store"]
                if store:
                    heard.update({name: a["steps"] for name, a in store["achievements"].items()})

        reader = threading.Thread(target=read)
        reader.start()
        time.sleep(rng.uniform(0.2, 1.2))
        proc.send_signal(signal.SIGKILL)
        proc.wait()
        reader.join()

        after = store_steps(data)
        if before is None:
            before = {name: 0 for name in after}
        for name, steps in after.items():
            if steps < before[name] or steps < heard.get(name, 0):
                sys.exit(f"kill test: kill {kill + 1} lost steps of {name}: store {steps}, before {before[name]}, "
                         f"heard {heard.get(name)}")
            if steps > before[name] + 1:
                sys.exit(f"kill test: kill {kill + 1} counted {name} twice")
        if any(after[n] > before[n] for n in FOUR_ROWS):
            advanced += 1
        aside = [n for n in os.listdir(data) if ".unreadable-" in n]
        if aside:
            sys.exit(f"kill test: kill {kill + 1} left a store that had to be set aside: {aside}")
        if subprocess.run([save_tool, "read", os.path.join(data, "VitrellBlocksSave.dat")],
                          capture_output=True).returncode != 0:
            sys.exit(f"kill test: kill {kill + 1} left a save file that does not read")
        before = after
    print(f"kill test: {kills} kills, {advanced} of them after award steps were committed; nothing lost")
    subprocess.run(["rm", "-rf", work])


main()
