#!/usr/bin/env bash
# Prints the size of the product and of its sections, so that growth is seen. Builds the Windows program
# first when needed. Usage: bench/exe_size.sh [build folder]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build/win32}
[ -f "$build/build.ninja" ] || cmake --preset win32 > /dev/null
cmake --build "$build" --target uninstaller > /dev/null
exe="$build/bin/uninstaller.exe"
echo "uninstaller.exe: $(stat -c %s "$exe") bytes"
i686-w64-mingw32-size -A "$exe" | awk 'NR > 2 && $2 > 0 { printf "  %-10s %9d bytes\n", $1, $2 }'
