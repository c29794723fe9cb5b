#!/usr/bin/env bash
# Runs the browser tests of the web app (every tests/web/*.test.mjs) with
# Node's test runner in Debian's chromium. What they need and does not find
# fails the run, naming the step that installs it.
set -uo pipefail
cd "$(dirname "$0")"
missing=()
command -v node >/dev/null || missing+=("node")
[ -x /usr/bin/chromium ] || missing+=("/usr/bin/chromium (Debian's chromium)")
[ -d node_modules/playwright-core ] || missing+=("tests/web/node_modules (npm ci)")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'web_app: missing %s\n' "${missing[@]}" >&2
  echo "web_app: run scripts/setup.sh to install them" >&2
  exit 1
fi
# Node 18's runner takes files, not patterns.
exec node --test ./*.test.mjs
