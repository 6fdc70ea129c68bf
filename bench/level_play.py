#!/usr/bin/env python3
"""A minute of play in the level, headless (software renderer) and in a window
under Xvfb: frame work time (median, p99), CPU use and peak memory.

    python3 bench/level_play.py [BUILD_DIR] [SECONDS]

The player is a script of key presses: it steers pieces left and right,
rotates them and drops them fast, restarts after game over, and so keeps
falls, trails, flashes, row clears and panels going. Prints figures only."""
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build"
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
binary = os.path.join(build, "vitrell-blocks")


def play_script(path):
    rng = random.Random(4)
    lines = ["at 0.5 press buttonStart", "at 1.6 key press Return"]
    t = 5.0
    while t < seconds - 1:
        for _ in range(rng.randint(0, 3)):
            lines.append(f"at {t:.2f} key press Up")
            t += 0.1
        side = rng.choice(["Left", "Right"])
        lines.append(f"at {t:.2f} key down {side}")
        t += rng.uniform(0.1, 0.5)
        lines.append(f"at {t:.2f} key up {side}")
        lines.append(f"at {t + 0.05:.2f} key down Down")
        lines.append(f"at {t + 0.8:.2f} key up Down")
        lines.append(f"at {t + 0.85:.2f} key press Return")  # restarts after game over
        t += 1.2
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def run(label, args, env=None):
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "play.txt")
        play_script(script)
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        start = time.monotonic()
        proc = subprocess.run([binary, "--seed", "4", "--data-dir", data, "--script", script, "--until", str(seconds),
                               "--frame-stats", *args], env=env, capture_output=True, text=True)
        wall = time.monotonic() - start
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    stats = [l for l in proc.stderr.splitlines() if l.startswith("frame stats")]
    print(f"{label}: {stats[-1] if stats else 'no frame stats (exit ' + str(proc.returncode) + ')'}")
    print(f"{label}: wall {wall:.1f} s, CPU {cpu:.1f} s ({100 * cpu / max(wall, 1e-9):.0f}% of one core), "
          f"peak memory {after.ru_maxrss / 1024:.0f} MiB")


run("headless", ["--headless"])
display = os.environ.get("DISPLAY")
xvfb = None
if not display:
    display = ":97"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24"], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    time.sleep(1)
try:
    run("window", [], env={**os.environ, "DISPLAY": display, "SDL_AUDIODRIVER": "dummy"})
finally:
    if xvfb:
        xvfb.terminate()
