#!/usr/bin/env bash
# Builds both builds and runs every test: the native tests and fuzzers first, then the
# Windows tests under Wine with one wineserver kept running for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh windows native

ctest --preset native -j2

if [ -x build/native/fuzz/ini_fuzzer ]; then
  mkdir -p build/native/fuzz/corpus
  build/native/fuzz/ini_fuzzer -max_total_time="${FUZZ_SECONDS:-30}" -max_len=4096 \
    build/native/fuzz/corpus fuzz/seeds 2>build/native/fuzz/fuzz.log \
    || { tail -40 build/native/fuzz/fuzz.log; exit 1; }
  tail -2 build/native/fuzz/fuzz.log
fi

trap './scripts/wine-prefix.sh stop' EXIT
./scripts/wine-prefix.sh start
ctest --preset windows
