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
  ./usr/bin/kavel-editor ./usr/bin/kavel ./usr/bin/kavel-sim ./usr/bin/kavel-venue
  ./usr/share/applications/kavel-editor.desktop
  ./usr/share/icons/hicolor/scalable/apps/kavel-editor.svg
  ./usr/share/icons/hicolor/32x32/apps/kavel-editor.png
  ./usr/share/icons/hicolor/48x48/apps/kavel-editor.png
  ./usr/share/icons/hicolor/64x64/apps/kavel-editor.png
  ./usr/share/icons/hicolor/128x128/apps/kavel-editor.png
  ./usr/share/icons/hicolor/256x256/apps/kavel-editor.png
  ./usr/share/man/man1/kavel-editor.1.gz ./usr/share/man/man1/kavel.1.gz
  ./usr/share/man/man1/kavel-sim.1.gz ./usr/share/man/man1/kavel-venue.1.gz
  ./usr/share/doc/kavel-editor/README.md ./usr/share/doc/kavel-editor/copyright
  ./usr/share/doc/kavel-editor/examples/venue.json
  ./lib/systemd/system/kavel-venue.service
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
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libstdc++6 libc6 qt6-qpa-plugins adduser; do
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
for page in kavel-editor kavel kavel-sim kavel-venue; do
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$out/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || { echo "man $page: $warnings"; exit 1; }
done

# The maintainer scripts: parsed by sh, and executable (dpkg refuses them
# otherwise; CPack does not check).
mkdir "$out/control"
dpkg-deb -e "${deb[0]}" "$out/control"
for script in postinst prerm postrm; do
  [ -x "$out/control/$script" ] || { echo "$script is missing or not executable"; exit 1; }
  sh -n "$out/control/$script" || { echo "$script is not a valid sh script"; exit 1; }
done

# The licence in Debian's machine-readable form.
copyright="$out/root/usr/share/doc/kavel-editor/copyright"
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "copyright is not in the machine-readable format"; exit 1; }
grep -qx 'License: Apache-2.0' "$copyright" || { echo "copyright names no Apache-2.0 licence"; exit 1; }
grep -q '/usr/share/common-licenses/Apache-2.0' "$copyright" || { echo "copyright does not point to the licence text"; exit 1; }

python3 -m json.tool "$out/root/usr/share/doc/kavel-editor/examples/venue.json" >/dev/null ||
  { echo "the example venue file is not JSON"; exit 1; }

# The service: it runs the program the package installs, keeps the serial
# ports visible, and systemd reads it without a complaint (when
# systemd-analyze is there, with the program's path moved into the package).
unit="$out/root/lib/systemd/system/kavel-venue.service"
exec_start="$(sed -n 's/^ExecStart=//p' "$unit")"
program="${exec_start%% *}"
[ "$program" = /usr/bin/kavel-venue ] && [ -x "$out/root$program" ] ||
  { echo "the service runs $program, not the packaged kavel-venue"; exit 1; }
! grep -q '^PrivateDevices=' "$unit" || { echo "the service hides the serial ports (PrivateDevices)"; exit 1; }
if command -v systemd-analyze >/dev/null; then
  mkdir "$out/unit"
  sed "s|^ExecStart=$program|ExecStart=$out/root$program|" "$unit" >"$out/unit/kavel-venue.service"
  complaints="$(systemd-analyze verify --man=no "$out/unit/kavel-venue.service" 2>&1)" &&
    [ -z "$complaints" ] || { echo "systemd-analyze verify: $complaints"; exit 1; }
else
  echo "systemd-analyze is not installed: the service file is not verified"
fi
echo "package ok: ${deb[0]##*/}"
