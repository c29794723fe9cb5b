#!/usr/bin/env bash
# Sets up, builds and starts kavel-venue. Without arguments it serves four
# simulated processors of mixed models on 127.0.0.1:8080 (--simulate).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

args=("$@")
if [ ${#args[@]} -eq 0 ]; then
  echo "No venue file given: starting with four simulated rooms (--simulate)."
  args=(--simulate)
fi
exec build/bin/kavel-venue "${args[@]}"
