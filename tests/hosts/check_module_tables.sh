#!/usr/bin/env bash
# check_module_tables.sh OBJDUMP MODULE
# The VST3 module must load on a bare Windows system and be found by any host: it may import
# system DLLs only (the C++ runtime, winpthread, libpng and zlib are linked in), and it must
# export exactly InitDll, ExitDll and GetPluginFactory, undecorated.
set -euo pipefail
objdump=$1
module=$2
tables=$("$objdump" -p "$module")

system_dll='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|comdlg32|comctl32|wininet|ole32|oleaut32|shlwapi|ws2_32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
status=0
imports=$(awk '/DLL Name:/ {print tolower($3)}' <<<"$tables" | sort -u)
[ -n "$imports" ] || { echo "no import table found in $module"; exit 1; }
for dll in $imports; do
  if [[ $dll =~ $system_dll ]]; then
    echo "imports $dll"
  else
    echo "imports $dll, which is not a system DLL"
    status=1
  fi
done

exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {listing = 1; next}
               listing && /^[ \t]*\[ *[0-9]+\]/ {print $NF; next}
               listing {listing = 0}' <<<"$tables" | sort | tr '\n' ' ')
echo "exports $exports"
if [ "$exports" != "ExitDll GetPluginFactory InitDll " ]; then
  echo "expected exactly: ExitDll GetPluginFactory InitDll"
  status=1
fi
exit $status
