#!/usr/bin/env bash
# Smoke test of the release zip: packs the built mirovalt.exe as the release does,
# checks the zip's contents, unpacks it into a fresh folder, puts the reference form
# server beside it there and prints the sample import folder unattended under Wine:
#     mirovalt.exe <samples> /CICHYDRUK /ZPW   -> status 0, one printout per form.
#   zip-smoke-test.sh <build bin folder>   (holding mirovalt.exe, pagealt.exe, refserver.ini)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin=$(cd "$1" && pwd)
version=$(head -n 1 "$root/VERSION")
work=$(mktemp -d "${TMPDIR:-/tmp}/mvsmoke.XXXXXX")
server_line=""
# The server the run started stays up for its next client, as a real one would: this test
# ends it (only a process started from the unpacked folder) and waits until it has gone.
end_server() {
  [ -n "$server_line" ] || return 0
  local tries=0 left
  while :; do
    left=()
    for proc in /proc/[0-9]*; do
      cmd=$( { tr '\0' ' ' <"$proc/cmdline"; } 2>/dev/null) || continue
      case "$cmd" in "$server_line"*) left+=("${proc#/proc/}") ;; esac
    done
    [ ${#left[@]} -eq 0 ] && return 0
    [ $tries -ge 100 ] && { echo "the server of $work did not end" >&2; return 0; }
    kill "${left[@]}" 2>/dev/null || true
    tries=$((tries + 1))
    sleep 0.1
  done
}
trap 'end_server; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

zip="$work/mirovalt-$version.zip"
"$root/scripts/package-zip.sh" "$bin/mirovalt.exe" "$root" "$zip"
[ "$(unzip -Z1 "$zip" | tr '\n' ' ')" = "mirovalt.exe instrukcja.txt LICENSE.txt SHA256SUMS " ] ||
  fail "unexpected entries: $(unzip -Z1 "$zip" | tr '\n' ' ')"
unzip -Z1 "$zip" | grep -qi refserver && fail "the reference server is in the zip"

program="$work/program"
mkdir -p "$program"
unzip -q "$zip" -d "$program"
(cd "$program" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the unpacked files"
[ "$(head -c 3 "$program/instrukcja.txt" | od -An -tx1 | tr -d ' ')" = "efbbbf" ] || fail "guide without byte-order mark"
[ "$(grep -c $'\r$' "$program/instrukcja.txt")" = "$(wc -l <"$program/instrukcja.txt")" ] || fail "guide lines not CR LF"
head -n 1 "$program/instrukcja.txt" | grep -q "wersja $version" || fail "guide heading without the version"
strings -el "$program/mirovalt.exe" | grep -A1 -x FileVersion | grep -qx "$version" ||
  fail "version resource is not $version"

# The reference server stands beside the program as pagealt.exe, as a real one would.
cp "$bin/pagealt.exe" "$bin/refserver.ini" "$program/"
import="$work/import"
mkdir -p "$import"
cp "$root"/samples/import/*.dta "$import/"
forms=$(cat "$import"/*.dta | grep -c '^\[form_')

. "$root/scripts/wine-env.sh"
server_line="$(winepath -w "$program")\\pagealt.exe"
status=0
(cd "$program" && wine mirovalt.exe "$(winepath -w "$import")" /CICHYDRUK /ZPW </dev/null >"$work/wine.log" 2>&1) || status=$?
[ "$status" -eq 0 ] || { cat "$work/wine.log"; fail "mirovalt.exe exited with $status"; }
printed=$(find "$program/spool" -name '*.txt' 2>/dev/null | wc -l)
[ "$printed" -eq "$forms" ] || fail "$printed printouts for $forms forms"
echo "zip smoke test: $(basename "$zip") unpacked and printed $printed forms, status 0"
