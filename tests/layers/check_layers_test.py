#!/usr/bin/env python3
"""scripts/check-layers.py on a scratch tree: every kind of wrong include is refused with its
rule, each include the layer rule allows passes.

    check_layers_test.py SOURCE_ROOT
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile

# (file, include line, what the refusal says; None: allowed)
CASES = [
    ("core/a.cpp", '#include "../play/enemies.h"', '".." in an include path'),
    ("core/a.h", '#include "play/enemies.h"', "play/ lies above core/"),
    ("graphics/a.cpp", '#include "shell/game_main.h"', "shell/ lies above graphics/"),
    ("audio/a.cpp", '#include "graphics/line.h"', "graphics/ lies beside audio/"),
    ("app/a.cpp", '#include "solve/solve_game.h"', "solve/ lies beside app/"),
    ("platform/a.cpp", '#include "core/random.h"', "core/ lies above platform/"),
    ("options/a.cpp", '#include "platform/paths.h"', "platform/ lies above options/"),
    ("shell/a.cpp", '#include "platform/sdl/frame_log.h"', "platform/sdl/ belongs to the platform"),
    ("app/settings.cpp", '#include "platform/sdl/frame_log.h"', "platform/sdl/ belongs to the platform"),
    ("play/a.cpp", '#include "platform/headless/headless_control.h"', "platform/headless/ belongs to the platform"),
    ("graphics/a.cpp", "#include <SDL.h>", "a system library's header outside src/platform/"),
    ("audio/a.cpp", "#include <fluidsynth.h>", "a system library's header outside src/platform/"),
    ("editor/model/a.cpp", '#include "ui/frm_main.h"', "the editor's model links no widgets"),
    ("editor/model/commands/a.cpp", '#include "ui/frm_main.h"', "the editor's model links no widgets"),
    ("editor/ui/a.cpp", '#include "core/random.h"', "the editor uses none of the game's layers"),
    ("editor/command_line/a.cpp", '#include "options/option_table.h"', "the editor uses none of the game's layers"),
    ("editor/command_line/a.h", '#include "platform/paths.h"', "the editor uses none of the game's layers"),
    ("shell/a.cpp", '#include "model/cp932.h"', "the game uses nothing of the editor"),
    # What the rule allows.
    ("play/a.cpp", '#include "stage/stage_types.h"', None),
    ("stage/a.cpp", '#include "play/player.h"', None),
    ("shell/a.cpp", '#include "platform/paths.h"', None),
    ("headless/a.cpp", '#include "platform/headless/headless_control.h"', None),
    ("solve/a.cpp", '#include "platform/headless/headless_control.h"', None),
    ("app/pipola_main.cpp", '#include "platform/sdl/frame_log.h"', None),
    ("platform/sdl/a.cpp", "#include <SDL.h>", None),
    ("editor/ui/a.cpp", '#include "model/cp932.h"', None),
    ("editor/command_line/a.cpp", '#include "command_line/editor_option_table.h"', None),
    ("solve/a.cpp", '#include "dump/dump.h"', None),
    ("app/a.cpp", "#include <string>", None),
]


def run(root, files):
    src = root / "src"
    if src.exists():
        shutil.rmtree(src)
    for folder in ("options", "platform", "core", "graphics", "input", "audio", "stage", "play", "shell", "dump",
                   "app", "headless", "solve", "editor"):
        (src / folder).mkdir(parents=True)
    for name, line in files:
        path = src / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(line + "\n", encoding="utf-8")
    return subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True)


SCRIPT = pathlib.Path(sys.argv[1]) / "scripts" / "check-layers.py"
failed = 0
with tempfile.TemporaryDirectory() as scratch:
    root = pathlib.Path(scratch)
    shutil.copy(pathlib.Path(sys.argv[1]) / "HACKING.md", root / "HACKING.md")
    for name, line, refusal in CASES:
        result = run(root, [(name, line)])
        ok = result.returncode == 0 if refusal is None else (result.returncode == 1 and refusal in result.stderr)
        if not ok:
            failed += 1
            print(f"FAILED: src/{name}: {line}: status {result.returncode}, wanted "
                  f"{'a pass' if refusal is None else repr(refusal)}\n{result.stderr}")
    # A folder the layer line does not name is refused too, so that a new layer cannot slip in.
    result = run(root, [("tools/a.cpp", '#include "core/random.h"')])
    if result.returncode == 0 or "src/tools/ is not in HACKING.md's layer line" not in result.stderr:
        failed += 1
        print(f"FAILED: an unnamed folder passed: {result.stderr}")
print(f"{len(CASES) + 1 - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
