#!/usr/bin/env python3
"""Inject one small fault at a time into a layer's sources and see whether the tests notice.

    scripts/mutate.py --layer play --count 20 --seed 1 [--build build] [--out results.jsonl]
    scripts/mutate.py --layer play --list            # every candidate fault of the layer

Each fault changes one place of one line: a comparison's strictness (< <=, > >=), == and !=,
&& and ||, + 1 and - 1, a whole-number constant by one, return 0/1 or true/false swapped, or
one plain statement dropped. The sample is drawn from the sorted list of candidates with the
given seed, so the same seed names the same faults as long as the sources are the same.

For each fault the script writes the changed line, rebuilds the layer's test programs with
ninja, runs them (side by side, each under a time limit) and records "caught" (a test failed
or timed out), "missed" (all passed) or "no-build" (the fault does not compile, not counted).
The source file is put back with `git checkout` after every fault, also when the script is
interrupted. Run it in a clean worktree: it refuses a file with uncommitted changes.
"""

import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

PLATFORM_FILES = ["file_write", "file_read", "paths", "text_encoding", "bmp", "mixer",
                  "soft_limiter", "key_bindings", "midi_file", "content_hash", "data_files_read"]

# layer: (source files, test programs run for it, other targets the programs use)
LAYERS = {
    # The content hashes, the data file log and the small-file reader are tested with the
    # recordings' state checks (test_app) and through the harness.
    "platform": ([f"src/platform/{n}.cpp" for n in PLATFORM_FILES],
                 ["test_platform", "test_audio", "test_input", "test_graphics", "test_app", "test_headless"],
                 ["pipola", "pipola-headless"]),
    "core": (["src/core/*.cpp"], ["test_graphics", "test_input", "test_play", "test_shell"], []),
    "graphics": (["src/graphics/*.cpp"], ["test_graphics", "test_play", "test_shell"], []),
    "input": (["src/input/*.cpp"], ["test_input", "test_play", "test_shell"], []),
    "audio": (["src/audio/*.cpp"], ["test_audio", "test_play", "test_shell"], []),
    "stage": (["src/stage/*.cpp"], ["test_stage", "test_play", "test_shell", "test_assets"], []),
    "play": (["src/play/*.cpp"], ["test_play", "test_stage", "test_shell"], []),
    # The options screen and the harness's start-up are tested through pipola-headless.
    "shell": (["src/shell/*.cpp"], ["test_shell", "test_e2e", "test_headless"], ["pipola-headless"]),
    # The state checks of recordings are tested in the desktop program's tests too.
    "dump": (["src/dump/*.cpp"], ["test_headless", "test_app"], ["pipola-headless", "pipola"]),
    "headless": (["src/headless/*.cpp"], ["test_headless"], ["pipola-headless"]),
    # The SDL backend's pure decisions (which renderer, which driver), tested without a screen.
    "platform-sdl": (["src/platform/sdl/graphics_devices.cpp"], ["test_platform_sdl"], []),
    "options": (["src/options/*.cpp"], ["test_app", "test_solve"],
                ["pipola", "pipola-headless", "pipola-solve", "pipola_man_pages"]),
    "app": (["src/app/*.cpp"], ["test_app"], ["pipola", "pipola-headless", "pipola_man_pages"]),
    "solve": (["src/solve/*.cpp"], ["test_solve"], ["pipola-solve", "pipola-headless"]),
}

# (kind, pattern, replacement); patterns need the spaces clang-format puts around binary
# operators, which keeps them off templates, includes, shifts and arrows.
SWAPS = [
    ("cmp", " < ", " <= "), ("cmp", " <= ", " < "),
    ("cmp", " > ", " >= "), ("cmp", " >= ", " > "),
    ("eq", " == ", " != "), ("eq", " != ", " == "),
    ("logic", " && ", " || "), ("logic", " || ", " && "),
    ("plusminus", " + 1", " - 1"), ("plusminus", " - 1", " + 1"),
    ("return", "return 0;", "return 1;"), ("return", "return 1;", "return 0;"),
    ("return", "return true;", "return false;"), ("return", "return false;", "return true;"),
]
NUMBER = re.compile(r"(?<![\w.])(\d+)(?![\w.'])")
STATEMENT = re.compile(r"^\s*[A-Za-z_][\w.:\[\]>-]*\s*(=|\+=|-=|\|=|&=|\+\+|--|\()[^{}]*;\s*$")
STRING = re.compile(r'"(?:[^"\\]|\\.)*"|\'(?:[^\'\\]|\\.)\'')


def code_part(line):
    """The line with string and character literals blanked and any // comment cut off."""
    blanked = STRING.sub(lambda m: "\0" * len(m.group(0)), line)
    cut = blanked.find("//")
    return blanked if cut < 0 else blanked[:cut]


def candidates(files):
    out = []
    for path in files:
        in_block_comment = False
        for number, line in enumerate((ROOT / path).read_text().splitlines(), 1):
            stripped = line.strip()
            if in_block_comment:
                in_block_comment = "*/" not in stripped
                continue
            if stripped.startswith("/*"):
                in_block_comment = "*/" not in stripped
                continue
            if (not stripped or stripped.startswith(("#", "//")) or "static_assert" in line
                    or stripped.startswith("template")):
                continue
            code = code_part(line)
            for kind, old, new in SWAPS:
                start = code.find(old)
                while start >= 0:
                    out.append((path, number, start, old, new, kind))
                    start = code.find(old, start + 1)
            for match in NUMBER.finditer(code):
                value = int(match.group(1))
                for changed in ([value + 1] if value == 0 else [value + 1, value - 1]):
                    out.append((path, number, match.start(), match.group(1), str(changed),
                                "constant"))
            if STATEMENT.match(code) and not stripped.startswith(("return", "else")):
                out.append((path, number, 0, line, "", "drop"))
    return sorted(set(out))


def apply(mutant):
    path, number, start, old, new, kind = mutant
    file = ROOT / path
    lines = file.read_text().split("\n")
    line = lines[number - 1]
    if kind == "drop":
        lines[number - 1] = (line[: len(line) - len(line.lstrip())] + ";  // dropped")
    else:
        assert line[start:start + len(old)] == old, (mutant, line)
        lines[number - 1] = line[:start] + new + line[start + len(old):]
    file.write_text("\n".join(lines))
    return lines[number - 1]


def restore(path):
    # A git command running beside this one may hold the index for a moment: try again.
    for attempt in range(20):
        if subprocess.run(["git", "checkout", "--", path], cwd=ROOT).returncode == 0:
            return
        time.sleep(0.5)
    sys.exit(f"could not put {path} back: run git checkout -- {path}")


def run_tests(build, programs, timeout, gtest_filter=None):
    """'caught' when any program fails or runs over its time limit, else 'missed'."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy",
               QT_QPA_PLATFORM="offscreen")
    flags = ["--gtest_brief=1"] + ([f"--gtest_filter={gtest_filter}"] if gtest_filter else [])
    running = [(p, subprocess.Popen([str(build / "tests" / p)] + flags,
                                    cwd=build / "tests", env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, start_new_session=True))
               for p in programs]
    deadline = time.monotonic() + timeout
    verdict, by = "missed", None
    try:
        while running and verdict == "missed":
            for item in list(running):
                program, process = item
                code = process.poll()
                if code is None:
                    continue
                running.remove(item)
                if code != 0:
                    output = process.stdout.read().decode(errors="replace")
                    failed = re.findall(r"\[  FAILED  \] (\S+)", output)
                    verdict, by = "caught", f"{program}: {failed[0] if failed else code}"
            if time.monotonic() > deadline:
                verdict, by = "caught", f"timeout {running[0][0]}"
            time.sleep(0.05)
    finally:
        for _, process in running:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
    return verdict, by


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--layer", required=True, choices=sorted(LAYERS))
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--build", default="build")
    parser.add_argument("--out", help="append one JSON line per fault to this file")
    parser.add_argument("--timeout", type=float, default=90.0)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--files", metavar="GLOB", action="append",
                        help="only the layer's sources matching this (src/app/user_files.cpp, "
                             "src/shell/option*.cpp); may be given more than once")
    parser.add_argument("--filter", metavar="GTEST_FILTER",
                        help="run only these tests of the layer's programs (--gtest_filter), "
                             "to keep each fault's run short")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--again", metavar="RESULTS",
                        help="a run's results file: take over its caught and no-build verdicts "
                             "for the same faults and try only the ones it missed (added tests "
                             "cannot lose a catch)")
    args = parser.parse_args()

    patterns, programs, extra = LAYERS[args.layer]
    files = sorted({str(p.relative_to(ROOT)) for pat in patterns for p in ROOT.glob(pat)})
    if args.files:
        files = [f for f in files if any(Path(f).match(g) for g in args.files)]
    pool = candidates(files)
    if args.list:
        for m in pool:
            print(f"{m[0]}:{m[1]} {m[5]} {m[3]!r} -> {m[4]!r}")
        return 0
    sample = random.Random(args.seed).sample(pool, min(args.count, len(pool)))
    dirty = subprocess.run(["git", "status", "--porcelain", "--"] + files, cwd=ROOT,
                           capture_output=True, text=True).stdout
    if dirty:
        sys.exit(f"uncommitted changes in the layer's sources:\n{dirty}")

    build = (ROOT / args.build).resolve()
    targets = programs + extra
    out = open(args.out, "a") if args.out else None
    tally = {"caught": 0, "missed": 0, "no-build": 0}
    current = None

    def put_back(*_):
        if current:
            restore(current)
        sys.exit("interrupted; source put back")

    signal.signal(signal.SIGTERM, put_back)
    signal.signal(signal.SIGINT, put_back)
    earlier = {}
    if args.again:
        for line in open(args.again):
            r = json.loads(line)
            if r["layer"] == args.layer and r["seed"] == args.seed:
                earlier[(r["file"], r["line"], r["kind"], r["from"], r["to"], r["mutated"])] = r
    try:
        for index, mutant in enumerate(sample, 1):
            path, number, _, old, new, kind = mutant
            record = None
            if earlier:
                line = (ROOT / path).read_text().split("\n")[number - 1]
                start = mutant[2]
                changed = (line[: len(line) - len(line.lstrip())] + ";  // dropped" if kind == "drop"
                           else line[:start] + new + line[start + len(old):])
                r = earlier.get((path, number, kind, old.strip(), new.strip(), changed.strip()))
                if r and r["verdict"] != "missed":
                    record = r
            if record:
                tally[record["verdict"]] += 1
                print(f"[{index}/{len(sample)}] {record['verdict']:8} {path}:{number} {kind} "
                      f"{old.strip()!r} -> {new.strip()!r}  (as before)", flush=True)
                if out:
                    out.write(json.dumps(record) + "\n")
                    out.flush()
                continue
            current = path
            changed = apply(mutant)
            try:
                result = subprocess.run(["ninja", "-C", str(build), f"-j{args.jobs}"] + targets,
                                        capture_output=True, text=True)
                if result.returncode == 0:
                    verdict, by = run_tests(build, programs, args.timeout, args.filter)
                else:
                    errors = [l for l in result.stdout.splitlines() if "error" in l]
                    verdict, by = "no-build", (errors[0][:160] if errors else None)
            finally:
                restore(path)
                current = None
            tally[verdict] += 1
            record = {"layer": args.layer, "seed": args.seed, "file": path, "line": number,
                      "kind": kind, "from": old.strip(), "to": new.strip(),
                      "mutated": changed.strip(), "verdict": verdict, "by": by}
            print(f"[{index}/{len(sample)}] {verdict:8} {path}:{number} {kind} "
                  f"{old.strip()!r} -> {new.strip()!r}" + (f"  ({by})" if by else ""),
                  flush=True)
            if out:
                out.write(json.dumps(record) + "\n")
                out.flush()
    finally:
        # Leave the build matching the sources again.
        subprocess.run(["ninja", "-C", str(build), f"-j{args.jobs}"] + targets,
                       capture_output=True)
    counted = tally["caught"] + tally["missed"]
    print(f"{args.layer}: caught {tally['caught']}/{counted}"
          f" (no-build {tally['no-build']})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
