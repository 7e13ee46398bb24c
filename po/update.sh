#!/usr/bin/env bash
# Extracts the game's own messages from the code into po/veldrane.pot (xgettext) and merges them
# into every po/LANG.po (msgmerge): run after changing a message in the code, then translate what
# msgmerge marked new or fuzzy. The build compiles the catalogues (msgfmt); the suite fails while
# a catalogue lacks a message.
set -euo pipefail
cd "$(dirname "$0")/.."
# One source of the extraction rules: the suite runs the same command to see the catalogues are complete.
bash po/extract.sh po/veldrane.pot
for po in po/*.po; do
  msgmerge --quiet --update --backup=none --no-wrap "$po" po/veldrane.pot
  # Messages the code no longer has are history, which git keeps.
  msgattrib --no-obsolete --no-wrap -o "$po" "$po"
done
