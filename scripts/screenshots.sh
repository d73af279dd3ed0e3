#!/usr/bin/env bash
# Takes the README's screenshots under Xvfb: the main window listing the sample import
# folder, and a form shown by the reference server. Uses a prefix of its own with a
# real (X11) graphics driver; needs xvfb, imagemagick and xdotool, and openbox for the
# windows' title bars (without it the windows are taken without their frames).
# SHOT_DISPLAY picks the virtual display's number (default 77).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export WINEPREFIX_OVERRIDE="$root/build/shot-wine"
. scripts/wine-env.sh
display=${SHOT_DISPLAY:-77}
export DISPLAY=:$display
out="$root/docs"
mkdir -p "$out"

Xvfb :$display -screen 0 1280x900x24 >/dev/null 2>&1 &
xvfb=$!
wm=""
trap 'wineserver -k >/dev/null 2>&1 || true; [ -z "$wm" ] || kill $wm 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
sleep 1
frame=()
if command -v openbox >/dev/null 2>&1; then
  openbox >/dev/null 2>&1 &
  wm=$!
  frame=(-frame)
  sleep 1
fi
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1
wineserver -p >/dev/null 2>&1 </dev/null

work="$root/build/shot"
rm -rf "$work"; mkdir -p "$work/program" "$work/import"
cp build/windows/bin/mirovalt.exe build/windows/bin/pagealt.exe build/windows/bin/refserver.ini "$work/program/"
cp samples/import/*.dta "$work/import/"
( cd "$work/program" && wine mirovalt.exe "$(winepath -w "$work/import")" >"$work/wine.log" 2>&1 & )

wid=""
for _ in $(seq 1 100); do
  wid=$(xdotool search --name 'Druk formularzy' 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || { echo "the main window did not appear" >&2; exit 1; }
sleep 2
import "${frame[@]}" -window "$wid" "$out/main-window.png"

# Select the second entry and show it.
xdotool mousemove --window "$wid" 80 20 click 1
sleep 0.5
xdotool key --window "$wid" alt+p
form=""
for _ in $(seq 1 100); do
  form=$(xdotool search --name 'PIT-11' 2>/dev/null | head -n 1 || true)
  [ -n "$form" ] && break
  sleep 0.2
done
[ -n "$form" ] || { echo "no form window appeared" >&2; exit 1; }
xdotool windowmove "$form" 40 40
sleep 2
import "${frame[@]}" -window "$form" "$out/shown-form.png"
echo "screenshots in $out"
