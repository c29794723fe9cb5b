#!/usr/bin/env bash
# Sets up and builds (as run-tests.sh does), makes the Debian package with
# CPack and installs it with apt-get, which brings what it depends on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
(cd build && cpack -B "$PWD" >/dev/null)
deb="$(ls -t build/kavel-editor_*_amd64.deb | head -n 1)"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "./$deb"
echo "Installed $deb: start the editor from the applications menu or with kavel-editor."
echo "kavel-venue runs as a service once /etc/kavel/venue.json is written (example in /usr/share/doc/kavel-editor/examples): systemctl enable --now kavel-venue"
