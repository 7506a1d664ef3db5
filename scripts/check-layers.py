#!/usr/bin/env python3
"""Checks every #include in src/ against the layer rule that HACKING.md writes down.

    scripts/check-layers.py [SOURCE_ROOT]

Rejected, each with the file, the line and the rule it breaks:
  - a path with ".." in it (it would reach another layer's folder past the include roots);
  - a header of a higher layer, or of a layer beside it (graphics from audio), in the order of
    HACKING.md's layer line;
  - the backends' own headers (platform/sdl/, platform/headless/) outside platform/ and the
    programs that pick that backend;
  - the system libraries' headers (SDL, FreeType, fontconfig, FluidSynth, libpng) outside
    platform/;
  - in the editor: a header of any folder in the layer line (options/ too: the editor has its
    own option table), and in its model a widget header (ui/); in the game, an editor header.
Ends with status 1 and one line per include when any is found, 0 otherwise.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')

# Who may include a backend's own headers: the folder or file of the program that picks it.
BACKEND_USERS = {
    "platform/sdl/": ("platform/", "app/pipola_main.cpp"),
    "platform/headless/": ("platform/", "headless/", "solve/"),
}

# The system libraries only the platform layer sees.
SYSTEM_HEADERS = re.compile(r"^(SDL2?/|SDL[_.]|ft2build\.h|freetype/|fontconfig/|fluidsynth|png\.h)")

EDITOR_FOLDERS = ("model", "ui", "command_line")


def read_layers(hacking):
    """The layer line ("a <- b, c <- d + e"): a folder -> (level, the folders it shares a level
    and a library with)."""
    for line in hacking.read_text(encoding="utf-8").splitlines():
        if line.startswith("    ") and "<-" in line and "platform" in line:
            layers = {}
            for level, group in enumerate(line.split("<-")):
                for library in group.split(","):
                    members = [m.strip() for m in library.split("+")]
                    for m in members:
                        layers[m] = (level, frozenset(members))
            return layers
    sys.exit(f"{hacking}: no layer line (an indented line 'platform <- core <- ...') found")


def check_file(path, relative, layers, problems):
    folder = relative.split("/", 1)[0]
    in_editor = folder == "editor"
    editor_part = relative.split("/")[1] if in_editor and relative.count("/") > 1 else ""
    for number, text in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(text)
        if not match:
            continue
        quote, name = match.groups()
        where = f"src/{relative}:{number}: #include {quote}{name}{'>' if quote == '<' else chr(34)}"

        def refuse(why):
            problems.append(f"{where}: {why}")

        if quote == "<":
            if SYSTEM_HEADERS.match(name) and folder != "platform":
                refuse("a system library's header outside src/platform/")
            continue
        if ".." in pathlib.PurePosixPath(name).parts:
            refuse('".." in an include path')
            continue
        first = name.split("/", 1)[0]
        for backend, users in BACKEND_USERS.items():
            if name.startswith(backend) and not any(relative.startswith(u) for u in users):
                refuse(f"{backend} belongs to the platform and the programs on that backend ({', '.join(users[1:])})")
        if in_editor:
            if first in layers:
                refuse("the editor uses none of the game's layers")
            elif editor_part == "model" and first == "ui":
                refuse("the editor's model links no widgets")
            continue
        if first in EDITOR_FOLDERS and "/" in name and folder in layers:
            refuse("the game uses nothing of the editor")
            continue
        if "/" not in name or first not in layers or folder not in layers:
            continue
        own_level, own_library = layers[folder]
        level, _ = layers[first]
        if first in own_library:
            continue
        if level >= own_level:
            side = "beside" if level == own_level else "above"
            refuse(f"{first}/ lies {side} {folder}/ in the layer order of HACKING.md")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    layers = read_layers(root / "HACKING.md")
    src = root / "src"
    for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
        if folder not in layers and folder != "editor":
            sys.exit(f"src/{folder}/ is not in HACKING.md's layer line")
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix in (".h", ".cpp") and path.is_file():
            check_file(path, path.relative_to(src).as_posix(), layers, problems)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) against the layer rule", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
