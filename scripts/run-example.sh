#!/usr/bin/env bash
# Builds the suite and opens the example model in Gelmar. Without a display
# it computes the example with the Gelmar driver instead and lists the
# result files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/build-config.sh
cmake -S . -B build "${suite_release[@]}"
cmake --build build -j "$(nproc)" --target gelmar gelmar-calc
out=build/example-run
mkdir -p "$out"
cp examples/wall.glm "$out/"
cd "$out"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ../bin/gelmar wall.glm
fi
../bin/gelmar-calc wall.glm
echo "No display: computed wall.glm with gelmar-calc. Results written to $(pwd):"
ls -1
