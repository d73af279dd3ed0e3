#!/usr/bin/env bash
# Checks that an executable imports only DLLs every Windows has, never a compiler's
# runtime DLL (libstdc++, libgcc, libwinpthread, msvcp/vcruntime ...).
#   check-imports.sh <file.exe>
set -euo pipefail
exe=$1
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|ole32|oleaut32|advapi32|shlwapi|version|msvcrt|ws2_32|winspool\.drv|uxtheme|imm32|rpcrt4|bcrypt|crypt32|secur32|winmm|api-ms-win-crt-[a-z0-9-]+)(\.dll)?$'
mapfile -t dlls < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
if [ ${#dlls[@]} -eq 0 ]; then
  echo "$exe: no import table found" >&2
  exit 1
fi
bad=0
for dll in "${dlls[@]}"; do
  if [[ ! "$dll" =~ $allowed ]]; then
    echo "$exe imports $dll, which not every Windows has" >&2
    bad=1
  fi
done
[ $bad -eq 0 ] && echo "$(basename "$exe") imports only system DLLs: ${dlls[*]}"
exit $bad
