#!/usr/bin/env bash
# Builds everything and runs every test: unit tests, window tests on Qt's
# offscreen platform and OpenGL tests under a virtual X server. The tests
# fail when they changed anything in the user's home (scripts/home-kept.sh).
# The virtual X server never resets: by default it resets when its last
# client leaves, and a test that connects during the reset is refused.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
source scripts/build-config.sh
jobs=$(nproc)
cmake -S . -B build "${suite_release[@]}"
cmake --build build -j "$jobs"
cd build
bash ../scripts/home-kept.sh xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure --timeout 600 -j "$jobs"
