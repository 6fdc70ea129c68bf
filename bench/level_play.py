#!/usr/bin/env python3
"""A minute of play in the level, headless (software renderer) and in a window
under Xvfb: frame work time (median, p99), CPU use, peak memory and the peak of
the process's own heap and anonymous memory (from /proc/PID/smaps_rollup).

    python3 bench/level_play.py [BUILD_DIR] [SECONDS] [RENDERERS]

RENDERERS is a comma-separated list of the window's renderers to run
(auto, gpu, cpu, or default: no --renderer option; default auto).

The player is a script of key presses: it steers pieces left and right,
rotates them and drops them fast, restarts after game over, and so keeps
falls, trails, flashes, row clears and panels going. Then, for each window
run, the pause panel is shown for 20 s and the CPU it costs at rest is
printed. Prints figures only."""
import os
import random
import subprocess
import sys
import tempfile
import time

from benchkit import anonymous_kib, cpu_seconds, display, window_env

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
        start = time.monotonic()
        # This child's own usage: the peak memory of all children would mix the runs.
        with open(os.path.join(data, "out.txt"), "w+") as out, open(os.path.join(data, "err.txt"), "w+") as err:
            proc = subprocess.Popen([binary, "--seed", "4", "--data-dir", data, "--script", script, "--until",
                                     str(seconds), "--frame-stats", *args], env=env, stdout=out, stderr=err)
            anonymous = 0
            while True:
                pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
                if pid:
                    break
                anonymous = max(anonymous, anonymous_kib(proc.pid))
                time.sleep(0.25)
            proc.returncode = os.waitstatus_to_exitcode(status)
            wall = time.monotonic() - start
            err.seek(0)
            stderr = err.read()
    cpu = usage.ru_utime + usage.ru_stime
    stats = [l for l in stderr.splitlines() if l.startswith("frame stats")]
    renderer = [l for l in stderr.splitlines() if "Renderer:" in l]
    print(f"{label}: {stats[-1] if stats else 'no frame stats (exit ' + str(proc.returncode) + ')'}")
    if renderer:
        print(f"{label}: {renderer[-1].strip()}")
    print(f"{label}: wall {wall:.1f} s, CPU {cpu:.1f} s ({100 * cpu / max(wall, 1e-9):.0f}% of one core), "
          f"peak memory {usage.ru_maxrss / 1024:.0f} MiB, peak heap and anonymous memory {anonymous / 1024:.1f} MiB")


def run_popup(label, args, env):
    """The pause panel at rest for 20 s: CPU use while it shows, after its tweens settled."""
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "pause.txt")
        with open(script, "w") as f:
            f.write("at 0.5 press buttonStart\nat 1.6 key press Return\nat 5.0 key press Escape\n")
        proc = subprocess.Popen([binary, "--seed", "4", "--data-dir", data, "--script", script, "--until", "28",
                                 *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(7.0)
        before = cpu_seconds(proc.pid)
        time.sleep(20.0)
        used = cpu_seconds(proc.pid) - before
        proc.wait()
    print(f"{label}: pause panel at rest for 20 s: CPU {used:.2f} s ({100 * used / 20:.1f}% of one core)")


run("headless", ["--headless"])
with display() as display_name:
    for renderer in (sys.argv[3].split(",") if len(sys.argv) > 3 else ["auto"]):
        flags = ["--renderer", renderer] if renderer != "default" else []
        run(f"window ({renderer})", flags, env=window_env(display_name))
        run_popup(f"window ({renderer})", flags, window_env(display_name))
