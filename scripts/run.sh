#!/usr/bin/env bash
# The main job, end to end: builds the Windows program, sets up a program folder with
# the reference form server beside mirovalt.exe, copies the bundled sample import
# folder to a work folder and prints every form in it unattended:
#     mirovalt.exe <work folder> /CICHYDRUK /ZPW
# then lists the printouts the form server wrote to its spool folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
./scripts/build.sh windows

run="$root/build/run"
rm -rf "$run"
mkdir -p "$run/program" "$run/import"
cp build/windows/bin/mirovalt.exe build/windows/bin/pagezov.exe build/windows/bin/pagealt.exe \
   build/windows/bin/refserver.ini "$run/program/"
cp samples/import/*.dta "$run/import/"

trap './scripts/wine-prefix.sh stop' EXIT
./scripts/wine-prefix.sh start
. scripts/wine-env.sh

import_win=$(winepath -w "$run/import" 2>/dev/null)
echo "Printing every form of $run/import unattended..."
status=0
( cd "$run/program" && wine mirovalt.exe "$import_win" /CICHYDRUK /ZPW >"$run/wine.log" 2>&1 ) || status=$?

echo
echo "Printouts written by the form server to $run/program/spool:"
ls -1 "$run/program/spool" 2>/dev/null | sed 's/^/  /' || true
first=$(ls -1 "$run/program/spool"/*.txt 2>/dev/null | head -n 1 || true)
if [ -n "$first" ]; then
  echo
  echo "The first one ($(basename "$first")):"
  iconv -f cp1250 -t utf-8 "$first" | sed 's/\r$//; s/^/  | /'
fi
echo
if [ "$status" -eq 0 ]; then
  echo "mirovalt.exe exited with 0: every form was printed."
else
  echo "mirovalt.exe exited with $status: some forms were not printed (see $run/wine.log)."
fi
exit "$status"
