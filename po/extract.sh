#!/usr/bin/env bash
# Writes the game's own messages, as the code marks them, to the template OUT (xgettext).
# Usage: extract.sh OUT   (run from anywhere)
set -euo pipefail
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
mapfile -t sources < <(find app game ui model sim -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --no-wrap --add-comments=TRANSLATORS: \
  --keyword= --keyword=tr --keyword=trc:1c,2 --keyword=trn:1,2 --keyword=N_ --keyword=NC_:1c,2 \
  --package-name=veldrane --msgid-bugs-address="Lantern Loom Studio" -o "$out" "${sources[@]}"
