#!/usr/bin/env bash
# Builds the Debian package from the build folder given and checks what it
# holds and what it depends on, against lists written here by hand.
set -euo pipefail
build="$1"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -B "$out" >/dev/null)
deb=("$out"/kavel-editor_*_amd64.deb)
[ -f "${deb[0]}" ] || { echo "no package was built"; exit 1; }

want_files=(
  ./usr/bin/kavel-editor ./usr/bin/kavel ./usr/bin/kavel-sim
  ./usr/share/applications/kavel-editor.desktop
  ./usr/share/icons/hicolor/scalable/apps/kavel-editor.svg
  ./usr/share/icons/hicolor/32x32/apps/kavel-editor.png
  ./usr/share/icons/hicolor/48x48/apps/kavel-editor.png
  ./usr/share/icons/hicolor/64x64/apps/kavel-editor.png
  ./usr/share/icons/hicolor/128x128/apps/kavel-editor.png
  ./usr/share/icons/hicolor/256x256/apps/kavel-editor.png
  ./usr/share/man/man1/kavel-editor.1.gz ./usr/share/man/man1/kavel.1.gz
  ./usr/share/man/man1/kavel-sim.1.gz
  ./usr/share/doc/kavel-editor/README.md
)
files="$(dpkg-deb -c "${deb[0]}" | awk '$1 !~ /^d/ {print $6}' | sort)"
expected="$(printf '%s\n' "${want_files[@]}" | sort)"
if [ "$files" != "$expected" ]; then
  echo "the package holds other files than expected:"
  diff <(echo "$expected") <(echo "$files") || true
  exit 1
fi

# Computed from the programs' libraries, plus the window-system plugin.
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libstdc++6 libc6 qt6-qpa-plugins; do
  [[ "$depends" == *"$p"* ]] || { echo "Depends lacks $p: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "${deb[0]}" Package)" = kavel-editor ] || { echo "wrong package name"; exit 1; }

# The desktop entry as installed, and the pictures its icon names.
mkdir "$out/root"
dpkg-deb -x "${deb[0]}" "$out/root"
desktop-file-validate "$out/root/usr/share/applications/kavel-editor.desktop"
grep -qx 'Exec=kavel-editor' "$out/root/usr/share/applications/kavel-editor.desktop"
grep -qx 'Icon=kavel-editor' "$out/root/usr/share/applications/kavel-editor.desktop"
for size in 32 48 64 128 256; do
  file "$out/root/usr/share/icons/hicolor/${size}x${size}/apps/kavel-editor.png" |
    grep -q "PNG image data, $size x $size" || { echo "icon $size is not $size x $size"; exit 1; }
done
# Each manual page reads without a warning from man.
for page in kavel-editor kavel kavel-sim; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$out/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || { echo "man $page: $warnings"; exit 1; }
done
echo "package ok: ${deb[0]##*/}"
