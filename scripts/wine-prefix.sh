#!/usr/bin/env bash
# create|start|stop the project's Wine prefix (build/wine).
# start keeps a wineserver running so that each program starts in a fraction of a second;
# its helper processes write to build/wine.log, never to the caller's pipes.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
log="$(dirname "$WINEPREFIX")/wine.log"
mkdir -p "$(dirname "$WINEPREFIX")"

create() {
  [ -f "$WINEPREFIX/system.reg" ] && grep -q '"Graphics"="null"' "$WINEPREFIX/user.reg" 2>/dev/null && return 0
  wineboot -i >>"$log" 2>&1 </dev/null
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >>"$log" 2>&1 </dev/null
  wineserver -w
}

case "${1:-start}" in
  create) create ;;
  # wineserver -p fails when this prefix's server is already up, which is just as good.
  start)  create; wineserver -p >>"$log" 2>&1 </dev/null || true ;;
  stop)   wineserver -k >>"$log" 2>&1 </dev/null || true ;;
  *) echo "usage: $0 create|start|stop" >&2; exit 2 ;;
esac
