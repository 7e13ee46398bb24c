#!/usr/bin/env bash
# The package on a fresh Debian 12, end to end (as root, needs network to a Debian mirror):
# debootstrap a clean system; in one copy, build the package with the README's fresh-machine path
# (scripts/package.sh, which also validates it); in another clean copy, install it with apt, run the
# installed game as an ordinary user from their home folder under Xvfb until the title, check that
# nothing was written under /usr, then remove it with apt.
# Usage: check-package.sh [WORK_DIR]   (default /var/tmp/veldrane-check; removed at the end)
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "check-package.sh must run as root (debootstrap, chroot)"; exit 1; }
work=${1:-/var/tmp/veldrane-check}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
started=$(date +%s)
step() { echo "== $(($(date +%s) - started)) s: $*"; }

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# enter ROOT: the kernel's file systems a build and an X server need.
enter() {
    for fs in proc sys dev dev/pts; do
        case $fs in
            proc) mount -t proc proc "$1/proc" ;;
            sys) mount -t sysfs sys "$1/sys" ;;
            dev) mount --bind /dev "$1/dev" ;;
            dev/pts) mount -t devpts devpts "$1/dev/pts" ;;
        esac
        mounted+=("$1/$fs")
    done
    cp /etc/resolv.conf "$1/etc/resolv.conf"
    # No services start inside the chroot.
    printf '#!/bin/sh\nexit 101\n' >"$1/usr/sbin/policy-rc.d"
    chmod 755 "$1/usr/sbin/policy-rc.d"
}

rm -rf "$work"
mkdir -p "$work"
step "debootstrap bookworm from $mirror"
debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 \
    || { tail -20 "$work/debootstrap.log"; exit 1; }
cp -a "$work/base" "$work/build"
mv "$work/base" "$work/play"

step "build the package from a clean copy of the sources"
enter "$work/build"
mkdir -p "$work/build/src"
git ls-files -co --exclude-standard -z | xargs -0 tar -cf - | tar -xf - -C "$work/build/src"
chroot "$work/build" bash -c 'cd /src && bash scripts/package.sh' | tee "$work/package.log"
deb=$(ls "$work"/build/src/build/veldrane_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Depends

step "install with apt into another clean system"
enter "$work/play"
cp "$deb" "$work/play/tmp/"
chroot "$work/play" bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb xauth xdotool >/dev/null'
chroot "$work/play" bash -c "DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/$(basename "$deb")" | tail -3
chroot "$work/play" useradd -m player

step "run the installed game as an ordinary user from their home folder"
touch "$work/play/tmp/before-run"
chroot "$work/play" su - player -c '
    cd ~ && export XDG_RUNTIME_DIR=$(mktemp -d) LIBGL_ALWAYS_SOFTWARE=1
    Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>display 2>/dev/null &
    xvfb=$!
    for i in $(seq 50); do [ -s display ] && break; sleep 0.1; done
    export DISPLAY=:$(cat display)
    VELDRANE_STATE_LOG=$HOME/states /usr/games/veldrane --windowed >game.log 2>&1 &
    game=$!
    for i in $(seq 300); do
        grep -qx 0 states 2>/dev/null && break
        xdotool key Escape 2>/dev/null
        sleep 0.2
    done
    status=1
    grep -qx 0 states 2>/dev/null && kill -0 $game && status=0
    kill $game $xvfb; wait $game
    [ $status -eq 0 ] && echo "the installed game reached its title" || { echo "FAIL: no title"; cat game.log; }
    exit $status'
written=$(cd "$work/play" && find usr -newer tmp/before-run \( -type f -o -type d \) | head)
[ -z "$written" ] || { echo "FAIL: written under /usr: $written"; exit 1; }
echo "nothing written under /usr"
chroot "$work/play" su - player -c 'ls -A ~/.local/share/veldrane 2>/dev/null || echo "(no files yet: progress is written at the first submitted chapter)"'

step "remove with apt"
chroot "$work/play" bash -c 'DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq veldrane >/dev/null'
[ ! -e "$work/play/usr/games/veldrane" ] && [ ! -e "$work/play/usr/share/games/veldrane" ] \
    || { echo "FAIL: apt-get remove left the game behind"; exit 1; }
step "PASS: packaged, validated, installed, run to the title as a user, nothing written under /usr, removed"
