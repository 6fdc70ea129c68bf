"""What the window benchmarks share: a display to open the game's window on
(the session's own, or a virtual X server of the benchmark's) and what they
read of a running game in /proc: CPU time, wakeups, the memory it owns."""
import contextlib
import glob
import os
import subprocess


@contextlib.contextmanager
def display():
    """The DISPLAY to use: $DISPLAY when set, else an Xvfb started for the
    benchmark on a display number it finds free (two benchmarks at once
    never share one, nor stop each other's), stopped after it."""
    if os.environ.get("DISPLAY"):
        yield os.environ["DISPLAY"]
        return
    # Xvfb writes the number it took once it accepts clients.
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as announced:
            number = announced.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        yield f":{number}"
    finally:
        xvfb.terminate()
        xvfb.wait()


def window_env(display_name):
    """The environment of a game in a window there, with SDL's dummy sound
    driver (it keeps time like a sound card, on a thread of its own)."""
    return {**os.environ, "DISPLAY": display_name, "SDL_AUDIODRIVER": "dummy"}


def cpu_seconds(pid):
    """User and system time of the process so far, all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def switches(pid):
    """Context switches of all the process's threads so far: its wakeups."""
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def threads(pid):
    return len(glob.glob(f"/proc/{pid}/task/*"))


def anonymous_kib(pid):
    """The process's own memory (heap and anonymous mappings), from
    /proc/PID/smaps_rollup; 0 once it is gone."""
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Anonymous:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0
