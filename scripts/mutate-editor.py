#!/usr/bin/env python3
"""Inject small faults into the editor's sources, one at a time, and see which its tests catch.

Each mutant changes one place of one source file (a comparison, an equality, a logical operator,
an off-by-one, a constant, a boolean, or a dropped statement), rebuilds the editor's programs
with ninja, runs the editor's ctest programs and always restores the file with git afterwards.
A mutant that does not build is not counted and the next site is drawn in its place. The sample
depends only on the seed and the sources, so a run can be repeated after tests are added:

    scripts/mutate-editor.py --area model --count 25 --seed 1
    scripts/mutate-editor.py --area ui --count 25 --seed 1 --list   # the sites only, no builds
"""

import argparse
import json
import pathlib
import random
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

AREAS = {
    "model": ["src/editor/model/*.cpp", "src/editor/model/commands/*.cpp"],
    # The window's newest parts: the tools, the actions, the work keeper and the comforts.
    "ui": ["src/editor/ui/tools/*.cpp", "src/editor/ui/*_actions.cpp", "src/editor/ui/canvas_interaction.cpp",
           "src/editor/ui/work_keeper.cpp", "src/editor/ui/recent_files_menu.cpp",
           "src/editor/ui/editor_settings.cpp", "src/editor/ui/window_place.cpp",
           "src/editor/ui/stage_overview.cpp", "src/editor/ui/tool_bar.cpp", "src/editor/ui/palette.cpp",
           "src/editor/ui/editor_session.cpp", "src/editor/ui/frm_check_all.cpp",
           "src/editor/ui/scratch_stage.cpp", "src/editor/ui/test_play.cpp",
           "src/editor/ui/stage_list_box.cpp", "src/editor/ui/stage_check.cpp"],
}
# Other work changes these; faults there are somebody else's to look for.
LEFT_ALONE = {"solver_report.cpp", "stage_check.cpp"}

# (pattern, replacement) on the code of one line; strings and comments are masked out first.
SWAPS = [
    (r" <= ", " < "),
    (r" < ", " <= "),
    (r" >= ", " > "),
    (r" > ", " >= "),
    (r" == ", " != "),
    (r" != ", " == "),
    (r" && ", " || "),
    (r" \|\| ", " && "),
    (r" \+ 1\b", " - 1"),
    (r" - 1\b", " + 1"),
    (r"\btrue\b", "false"),
    (r"\bfalse\b", "true"),
    (r"(?<![\w.])!(?!=)", ""),
]
CONSTANT = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
STATEMENT = re.compile(r"^\s*[\w:>.\-\[\]()]+.*;\s*$")


def code_mask(line):
    """The line with string and character literals and a trailing // comment blanked."""
    out, quote, i = [], None, 0
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                out.append("  ")
                i += 2
                continue
            out.append(" " if c != quote else c)
            if c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            out.append(c)
        elif line.startswith("//", i):
            out.append(" " * (len(line) - i))
            break
        else:
            out.append(c)
        i += 1
    return "".join(out)[: len(line)]


def sites_of(path):
    rel = str(path.relative_to(ROOT))
    lines = path.read_text(encoding="utf-8").split("\n")
    sites, in_block = [], False
    for n, line in enumerate(lines):
        stripped = line.strip()
        if in_block:
            in_block = "*/" not in stripped
            continue
        if stripped.startswith("/*"):
            in_block = "*/" not in stripped
            continue
        if not stripped or stripped.startswith(("#", "//", "static_assert")):
            continue
        code = code_mask(line)
        for pattern, replacement in SWAPS:
            for m in re.finditer(pattern, code):
                sites.append((rel, n, m.start(), m.end(), replacement, f"{m.group(0).strip()} -> {replacement.strip() or '(none)'}"))
        for m in CONSTANT.finditer(code):
            value = int(m.group(1))
            for delta in (1, -1):
                if value + delta >= 0:
                    sites.append((rel, n, m.start(), m.end(), str(value + delta), f"{value} -> {value + delta}"))
        if STATEMENT.match(code) and not stripped.startswith(("return", "case", "default", "using", "}")) \
                and not re.match(r"^(const |auto |static |[\w:<>]+ [\w]+ ?[=({;])", stripped):
            sites.append((rel, n, 0, len(line), "", "drop statement"))
    return sites


def all_sites(area, only=None):
    files = []
    for pattern in AREAS[area]:
        # A file named in --files is taken even when it is left alone by default.
        files += [p for p in sorted(ROOT.glob(pattern))
                  if p.name not in LEFT_ALONE or (only and any(p.relative_to(ROOT).match(g) for g in only))]
    if only:
        files = [p for p in files if any(p.relative_to(ROOT).match(g) for g in only)]
    sites = []
    for f in files:
        sites += sites_of(f)
    return sites


def apply(site):
    rel, n, start, end, replacement, _ = site
    path = ROOT / rel
    lines = path.read_text(encoding="utf-8").split("\n")
    line = lines[n]
    lines[n] = line[:start] + replacement + line[end:]
    path.write_text("\n".join(lines), encoding="utf-8")
    return line.strip(), lines[n].strip()


def editor_tests():
    text = (ROOT / "tests/editor/CMakeLists.txt").read_text(encoding="utf-8")
    return re.findall(r"^pipoedit_test\((\w+)", text, re.M)


def run(cmd, timeout):
    try:
        return subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--area", choices=sorted(AREAS), required=True)
    parser.add_argument("--count", type=int, default=25)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--build", default="build")
    parser.add_argument("--timeout", type=int, default=240, help="seconds for the tests of one mutant")
    parser.add_argument("--files", metavar="GLOB", action="append",
                        help="only the area's sources matching this (src/editor/ui/tools/*.cpp); "
                             "may be given more than once")
    parser.add_argument("--list", action="store_true", help="print the sampled sites, build nothing")
    parser.add_argument("--out", help="write the results as JSON lines here")
    parser.add_argument("--again", help="a results file of an earlier run: try only the mutants it lists as missed "
                        "(the sources unchanged, a caught one stays caught)")
    args = parser.parse_args()

    sites = all_sites(args.area, args.files)
    random.Random(args.seed).shuffle(sites)
    if args.list:
        for s in sites[: args.count]:
            print(f"{s[0]}:{s[1] + 1}: {s[5]}")
        return 0

    if args.again:
        with open(args.again, encoding="utf-8") as f:
            earlier = [json.loads(line) for line in f]
        missed = {(r["file"], r["line"], r["fault"], r["before"]) for r in earlier if r["outcome"] == "missed"}
        again = []
        for s in sites[: len(earlier) + 50]:
            key = (s[0], s[1] + 1, s[5], (ROOT / s[0]).read_text(encoding="utf-8").split("\n")[s[1]].strip())
            if key in missed:
                missed.discard(key)  # the same change twice on one line is one mutant
                again.append(s)
        sites = again
        args.count = len(sites)
    tests = editor_tests()
    targets = tests + ["pipoedit"]
    results, out = [], open(args.out, "w", encoding="utf-8") if args.out else None
    for site in sites:
        if len(results) >= args.count:
            break
        rel = site[0]
        try:
            before, after = apply(site)
            built = run(["ninja", "-C", args.build, "-j4"] + targets, 600)
            if built != 0:
                outcome = "stillborn"
            else:
                rc = run(["ctest", "--test-dir", args.build, "-j4", "--timeout", "60",
                          "-R", "^(" + "|".join(tests) + ")$"], args.timeout)
                outcome = "missed" if rc == 0 else "caught"
        finally:
            subprocess.run(["git", "checkout", "--", rel], cwd=ROOT, check=True)
        record = {"file": rel, "line": site[1] + 1, "fault": site[5], "before": before,
                  "after": after, "outcome": outcome}
        print(f"{outcome:9} {rel}:{site[1] + 1}: {site[5]}   | {before}", flush=True)
        if out:
            out.write(json.dumps(record, ensure_ascii=False) + "\n")
            out.flush()
        if outcome != "stillborn":
            results.append(record)
    # Leave the build as the sources are.
    run(["ninja", "-C", args.build, "-j4"] + targets, 600)
    caught = sum(r["outcome"] == "caught" for r in results)
    print(f"{args.area}: {caught}/{len(results)} caught (seed {args.seed})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
