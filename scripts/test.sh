#!/usr/bin/env bash
# Builds the three builds and runs every test: the native tests and fuzzers first, then the
# Windows tests under Wine with one wineserver kept running for the whole run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh windows native fuzz

ctest --preset native -j2

# Every fuzz target runs for a bounded time from its seeds.
for fuzzer in build/fuzz/fuzz/*_fuzzer; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  mkdir -p "build/fuzz/corpus/$name"
  "$fuzzer" -max_total_time="${FUZZ_SECONDS:-30}" -max_len=4096 "build/fuzz/corpus/$name" \
    "fuzz/seeds/$name" >"build/fuzz/$name.log" 2>&1 || { tail -40 "build/fuzz/$name.log"; exit 1; }
  tail -1 "build/fuzz/$name.log"
done

trap './scripts/wine-prefix.sh stop' EXIT
./scripts/wine-prefix.sh start
ctest --preset windows
