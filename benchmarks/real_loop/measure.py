#!/usr/bin/env python3
"""The real game's main loop measured on an X server, side by side with a bare SDL program that
does the least the game must do on the screen (bare_present_loop: a 640 x 480 picture converted
through a palette, uploaded and scaled twice, 60 times a second).

    xvfb-run -a -s '-screen 0 1280x1024x24' benchmarks/real_loop/measure.py build

For each situation (play on the first stage, standing and running right, play paused, the title) it runs
build/game/pipola --window --nosound for a few seconds and prints the main loop's passes a
second, the due moments the loop rested until, passes per due moment, pictures presented and
the process's processor time; then the start-up figures (peak memory, threads, time to the
title). The loop's passes come from the game's frame log (PIPOLA_FRAME_LOG): one "wait" line a
pass, one "late" line for each rest that ran until a due moment.
"""
import os
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build"
GAME = os.path.join(BUILD, "game", "pipola")
DATA = os.path.join(BUILD, "game")
BARE = os.path.join(BUILD, "benchmarks", "bare_present_loop")
SECONDS = 4.0
# A folder of this run's own for the game's home and its frame logs, so that two runs at once
# (or a run beside a game already open) never read each other's logs.
SCRATCH = tempfile.TemporaryDirectory(prefix="pipola-real-loop-")
HOME = os.path.join(SCRATCH.name, "home")


def environment(extra=None):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=HOME, XDG_CONFIG_HOME="", XDG_DATA_HOME="")
    env.pop("SDL_VIDEODRIVER", None)
    env.update(extra or {})
    return env


def cpu_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def now_us():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1e6


def loop(situation):
    log = os.path.join(SCRATCH.name, "loop.log")
    if os.path.exists(log):
        os.unlink(log)
    env = environment({"PIPOLA_FRAME_LOG": log})
    args = [GAME, "--window", "--nosound", "--data", DATA]
    if situation != "title":
        args += ["--stage", "def.dat:1"]
    game = subprocess.Popen(args, env=env, stderr=subprocess.DEVNULL)
    time.sleep(2.0)
    if situation == "paused":
        subprocess.run(["xdotool", "mousemove", "300", "300", "keydown", "a", "sleep", "0.15", "keyup", "a"], env=env)
        time.sleep(0.5)
    if situation == "running":
        # Holding right: the map scrolls, so every logic frame shows a new picture (standing
        # still, whether anything on the screen moves depends on the stage's enemies).
        subprocess.run(["xdotool", "mousemove", "300", "300", "keydown", "Right"], env=env)
        time.sleep(0.5)
    c0, t0 = cpu_seconds(game.pid), now_us()
    time.sleep(SECONDS)
    c1, t1 = cpu_seconds(game.pid), now_us()
    if situation == "running":
        subprocess.run(["xdotool", "keyup", "Right"], env=env)
    game.terminate()
    game.wait()
    counts = {"wait": 0, "late": 0, "present": 0}
    for line in open(log):
        fields = line.split()
        if len(fields) != 3:
            continue  # the last line, cut short when the game was ended while writing it
        kind, us, _ = fields
        if kind in counts and t0 <= int(us) <= t1:
            counts[kind] += 1
    seconds = (t1 - t0) / 1e6
    print("%-7s %6.0f passes/s, %6.0f due moments/s, %4.2f passes per due moment, %5.1f presents/s, cpu %5.1f %%"
          % (situation, counts["wait"] / seconds, counts["late"] / seconds, counts["wait"] / max(1, counts["late"]),
             counts["present"] / seconds, (c1 - c0) / seconds * 100))


def bare():
    if not os.path.exists(BARE):
        print("bare    (no %s)" % BARE)
        return
    for args, name in (([BARE], "bare"), ([BARE, "scaled"], "bare, scaled in the conversion")):
        program = subprocess.Popen(args, env=environment())
        time.sleep(1.5)
        c0, t0 = cpu_seconds(program.pid), now_us()
        time.sleep(SECONDS)
        c1, t1 = cpu_seconds(program.pid), now_us()
        program.terminate()
        program.wait()
        print("%-30s cpu %5.1f %%" % (name, (c1 - c0) / ((t1 - t0) / 1e6) * 100))


def start(extra):
    log = os.path.join(SCRATCH.name, "start.log")
    if os.path.exists(log):
        os.unlink(log)
    t0 = now_us()
    game = subprocess.Popen([GAME, "--window", "--nosound", "--data", DATA], env=environment(dict(extra, PIPOLA_FRAME_LOG=log)),
                            stderr=subprocess.DEVNULL)
    time.sleep(4)
    status = dict(line.split(":", 1) for line in open("/proc/%d/status" % game.pid))
    game.terminate()
    game.wait()
    pictures, title_ms = [], None
    for line in open(log):
        fields = line.split()
        if len(fields) != 3:
            continue  # a line cut short when the game was ended while writing it
        kind, us, value = fields
        if kind == "frame" and (not pictures or pictures[-1] != value):
            pictures.append(value)
            if len(pictures) == 2:
                title_ms = (int(us) - t0) / 1000
                break
    print("start %-28s peak memory %s, %s threads, title after %s ms"
          % (" ".join("%s=%s" % kv for kv in extra.items()) or "(as chosen)", status["VmHWM"].strip(),
             status["Threads"].strip(), "%.0f" % title_ms if title_ms else "?"))


os.makedirs(HOME, exist_ok=True)
for situation in ("play", "running", "paused", "title"):
    loop(situation)
bare()
for extra in ({}, {"SDL_RENDER_DRIVER": "software"}, {"SDL_RENDER_DRIVER": "opengl"}):
    start(extra)
