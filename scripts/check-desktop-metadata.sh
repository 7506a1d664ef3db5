#!/bin/sh
# Checks the menu entries, icons and AppStream components of an installed tree (a staging
# folder or an unpacked package; ROOT holds usr/): every program's entry, icons and component
# go by its desktop id and name each other, desktop-file-validate has nothing to say, and
# appstreamcli's pedantic check of the tree passes. Usage: scripts/check-desktop-metadata.sh ROOT
set -eu
root=${1:?usage: $0 ROOT}
share=$root/usr/share
status=0
fail() { echo "FAILED: $*" >&2; status=1; }

for entry in pipola:io.github.pipola.pipola pipoedit:io.github.pipola.pipoedit; do
    program=${entry%%:*}
    id=${entry#*:}
    desktop=$share/applications/$id.desktop
    metainfo=$share/metainfo/$id.metainfo.xml
    [ -f "$desktop" ] || { fail "no $desktop"; continue; }
    [ -f "$metainfo" ] || { fail "no $metainfo"; continue; }
    grep -q "^Exec=$program\$" "$desktop" || fail "$desktop does not start $program by name"
    grep -q "^Icon=$id\$" "$desktop" || fail "$desktop does not name the icon $id"
    for size in 16 24 32 48 64 128 256; do
        [ -f "$share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}x$size icon $id.png"
    done
    grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo is not the component $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "$metainfo does not launch $id.desktop"
    grep -q "<icon type=\"stock\">$id</icon>" "$metainfo" || fail "$metainfo does not name the icon $id"
    grep -q "<binary>$program</binary>" "$metainfo" || fail "$metainfo does not provide $program"
done
# Only the two programs' entries and components.
for file in "$share"/applications/* "$share"/metainfo/*; do
    case "${file##*/}" in
        io.github.pipola.pipola.desktop | io.github.pipola.pipoedit.desktop) ;;
        io.github.pipola.pipola.metainfo.xml | io.github.pipola.pipoedit.metainfo.xml) ;;
        *) fail "unexpected $file" ;;
    esac
done
said=$(desktop-file-validate "$share"/applications/*.desktop 2>&1) || fail "desktop-file-validate"
[ -z "$said" ] || fail "desktop-file-validate: $said"
appstreamcli validate-tree --pedantic --no-net --explain "$root" || fail "appstreamcli validate-tree --pedantic"
[ "$status" = 0 ] && echo "menu entries, icons and AppStream components: fine"
exit $status
