#!/usr/bin/env bash
# Configures and builds the named builds (default both): build/windows (MinGW-w64)
# and build/native (host compiler with sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(windows native)
for preset in "${presets[@]}"; do
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
