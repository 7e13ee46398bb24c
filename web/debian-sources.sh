#!/usr/bin/env bash
# Debian's source packages for the browser libraries, from whatever apt sources the machine has
# (deb822 .sources files, a classic sources.list, .list files; deb-src entries or not), through a
# private apt state so the system's own lists stay untouched.
#
# Usage: debian-sources.sh versions WORKDIR          prints "PACKAGE VERSION..." per package, every
#                                                     source version the archive lists, newest first
#        debian-sources.sh fetch WORKDIR PACKAGE...  downloads and unpacks into WORKDIR the newest
#                                                     version of each that the archive serves, and
#                                                     prints "PACKAGE VERSION" for each
# On failure: one line on standard error saying which package and why, and exit status 1.
# APT_ETC names another folder to read the machine's sources from (tests), /etc/apt by default.
set -euo pipefail
etc=${APT_ETC:-/etc/apt}
mode=$1
work=$2
shift 2
packages=(libsdl2 lua5.1 zlib libpng1.6 libogg libvorbis giflib)
[ $# -gt 0 ] && packages=("$@")

apt_dir=$work/apt
mkdir -p "$apt_dir"/lists/partial "$apt_dir"/cache/archives/partial "$apt_dir"/sources.list.d
rm -f "$apt_dir"/sources.list.d/* "$apt_dir/sources.list"
touch "$apt_dir/sources.list"

# Every binary archive the machine uses, as a source archive.
shopt -s nullglob
for list in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n -E 's/^[[:space:]]*deb(-src)?([[:space:]])/deb-src\2/p' "$list" >> "$apt_dir/sources.list"
done
n=0
for sources in "$etc"/sources.list.d/*.sources; do
  n=$((n + 1))
  sed -E 's/^Types:.*$/Types: deb-src/' "$sources" > "$apt_dir/sources.list.d/$n-$(basename "$sources")"
done
shopt -u nullglob
if ! grep -q -E '^deb-src' "$apt_dir/sources.list" && ! compgen -G "$apt_dir/sources.list.d/*.sources" > /dev/null; then
  echo "web libraries: no apt source is configured (neither $etc/sources.list nor $etc/sources.list.d/ names an archive)" >&2
  exit 1
fi

apt_opts=(-o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d"
          -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
# An archive that serves no sources (a third-party one, say) only warns; what matters is below.
apt-get "${apt_opts[@]}" update -qq > "$work/apt-update.log" 2>&1 || true

# The source versions listed for a package, newest first.
served() {
  local versions=() v i
  mapfile -t versions < <(apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null |
    awk -v p="$1" '/^Package:/ {ours = ($2 == p)} ours && /^Version:/ {print $2}' | sort -u)
  # Newest first by Debian's own ordering (epochs, tildes).
  for ((i = 1; i < ${#versions[@]}; i++)); do
    v=${versions[i]}
    local j=$((i - 1))
    while ((j >= 0)) && dpkg --compare-versions "${versions[j]}" lt "$v"; do
      versions[j + 1]=${versions[j]}
      j=$((j - 1))
    done
    versions[j + 1]=$v
  done
  printf '%s\n' "${versions[@]}"
}

for p in "${packages[@]}"; do
  mapfile -t versions < <(served "$p")
  if [ ${#versions[@]} -eq 0 ] || [ -z "${versions[0]}" ]; then
    echo "web libraries: the archive lists no source package $p ($(tail -n 1 "$work/apt-update.log" 2>/dev/null || echo 'apt update said nothing'))" >&2
    exit 1
  fi
  if [ "$mode" = versions ]; then
    echo "$p ${versions[*]}"
    continue
  fi
  # The newest the archive actually serves: a version listed by one archive may be missing from it.
  fetched=""
  for v in "${versions[@]}"; do
    if (cd "$work" && apt-get "${apt_opts[@]}" source --download-only -qq "$p=$v" > "$work/fetch-$p.log" 2>&1); then
      fetched=$v
      break
    fi
  done
  if [ -z "$fetched" ]; then
    echo "web libraries: cannot fetch the Debian source of $p (tried ${versions[*]}): $(grep -m1 -E '^(E|Err):' "$work/fetch-$p.log" || tail -n 1 "$work/fetch-$p.log")" >&2
    exit 1
  fi
  (cd "$work" && dpkg-source --no-check -x "${p}_${fetched#*:}.dsc" > /dev/null)
  echo "$p $fetched"
done
