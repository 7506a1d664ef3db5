#!/bin/bash
# Release check: in a copy of a freshly bootstrapped Debian 12 root (ROOT.build), a new user
# with sudo builds the package from a copy of the sources as the README says (scripts/setup.sh game, cmake --install
# into a staging folder, cpack, then scripts/make-package.sh with lintian); the .deb is then
# installed with apt into the untouched fresh root (which has none of the build's packages, so
# the package's own dependencies must bring everything) and tried there the way a player and
# a stage designer would:
#   - the staging install and the package hold every program in games/, a manual page for
#     each, the changelog and copyright, and nothing that is a program under share/;
#   - apt installs it and pulls its dependencies from the mirror;
#   - `pipola --version` prints the project's version;
#   - an ordinary user runs the installed game under Xvfb: it reaches the title, leaves the
#     installed data untouched and writes report.txt / palfile.dat into ~/.local/share/pipola/;
#   - the same user saves a stage with pipoedit (driven by xdotool); it lands in the user's
#     stg/ and stagelist.dat, and the game starts it and shows it on its stage select;
#   - the desktop entries, hicolor icons and AppStream files are where menus look for them.
# Screenshots of the title, the stage select and the editor are left as PNG in OUT.
#
# Needs root (debootstrap, chroot, mounts) and the network to reach the mirror, so it is not
# part of the test command. Usage:
#   sudo scripts/check-deb-in-fresh-root.sh ROOT [OUT]
# ROOT and ROOT.build must not exist yet (or be empty); both are left in place afterwards for a
# closer look, with nothing mounted in them. MIRROR and SUITE may be set in the environment;
# RECOMMENDS=no installs the package with apt's --no-install-recommends.
set -euo pipefail

ROOT=${1:?usage: $0 ROOT [OUT]}
ROOT=$(realpath -m "$ROOT")
BUILD_ROOT=$ROOT.build
OUT=${2:-$PWD/deb-check}
MIRROR=${MIRROR:-http://deb.debian.org/debian}
SUITE=${SUITE:-bookworm}
SOURCE=$(cd "$(dirname "$0")/.." && pwd)
BUILDER=builder
PLAYER=player
PROGRAMS="pipola pipola-headless pipola-solve pipoedit"

step() { printf '\n== %s\n' "$*"; }
fail() { printf 'FAILED: %s\n' "$*" >&2; exit 1; }
in_root() { chroot "$ROOT" "$@"; }
as_player() { chroot "$ROOT" su - "$PLAYER" -c "$1"; }
in_build_root() { chroot "$BUILD_ROOT" "$@"; }
as_builder() { chroot "$BUILD_ROOT" su - "$BUILDER" -c "$1"; }

[ "$(id -u)" = 0 ] || fail "run as root (debootstrap, chroot and mount need it)"
for root in "$ROOT" "$BUILD_ROOT"; do
    if [ -e "$root" ] && [ -n "$(ls -A "$root" 2>/dev/null)" ]; then
        fail "$root is not empty: the check wants a fresh root"
    fi
done
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

mounted=()
# Whatever still runs inside the root (an X server winding down) would keep its mounts busy.
stop_root_processes() {
    local proc pids=()
    for proc in /proc/[0-9]*; do
        case "$(readlink "$proc/root" 2>/dev/null)" in "$ROOT" | "$BUILD_ROOT") pids+=("${proc#/proc/}") ;; esac
    done
    [ ${#pids[@]} -eq 0 ] || { kill -TERM "${pids[@]}" 2>/dev/null || true; sleep 1; }
}
unmount_all() {
    local i
    [ ${#mounted[@]} -eq 0 ] || stop_root_processes
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
    done
    mounted=()
}
trap unmount_all EXIT
mount_in() { # mount_in ROOT TARGET mount-arguments...
    local target=$1/$2
    shift 2
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}
# What programs in a root need of the running system.
mount_system_in() { # mount_system_in ROOT
    mount_in "$1" proc -t proc proc
    mount_in "$1" dev --bind /dev
    mount --make-rslave "$1/dev"
    mount_in "$1" dev/pts --bind /dev/pts
    mount_in "$1" dev/shm -t tmpfs tmpfs
}

step "bootstrapping $SUITE from $MIRROR into $ROOT"
debootstrap --variant=minbase "$SUITE" "$ROOT" "$MIRROR" >"$OUT/debootstrap.log" 2>&1 \
    || fail "debootstrap (see $OUT/debootstrap.log)"
# The updates a freshly installed system also has.
cat >"$ROOT/etc/apt/sources.list" <<EOF
deb $MIRROR $SUITE main
deb $MIRROR $SUITE-updates main
deb ${MIRROR%/debian}/debian-security $SUITE-security main
EOF
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
# The build gets a copy of its own; the fresh root stays as the bootstrap left it.
cp -a "$ROOT/." "$BUILD_ROOT/"
mount_system_in "$ROOT"
mount_system_in "$BUILD_ROOT"
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
in_root apt-get update -qq
in_build_root apt-get update -qq

step "building the package in the root as a new user, as the README says"
# A user who may use sudo, as on a fresh desktop install; the set-up installs with it.
in_build_root apt-get install -y -qq sudo >/dev/null
in_build_root useradd -m -s /bin/bash "$BUILDER"
echo "$BUILDER ALL=(ALL) NOPASSWD: ALL" >"$BUILD_ROOT/etc/sudoers.d/$BUILDER"
# The sources as a clone holds them: the tracked files, without any build.
(cd "$SOURCE" && git ls-files -z | tar --null -T - -cf -) | in_build_root su - "$BUILDER" -c 'mkdir pipola && tar -xf - -C pipola'
BUILD_LOG=$OUT/build.log
as_builder "cd pipola && BUILD_JOBS=${BUILD_JOBS:-4} ./scripts/setup.sh game" >"$BUILD_LOG" 2>&1 \
    || { tail -30 "$BUILD_LOG"; fail "scripts/setup.sh game (see $BUILD_LOG)"; }
as_builder "cd pipola && DESTDIR=\$HOME/staging cmake --install build --prefix /usr" >>"$BUILD_LOG" 2>&1 \
    || { tail -30 "$BUILD_LOG"; fail "cmake --install after the game set-up"; }
as_builder "cd pipola/build && cpack -G DEB" >>"$BUILD_LOG" 2>&1 || { tail -30 "$BUILD_LOG"; fail "cpack after the game set-up"; }
STAGING=$BUILD_ROOT/home/$BUILDER/staging/usr
for program in $PROGRAMS; do
    [ -x "$STAGING/games/$program" ] || fail "cmake --install put no games/$program"
    [ -s "$STAGING/share/man/man6/$program.6.gz" ] || fail "no manual page for $program"
done
[ -s "$STAGING/share/doc/pipola/changelog.gz" ] || fail "no share/doc/pipola/changelog.gz"
programs_in_share=$(find "$STAGING/share" -type f -exec file {} + | grep -E 'ELF|executable' || true)
[ -z "$programs_in_share" ] || fail "programs under share/: $programs_in_share"
as_builder "cd pipola && ./scripts/make-package.sh" >"$OUT/make-package.log" 2>&1 \
    || { tail -30 "$OUT/make-package.log"; fail "scripts/make-package.sh (see $OUT/make-package.log)"; }
grep -E '^[EWI]: ' "$OUT/make-package.log" >"$OUT/lintian.txt" || true
echo "lintian: $(grep -c '^E: ' "$OUT/lintian.txt") errors, $(grep -c '^W: ' "$OUT/lintian.txt") warnings (in $OUT/lintian.txt)"
DEB=$(ls "$BUILD_ROOT/home/$BUILDER/pipola/build/"pipola_*.deb)
VERSION=$(dpkg-deb -f "$DEB" Version)
echo "$(basename "$DEB"): $(stat -c %s "$DEB") bytes, version $VERSION"
dpkg-deb -f "$DEB" Depends

step "installing the package with apt"
cp "$DEB" "$ROOT/tmp/"
in_root dpkg-query -W -f '${Package}\n' | sort >"$OUT/packages-before.txt"
install_options=()
[ "${RECOMMENDS:-yes}" = no ] && install_options+=(--no-install-recommends)
start=$(date +%s.%N)
in_root apt-get install -y "${install_options[@]}" "/tmp/$(basename "$DEB")" >"$OUT/apt-install.log" 2>&1 \
    || { tail -20 "$OUT/apt-install.log"; fail "apt-get install"; }
end=$(date +%s.%N)
in_root dpkg-query -W -f '${Package}\n' | sort >"$OUT/packages-after.txt"
comm -13 "$OUT/packages-before.txt" "$OUT/packages-after.txt" >"$OUT/packages-pulled.txt"
printf 'installed in %.1f s; %d packages pulled (pipola included), %s\n' \
    "$(awk "BEGIN { print $end - $start }")" "$(wc -l <"$OUT/packages-pulled.txt")" \
    "$(grep -o 'After this operation, .*' "$OUT/apt-install.log" || true)"

in_root useradd -m -s /bin/bash "$PLAYER"

step "pipola --version"
got=$(in_root /usr/games/pipola --version)
echo "$got"
case "$got" in *"$VERSION"*) ;; *) fail "--version does not name $VERSION" ;; esac
# (Listed into a file first: grep -q ending early would fail the listing's pipe.)
in_root dpkg -L pipola >"$OUT/package-files.txt"
for program in $PROGRAMS; do
    grep -qx "/usr/games/$program" "$OUT/package-files.txt" || fail "the package has no /usr/games/$program"
    grep -qx "/usr/share/man/man6/$program.6.gz" "$OUT/package-files.txt" || fail "no man page for $program"
done
grep -qx /usr/share/doc/pipola/changelog.gz "$OUT/package-files.txt" || fail "no changelog.gz"

step "pipola with no display"
status=0
said=$(as_player "env -u DISPLAY -u WAYLAND_DISPLAY pipola --window --nosound 2>&1") || status=$?
echo "$said"
[ "$status" = 1 ] || fail "a start with no display ended with status $status, not 1"
case "$said" in *"Can't create DirectDraw Object"*"pipola: cannot open the game's window: "*"DISPLAY is not set"*) ;;
    *) fail "a start with no display does not say why" ;;
esac

step "desktop menu entries, icons, AppStream"
# Each program's menu entry, icons and AppStream component go by its desktop id.
for entry in pipola:io.github.pipola.pipola pipoedit:io.github.pipola.pipoedit; do
    program=${entry%%:*}
    id=${entry#*:}
    desktop=$ROOT/usr/share/applications/$id.desktop
    [ -f "$desktop" ] || fail "no $desktop"
    grep -q "^Exec=$program\b" "$desktop" || fail "$desktop does not start $program by name"
    grep -q "^Icon=$id$" "$desktop" || fail "$desktop does not name the icon $id"
    for size in 16 24 32 48 64 128 256; do
        [ -f "$ROOT/usr/share/icons/hicolor/${size}x$size/apps/$id.png" ] \
            || fail "no ${size}x$size icon for $program"
    done
    metainfo=$ROOT/usr/share/metainfo/$id.metainfo.xml
    [ -f "$metainfo" ] || fail "no metainfo for $program"
    grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo is not the component $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo does not launch $id.desktop"
    grep -q "<binary>$program</binary>" "$metainfo" || fail "$metainfo does not provide $program"
    # Menus find the program on a user's PATH, which holds /usr/games on Debian.
    as_player "command -v $program" >/dev/null || fail "$program is not on a user's PATH"
done
in_root apt-get install -y -qq desktop-file-utils appstream >/dev/null 2>&1
in_root desktop-file-validate /usr/share/applications/io.github.pipola.pipola.desktop \
    /usr/share/applications/io.github.pipola.pipoedit.desktop || fail "desktop-file-validate"
in_root appstreamcli validate --pedantic --no-net --explain /usr/share/metainfo/io.github.pipola.pipola.metainfo.xml \
    /usr/share/metainfo/io.github.pipola.pipoedit.metainfo.xml || fail "appstreamcli validate"

step "the game as an ordinary user under Xvfb"
in_root apt-get install -y -qq xvfb xauth xdotool x11-apps >/dev/null 2>&1 || fail "installing xvfb"
HOME_DIR=$ROOT/home/$PLAYER
# Every X session below: Xvfb, then the commands given; SDL and Qt find no sound card here.
xsession() {
    as_player "xvfb-run -a -s '-screen 0 1024x768x24' bash -c '$1'"
}
# The sound goes to a file (SDL's disk driver, 16-bit stereo), so that the title music can be
# measured there: silence would mean FluidSynth found no SoundFont.
xsession 'SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$HOME/title.raw pipola --record ~/title.script &
    game=$!; sleep 6; xwd -root -silent > ~/title.xwd; kill -TERM $game; wait $game'
grep -q '"game_state": *1\b' "$HOME_DIR/title.script.json" || fail "the game did not stand at its title"
python3 - "$HOME_DIR/title.raw" <<'EOF' || fail "the title music is silent"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
peak = max(map(abs, samples), default=0)
print("title sound: %d sample frames, peak %d" % (len(samples) // 2, peak))
sys.exit(peak < 1000)
EOF
for file in report.txt palfile.dat; do
    [ -s "$HOME_DIR/.local/share/pipola/$file" ] || fail "no ~/.local/share/pipola/$file"
done
[ -f "$HOME_DIR/.config/pipola/pipola.conf" ] || fail "no ~/.config/pipola/pipola.conf"
in_root dpkg --verify pipola || fail "the installed files changed"
[ -z "$(find "$ROOT/usr/share/games/pipola" -newer "$ROOT/tmp/$(basename "$DEB")" ! -type d)" ] \
    || fail "the game wrote into its installed folder"
ls -l "$HOME_DIR/.local/share/pipola"

step "pipoedit saves a stage into the user's folder"
# Open a stage the game ships, then save it under a new name (File > Save As). Each command
# asks for the file name in a small dialog with a completion list; with no window manager
# here, the dialog is given the keyboard by hand.
xsession 'pipoedit & editor=$!
    win=$(xdotool search --sync --onlyvisible --class pipoedit | head -1); sleep 2
    ask() {
        xdotool mousemove --window $win 10 60; xdotool windowfocus --sync $win
        xdotool key alt+f; sleep 0.5; xdotool key $1; sleep 1
        dialog=$(xdotool search --onlyvisible --class pipoedit | grep -vx $win | tail -1)
        xdotool windowfocus --sync $dialog; xdotool type $2; sleep 0.5
        # The first Return may only take the name the completion list offers.
        for try in 1 2 3; do
            xdotool search --onlyvisible --class pipoedit | grep -qx $dialog || break
            xdotool windowfocus --sync $dialog; xdotool key Return; sleep 1
        done
    }
    ask o training.dat; ask s mystage.dat
    xwd -root -silent > ~/editor.xwd; kill -TERM $editor; wait $editor; true'
USER_DATA=$HOME_DIR/.local/share/pipola
[ -s "$USER_DATA/stg/mystage.dat" ] || fail "pipoedit saved no ~/.local/share/pipola/stg/mystage.dat"
cmp -s "$USER_DATA/stg/mystage.dat" "$ROOT/usr/share/games/pipola/stg/training.dat" \
    || echo "(the saved stage differs from the one opened: the editor rewrote it in its own form)"
grep -aq '^mystage\.dat' "$USER_DATA/stagelist.dat" || fail "mystage.dat is not in the user's stagelist.dat"

step "the game lists and plays the saved stage"
# The title's third item leads to the stage select. The pointer rests on the window so that
# it has the keyboard; keys are held a little, as the game reads them once a frame.
xsession 'pipola & game=$!; sleep 4
    press() { xdotool keydown $1; sleep 0.15; xdotool keyup $1; sleep 0.4; }
    xdotool mousemove 512 384; press Down; press Down; press z; sleep 1.5
    xwd -root -silent > ~/stageselect.xwd; kill -TERM $game; wait $game'
xsession 'pipola --stage mystage.dat --record ~/mystage.script & game=$!
    sleep 5; kill -TERM $game; wait $game'
grep -q '"game_state": *3\b' "$HOME_DIR/mystage.script.json" || fail "--stage mystage.dat did not start play"

for shot in title stageselect editor; do
    python3 "$SOURCE/scripts/xwd-to-png.py" "$HOME_DIR/$shot.xwd" "$OUT/$shot.png"
done
step "passed; screenshots in $OUT"
