#!/bin/sh
# Puts the game and the editor of this build into the desktop's application menu (for the
# current user only), with their icons, under their desktop ids. Run it after a build; run it
# again after moving the checkout.
set -eu
cd "$(dirname "$0")/.."
game=build/game
game_id=io.github.pipola.pipola
editor_id=io.github.pipola.pipoedit
[ -f "$game/$game_id.desktop" ] || { echo "build the game first: ./scripts/run-game.sh" >&2; exit 1; }
data=${XDG_DATA_HOME:-$HOME/.local/share}
mkdir -p "$data/applications"
cp "$game/$game_id.desktop" "$data/applications/$game_id.desktop"
cp "$game/editor/$editor_id.desktop" "$data/applications/$editor_id.desktop"
for icon in "$game"/icons/*.png; do
    name=$(basename "$icon" .png)          # pipola_48
    size=${name##*_}
    case "${name%_*}" in
        pipola) id=$game_id ;;
        pipoedit) id=$editor_id ;;
        *) continue ;;
    esac
    mkdir -p "$data/icons/hicolor/${size}x${size}/apps"
    cp "$icon" "$data/icons/hicolor/${size}x${size}/apps/$id.png"
done
# Earlier versions of this script put the entries and icons under the programs' own names.
for program in pipola pipoedit; do
    rm -f "$data/applications/$program.desktop" "$data"/icons/hicolor/*/apps/"$program.png"
done
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$data/applications" || true
echo "Pipola and Pipoedit are in the application menu."
