#!/bin/bash
# The catalogues are complete: every message the code marks (as po/extract.sh takes them) has an
# English translation in po/en.po, none of them fuzzy, and po/en.po holds no message the code no
# longer has; every catalogue compiles with its placeholders matching. Usage: complete.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d /tmp/veldrane-catalogues-XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

bash "$source_dir/po/extract.sh" "$work/veldrane.pot" 2>"$work/extract.log" || { cat "$work/extract.log"; exit 1; }
for po in "$source_dir"/po/*.po; do
    name=${po#"$source_dir/"}
    # Each message of the code translated (msgcmp counts untranslated and fuzzy ones as missing) ...
    msgcmp "$po" "$work/veldrane.pot" 2>"$work/missing.log" || fail "$name lacks translations: $(head -c 2000 "$work/missing.log")"
    # ... and each of its messages still in the code.
    msgcmp --use-untranslated --use-fuzzy "$work/veldrane.pot" "$po" 2>"$work/stale.log" ||
        fail "$name holds messages the code no longer has: $(head -c 2000 "$work/stale.log")"
done
for po in "$source_dir"/po/*.po "$source_dir"/po/chapters/*/*.po; do
    name=${po#"$source_dir/"}
    stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "$name does not compile: $stats"
    case "$stats" in
        *fuzzy*|*untranslated*) fail "$name: $stats" ;;
    esac
done
[ "$status" = 0 ] && echo "PASS: every catalogue complete and compiling ($(ls "$source_dir"/po/*.po "$source_dir"/po/chapters/*/*.po | wc -l) files)"
exit "$status"
