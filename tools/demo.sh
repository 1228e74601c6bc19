#!/usr/bin/env bash
# Installs the prerequisites, builds both installers and runs one silent
# installation of the 64-bit build under wine64 in a scratch prefix, then
# prints what it did.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tools/prereqs.sh
tools/build.sh
. tools/wine-env.sh

scratch=$root/out/demo
prefix=$scratch/prefix
folder='C:\Games\morvel_yljy'
mkdir -p "$scratch"
tools/wine-prefix.sh create "$prefix"
export WINEPREFIX=$prefix MV_TRACE='C:\mvtrace.txt'

set +e
"$WINE64" out/win64/MVInstall.exe /s x "$folder" 0
code=$?
set -e
"$WINESERVER" -w

installed=$prefix/drive_c/Games/morvel_yljy
echo
echo "installer:   out/win64/MVInstall.exe /s x $folder 0"
echo "exit code:   $code"
echo "folder:      $folder  ($installed)"
echo "files:       $(find "$installed" -type f | wc -l)"
echo "bytes:       $(find "$installed" -type f -printf '%s\n' | awk '{s+=$1} END {print s}')"
echo "programs the installation started (from MV_TRACE):"
iconv -f utf-8 -t utf-8 "$prefix/drive_c/mvtrace.txt" | sed 's/^/    /'
echo "install log (C:\\Windows\\install.log):"
if [ -f "$prefix/drive_c/windows/install.log" ]; then
    iconv -f gbk -t utf-8 "$prefix/drive_c/windows/install.log" | sed 's/^/    /'
else
    echo "    (none: nothing was logged)"
fi
echo "sizes:       out/win32/MVInstall.exe $(stat -c %s out/win32/MVInstall.exe) bytes," \
     "out/win64/MVInstall.exe $(stat -c %s out/win64/MVInstall.exe) bytes"
