#!/usr/bin/env python3
"""Kills the game with SIGKILL while a signed-in round clears four rows, again
and again, and checks after each kill that the services store still opens,
that no committed award step or score was lost (nor an award step counted
twice), and that the save file still reads.

    python3 tests/services/kill_test.py [BUILD_DIR] [KILLS]

KILLS defaults to 200; CI runs a shorter setting. The game is driven through
`--script -` in lockstep, one dump at a time, so the test knows what the store
thread has committed: the dumps show the store's figures as the game heard
them back, that is after the commit. Each run restores the same round (in the
save file and in the cloud copy, which a signed-in start loads), whose first
piece clears four rows: a score and six award steps. Most kills fall right
after the first committed award or score step, while the game plays on and
writes the next saves and store steps; the rest fall at a random moment of
the landing, the row removal and the writes after it. The store must hold at
least what was heard before the kill, and one round is at most one run. At
least half of the kills must fall after a committed step."""
import json
import os
import queue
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
SHARE_AFTER_COMMIT = 0.75  # of the kills aimed right after a committed step
LAST_DUMP = 20.0  # the round starts about 4 s in; its first landing is over 3 s later


def round_values():
    cells = [2 if r >= 16 and c != 4 else 0 for r in range(20) for c in range(10)]
    return "\n".join([
        "languageId=0", "soundState=0", "highscore=400", "maxLinesRemoved=0", "resendScoreOnSignIn=false",
        "tutorialShown=true", "score=400", "linesRemoved=4", "levelTime=41400000", "speedLevel=0",
        "queueTetrominoData=6,1", "activeTetrominoData=5,1", "gameField=20x10:" + ",".join(map(str, cells)),
        "saveTime=0", ""])


def store_figures(data):
    out = subprocess.run([services_tool, data, "json"], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"kill test: the store does not open: {out.stderr.strip()}")
    store = json.loads(out.stdout)
    steps = {name: a["steps"] for name, a in store["achievements"].items()}
    return steps, store["runs"]


class Game:
    """The game in lockstep on pipes; answers are read on a thread of their own."""

    def __init__(self, data):
        self.proc = subprocess.Popen(
            [game, "--headless", "--seed", "3", "--data-dir", data, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.answers = queue.Queue()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            self.answers.put(line)
        self.answers.put(None)

    def send(self, *lines):
        try:
            self.proc.stdin.write("".join(line + "\n" for line in lines))
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass

    def dump(self, at):
        self.send(f"at {at:.1f} dump -")
        line = self.answers.get(timeout=30)
        if line is None:
            sys.exit(f"kill test: the game ended before its dump at {at:.1f}")
        return json.loads(line)

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.reader.join()


def play_and_kill(data, rng, before_steps, before_runs):
    """One run up to its kill; what the game had heard committed by then."""
    game_run = Game(data)
    aim_after_commit = rng.random() < SHARE_AFTER_COMMIT
    heard_steps, heard_runs, signed_in, committed = {}, 0, False, False
    pressed, round_start = False, None
    at = 0.5
    while at <= LAST_DUMP:
        dump = game_run.dump(at)
        signed_in = signed_in or dump["services"]["signIn"] == "ok"
        store = dump["services"]["store"]
        if store:
            heard_steps.update({name: a["steps"] for name, a in store["achievements"].items()})
            heard_runs = max(heard_runs, store["runs"])
        committed = heard_runs > before_runs or any(heard_steps.get(n, 0) > before_steps.get(n, 0) for n in FOUR_ROWS)
        if not pressed and dump["menu"]["shown"] and "buttonStart" in dump["buttons"]:
            game_run.send(f"at {at + 0.1:.1f} press buttonStart")
            pressed = True
        if round_start is None and dump["state"] == "RoundState":
            # The straight piece turns upright over the gap and drops fast.
            round_start = at
            game_run.send(f"at {at + 0.1:.1f} key press Up", f"at {at + 0.4:.1f} key down Down",
                          f"at {at + 2.5:.1f} key up Down")
        if aim_after_commit and committed:
            break
        if not aim_after_commit and round_start is not None:
            break  # the rest runs unwatched: the kill falls at a random moment of the landing and its writes
        at = round(at + 0.1, 1)
    # The game plays on unwatched (the rows clear, the next piece falls,
    # lands and is saved) and dies a moment later, in the middle of whatever
    # it writes: right after the commit heard, or anywhere in the round's
    # first landing and its writes.
    game_run.send(*[f"at {at + 0.1 * i:.1f} key press {'Left' if i % 2 else 'Up'}" for i in range(1, 40)],
                  f"at {at + 4:.1f} key down Down", f"at {at + 8:.1f} dump -")
    time.sleep(rng.uniform(0.0, 0.05) if aim_after_commit else rng.uniform(0.0, 0.3))
    game_run.kill()
    return heard_steps, heard_runs, signed_in, committed


def main():
    work = tempfile.mkdtemp(prefix="vb-kill-")
    data = os.path.join(work, "data")
    os.makedirs(data)
    values = os.path.join(work, "values.txt")
    with open(values, "w") as f:
        f.write(round_values())

    rng = random.Random(12)
    before_steps, before_runs = None, 0
    after_commit = after_award = after_score = 0
    for kill in range(kills):
        save = os.path.join(data, "VitrellBlocksSave.dat")
        subprocess.run([save_tool, "write", values, save], check=True)
        # Signed in, the game loads its record from the cloud copy: the same
        # round goes there too.
        if os.path.exists(os.path.join(data, "services.sqlite3")):
            subprocess.run([services_tool, data, "import", "VitrellBlocksSave", save], check=True)
        if before_steps is None and os.path.exists(os.path.join(data, "services.sqlite3")):
            before_steps, before_runs = store_figures(data)
        heard_steps, heard_runs, signed_in, committed = play_and_kill(data, rng, before_steps or {}, before_runs)
        if not signed_in:
            sys.exit(f"kill test: kill {kill + 1} came before the sign-in")

        after_steps, after_runs = store_figures(data)
        if before_steps is None:
            before_steps = {name: 0 for name in after_steps}
        for name, steps in after_steps.items():
            if steps < before_steps[name] or steps < heard_steps.get(name, 0):
                sys.exit(f"kill test: kill {kill + 1} lost steps of {name}: store {steps}, "
                         f"before {before_steps[name]}, heard {heard_steps.get(name)}")
            if steps > before_steps[name] + 1:
                sys.exit(f"kill test: kill {kill + 1} counted {name} twice")
        # Every level start is a round of its own: one run more at most.
        if after_runs < heard_runs or after_runs < before_runs:
            sys.exit(f"kill test: kill {kill + 1} lost a run: store {after_runs}, heard {heard_runs}, "
                     f"before {before_runs}")
        if after_runs > before_runs + 1:
            sys.exit(f"kill test: kill {kill + 1} kept one round as {after_runs - before_runs} runs")
        if committed:
            after_commit += 1
            after_award += any(heard_steps.get(n, 0) > before_steps[n] for n in FOUR_ROWS)
            after_score += heard_runs > before_runs
        aside = [n for n in os.listdir(data) if ".unreadable-" in n]
        if aside:
            sys.exit(f"kill test: kill {kill + 1} left a store that had to be set aside: {aside}")
        if subprocess.run([save_tool, "read", os.path.join(data, "VitrellBlocksSave.dat")],
                          capture_output=True).returncode != 0:
            sys.exit(f"kill test: kill {kill + 1} left a save file that does not read")
        before_steps, before_runs = after_steps, after_runs
    print(f"kill test: {kills} kills while signed in, {after_commit} of them after a committed award or score step "
          f"({after_award} after award steps, {after_score} after a score); nothing lost")
    subprocess.run(["rm", "-rf", work])
    if after_commit * 2 < kills:
        sys.exit("kill test: fewer than half of the kills fell after a committed step")


main()
