#!/usr/bin/env bash
# Builds build/veldrane_<version>_<arch>.deb: a hardened release build installed under /usr,
# dependencies from the linked libraries, then the desktop entry, metainfo and lintian checks.
set -euo pipefail
cd "$(dirname "$0")/.."
root_dir=$(pwd)
bash scripts/deps.sh
tools=(dpkg-dev fakeroot desktop-file-utils appstream lintian)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

version=$(sed -n 's/^project(veldrane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
out=build/package
stage=$out/root
deb=build/veldrane_${version}_${arch}.deb

mkdir -p $out
# Debian's hardening and optimisation flags, so the binary is built the way the archive builds it.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B $out -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" -DVELDRANE_GAME_OUTPUT_DIR="$root_dir/$out" >$out.log 2>&1 || { cat $out.log; exit 1; }
cmake --build $out -j "$(nproc)" --target veldrane 2>&1 | tail -n 5
rm -rf "$stage"
DESTDIR="$root_dir/$stage" cmake --install $out --strip >>$out.log
# As Debian's own packaging strips: the compiler's version notes are of no use to a player.
objcopy --remove-section=.comment "$stage/usr/games/veldrane"

doc=$stage/usr/share/doc/veldrane
install -d "$doc"
install -m 644 dist/copyright "$doc/copyright"
gzip -9n -c dist/changelog >"$doc/changelog.gz"
gzip -9n "$stage/usr/share/man/man6/veldrane.6"
find "$stage" -type d -exec chmod 755 {} +
find "$stage" -type f ! -path '*/games/veldrane' -exec chmod 644 {} +

# dpkg-shlibdeps reads a source package's control file; a minimal one in a scratch folder serves.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/debian"
printf 'Source: veldrane\n\nPackage: veldrane\nArchitecture: any\n' >"$scratch/debian/control"
depends=$(cd "$scratch" && dpkg-shlibdeps -O "$root_dir/$stage/usr/games/veldrane" 2>/dev/null \
  | sed -n 's/^shlibs:Depends=//p')
# SDL opens the GLX library only at run time, so a build linked against libOpenGL names no GLX
# library; libgl1 brings Mesa's.
grep -qw libgl1 <<<"$depends" || depends="$depends, libgl1"

install -d "$stage/DEBIAN"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: veldrane
Version: $version
Architecture: $arch
Maintainer: Lantern Loom Studio <games@lanternloom.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends
Section: games
Priority: optional
Description: puzzle game about rebuilding the history of two peoples
 A graduate student is writing a thesis on where the Xia people came from.
 Across twenty chapters, draw migration routes between cities on a time line
 that runs from the present into the far past, and watch the populations that
 result, until the past meets each chapter's targets. Played with the mouse,
 in Chinese.
CONTROL
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k2 >DEBIAN/md5sums)
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "built $deb"
echo "Depends: $depends"

desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --pedantic --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
# Errors fail the package; the warnings kept are listed in dist/README.md.
lintian --fail-on error "$deb"
