#!/usr/bin/env python3
"""How long the real game takes to reach its title, over many starts: the spread of the start-up
time, where measure.py shows one start per renderer.

    xvfb-run -a -s '-screen 0 1280x1024x24' benchmarks/real_loop/start_times.py build \
        [--starts 50] [--wait 4] [--fresh-home] [NAME=VALUE ...]

Each start runs build/game/pipola --window --nosound for --wait seconds, as measure.py does
(SDL_AUDIODRIVER=dummy, a HOME of its own, NAME=VALUE added to the environment, for example
SDL_RENDER_DRIVER=software), and reads the game's frame log (PIPOLA_FRAME_LOG) once the game
has ended: the title is the second distinct picture the game presented (the first is the
loading notice), timed from just before the program was started. --fresh-home gives each start
an empty HOME, as on a first run. Prints each start slower than half a second, then the
median, the 90th percentile and the slowest start, in milliseconds.

Everything goes into a new temporary folder, never a fixed path: two of these (or measure.py)
running at once on one machine must not read each other's logs. The frame log is written when
the game ends, so a log read while its game still runs is empty. A slow start's log is kept and
its path printed.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

SLOW_MS = 500


def now_us():
    return time.clock_gettime(time.CLOCK_MONOTONIC) * 1e6


def title_ms(log, t0):
    """Milliseconds from t0 to the second distinct picture in the frame log, None if none."""
    pictures = []
    with open(log) as lines:
        for line in lines:
            fields = line.split()
            if len(fields) != 3 or fields[0] != "frame":
                continue
            if not pictures or pictures[-1] != fields[2]:
                pictures.append(fields[2])
                if len(pictures) == 2:
                    return (int(fields[1]) - t0) / 1000
    return None


def one_start(game, data, env, log, wait):
    if os.path.exists(log):
        os.unlink(log)
    t0 = now_us()
    program = subprocess.Popen([game, "--window", "--nosound", "--data", data], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(wait)
    program.terminate()
    program.wait()
    return title_ms(log, t0) if os.path.exists(log) else None


def percentile(sorted_values, fraction):
    return sorted_values[min(len(sorted_values) - 1, int(fraction * len(sorted_values)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--starts", type=int, default=50)
    parser.add_argument("--wait", type=float, default=4.0, help="seconds each start runs")
    parser.add_argument("--fresh-home", action="store_true")
    parser.add_argument("environment", nargs="*", metavar="NAME=VALUE")
    args = parser.parse_intermixed_args()
    game = os.path.join(args.build, "game", "pipola")
    data = os.path.join(args.build, "game")
    extra = dict(item.split("=", 1) for item in args.environment)

    folder = tempfile.mkdtemp(prefix="pipola-start-times-")
    kept = False
    times = []
    missing = 0
    for n in range(args.starts):
        home = os.path.join(folder, "home-%d" % n if args.fresh_home else "home")
        os.makedirs(home, exist_ok=True)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=home, XDG_CONFIG_HOME="", XDG_DATA_HOME="")
        env.pop("SDL_VIDEODRIVER", None)
        env.update(extra)
        log = os.path.join(folder, "frames.log")
        env["PIPOLA_FRAME_LOG"] = log
        ms = one_start(game, data, env, log, args.wait)
        if ms is None:
            missing += 1
            print("start %3d: no title within %.1f s" % (n, args.wait), flush=True)
            continue
        times.append(ms)
        if ms > SLOW_MS:
            slow_log = os.path.join(folder, "slow-%d.log" % n)
            shutil.copy(log, slow_log)
            kept = True
            print("start %3d: title after %.0f ms (log %s)" % (n, ms, slow_log), flush=True)
    if not kept:
        shutil.rmtree(folder, ignore_errors=True)
    label = " ".join(args.environment) or "(as chosen)"
    if not times:
        print("%s: no start reached the title" % label)
        return 1
    times.sort()
    print("%s: %d starts, title after median %.0f ms, 90th percentile %.0f ms, slowest %.0f ms; %d over %d ms, %d without a title"
          % (label, len(times) + missing, statistics.median(times), percentile(times, 0.9), times[-1],
             sum(1 for t in times if t > SLOW_MS), SLOW_MS, missing))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
