#!/bin/sh
# Puts the game and the editor of this build into the desktop's application menu (for the
# current user only), with their icons. Run it after a build; run it again after moving the
# checkout.
set -eu
cd "$(dirname "$0")/.."
game=build/game
[ -f "$game/pipola.desktop" ] || { echo "build the game first: ./scripts/run-game.sh" >&2; exit 1; }
data=${XDG_DATA_HOME:-$HOME/.local/share}
mkdir -p "$data/applications"
cp "$game/pipola.desktop" "$data/applications/pipola.desktop"
cp "$game/editor/pipoedit.desktop" "$data/applications/pipoedit.desktop"
for icon in "$game"/icons/*.png; do
    name=$(basename "$icon" .png)          # pipola_48
    size=${name##*_}
    mkdir -p "$data/icons/hicolor/${size}x${size}/apps"
    cp "$icon" "$data/icons/hicolor/${size}x${size}/apps/${name%_*}.png"
done
command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$data/applications" || true
echo "Pipola and Pipoedit are in the application menu."
