#!/usr/bin/env bash
# Installs the built program into a scratch root (DESTDIR) and builds the Debian package,
# then runs what was installed as a user would: the version, `info` on the installed
# example, the desktop entry through desktop-file-validate, the manual page through man,
# and the packaged vkrq5 with the dependencies dpkg computed. Run by scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VKR_BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --build "$build" -j2 --target vkrq5 vkr_man_page >/dev/null
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
bin="$work/root/usr/bin"
[ -x "$bin/vkrq5" ] && [ -x "$bin/vkrq5-gui" ] || { echo "vkrq5 and vkrq5-gui are not installed side by side" >&2; exit 1; }
"$bin/vkrq5" --version
cp -r "$work/root/usr/share/vkr-q5/examples/floor" "$work/floor"
"$bin/vkrq5" info "$work/floor/FLOOR.dirc" | head -3
desktop-file-validate "$work/root/usr/share/applications/vkr-q5.desktop"
MANWIDTH=80 man -l "$work/root/usr/share/man/man1/vkrq5.1" 2>&1 | grep -q "COMMANDS" ||
  { echo "the manual page does not render" >&2; exit 1; }
for size in 16 32 48 256; do
  [ -f "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/vkr-q5.png" ] || { echo "no ${size}px icon" >&2; exit 1; }
done

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "$(basename "$deb"): Depends: $depends"
for needed in libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
  case "$depends" in *"$needed"*) ;; *) echo "the package does not depend on $needed" >&2; exit 1 ;; esac
done
dpkg-deb -x "$deb" "$work/unpacked"
"$work/unpacked/usr/bin/vkrq5" --version >/dev/null
echo "package check: passed"
