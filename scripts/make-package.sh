#!/bin/sh
# Builds the Debian package build/pipola_*.deb on a Debian 12 machine: installs what building
# and packaging need (apt, no prompt), builds the programs, runs cpack and lintian.
exec "$(dirname "$0")/setup.sh" package
