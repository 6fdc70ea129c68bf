#!/usr/bin/env python3
"""What the game costs while nobody touches it, in a window under Xvfb: the main
menu and the pause panel, with the sound on and off, and how soon the first
window is mapped.

    python3 bench/at_rest.py [BUILD_DIR] [SECONDS] [RUNS]

For each case the game runs with SDL's dummy sound driver (it keeps time like a
sound card, on a thread of its own), is left SECONDS (default 30) after it has
settled, and prints its CPU use and wakeups a second (context switches of all
its threads, from /proc/PID/task/*/status). Then the first window is timed
RUNS times (default 5) from the start of the process to the window's MapNotify,
for `--renderer auto` (a first start, then warm ones that share a data folder)
and `--renderer cpu`. Prints figures only."""
import ctypes
import ctypes.util
import os
import statistics
import subprocess
import sys
import tempfile
import time

from benchkit import cpu_seconds, display, switches, threads, window_env

build = sys.argv[1] if len(sys.argv) > 1 else "build"
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30.0
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
binary = os.path.join(build, "vitrell-blocks")
SETTLE = 8.0


def at_rest(label, script_lines, env):
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "rest.txt")
        with open(script, "w") as f:
            f.write("\n".join(script_lines) + "\n")
        proc = subprocess.Popen([binary, "--seed", "4", "--data-dir", data, "--services", "offline", "--script",
                                 script, "--until", str(SETTLE + seconds + 2)], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(SETTLE)
        cpu0, sw0, t0 = cpu_seconds(proc.pid), switches(proc.pid), time.monotonic()
        time.sleep(seconds)
        cpu1, sw1, t1 = cpu_seconds(proc.pid), switches(proc.pid), time.monotonic()
        count = threads(proc.pid)
        proc.wait()
    span = t1 - t0
    print(f"{label}: CPU {100 * (cpu1 - cpu0) / span:.2f}% of one core, {(sw1 - sw0) / span:.1f} wakeups/s, "
          f"{count} threads")


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def first_window(display_name, args, data, env):
    """Seconds from the process's start to its first top-level window being mapped."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display_name.encode())
    x11.XSelectInput(dpy, x11.XDefaultRootWindow(dpy), 1 << 19)  # SubstructureNotifyMask
    x11.XSync(dpy, 0)
    start = time.monotonic()
    proc = subprocess.Popen([binary, "--data-dir", data, "--services", "offline", *args], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    event = XEvent()
    while mapped is None and time.monotonic() - start < 10:
        if not x11.XPending(dpy):
            time.sleep(0.0005)
            continue
        x11.XNextEvent(dpy, ctypes.byref(event))
        if event.type == 19 and not event.xmap.override_redirect:  # MapNotify
            mapped = time.monotonic() - start
    proc.terminate()
    proc.wait()
    x11.XCloseDisplay(dpy)
    return mapped


with display() as display_name:
    env = window_env(display_name)
    level = ["at 0.5 press buttonStart", "at 1.6 key press Return", "at 3.0 key press Escape"]
    sound_off = ["at 4.0 key press M", "at 4.3 key press M"]  # on the pause panel: on -> music off -> all off
    at_rest("main menu, sound on", ["at 0.1 wait 0"], env)
    at_rest("main menu, sound off", level + sound_off + ["at 5.0 press buttonHome"], env)
    at_rest("pause panel, sound on", level, env)
    at_rest("pause panel, sound off", level + sound_off, env)
    for renderer in ("auto", "cpu"):
        with tempfile.TemporaryDirectory() as data:
            times = [first_window(display_name, ["--renderer", renderer], data, env) for _ in range(runs + 1)]
        warm = [t for t in times[1:] if t is not None]
        first = f"{times[0]:.3f}" if times[0] is not None else "never"
        if warm:
            print(f"first window mapped (--renderer {renderer}): first start {first} s, warm median "
                  f"{statistics.median(warm):.3f} s (min {min(warm):.3f}, max {max(warm):.3f}, {len(warm)} runs)")
        else:
            print(f"first window mapped (--renderer {renderer}): never")
