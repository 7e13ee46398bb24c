#!/bin/bash
# The browser libraries' Debian sources are found whatever form the machine's apt sources take:
# deb822 files, a classic one-line sources.list (as the installer leaves it), with or without
# deb-src entries; with no source at all the script says so in one line.
# Usage: debian_sources.sh SOURCE_DIR
set -u
script=$1/web/debian-sources.sh
work=$(mktemp -d /tmp/veldrane-sources-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The machine's own archives, in both forms.
archives=$(grep -h -E '^(URIs|Suites):' /etc/apt/sources.list.d/*.sources 2>/dev/null)
[ -n "$archives" ] || archives=$(grep -h -E '^deb ' /etc/apt/sources.list 2>/dev/null)
mkdir -p "$work"/classic/sources.list.d "$work"/deb822/sources.list.d "$work"/none/sources.list.d
cp /etc/apt/sources.list.d/*.sources "$work/deb822/sources.list.d/" 2>/dev/null
grep -h -E '^deb ' /etc/apt/sources.list 2>/dev/null >> "$work/classic/sources.list"
# deb822 stanzas as one-line entries, one line per suite, with a deb-src line too.
awk '/^URIs:/ {uri = $2} /^Suites:/ {for (i = 2; i <= NF; i++) s[i] = $i; n = NF}
     /^Components:/ {for (i = 2; i <= n; i++) {print "deb " uri " " s[i] " " $2; print "deb-src " uri " " s[i] " " $2}}' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null >> "$work/classic/sources.list"
[ -s "$work/classic/sources.list" ] || fail "this machine has no Debian archive to test with"

for form in classic deb822; do
  [ "$form" = deb822 ] && ! ls "$work/deb822/sources.list.d/"*.sources >/dev/null 2>&1 && continue
  mkdir -p "$work/state-$form"
  out=$(APT_ETC=$work/$form bash "$script" versions "$work/state-$form" 2>&1) || fail "$form sources: $out"
  for p in libsdl2 lua5.1 zlib libpng1.6 libogg libvorbis; do
    grep -q -E "^$p [0-9]" <<<"$out" || fail "$form sources list no version of $p: $out"
  done
  # The newest version the archive actually serves is fetched and unpacked.
  fetched=$(APT_ETC=$work/$form bash "$script" fetch "$work/state-$form" libogg 2>&1) || fail "$form fetch: $fetched"
  ls -d "$work/state-$form"/libogg-*/ >/dev/null 2>&1 || fail "$form: libogg was not unpacked ($fetched)"
done

out=$(APT_ETC=$work/none bash "$script" versions "$work/state-none" 2>&1) && fail "no sources at all passed"
[ "$(wc -l <<<"$out")" -eq 1 ] && grep -q "no apt source" <<<"$out" || fail "no sources at all: $out"
echo "PASS: classic and deb822 apt sources both give the browser libraries' Debian sources"
