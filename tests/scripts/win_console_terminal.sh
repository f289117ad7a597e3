#!/usr/bin/env bash
# The help reaches a real terminal too, not only a pipe: one line per write, eleven lines.
set -euo pipefail
build=$1
source_dir=$2
"$source_dir/tools/wine-session" start "$build" > /dev/null 2>&1 < /dev/null
. "$source_dir/tools/wine-env" "$build"
work=$(mktemp -d "$build/console-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$build/bin/uninstaller.exe" "$work/"
printf '[Report]\r\nReport Version=1.0.0\r\n[Installation]\r\nUser Install=1\r\n' > "$work/InstallReport.ini"
exe=$(winepath -w "$work/uninstaller.exe")
script -qfec "wine cmd /c '$exe' -help" "$work/typescript" > /dev/null < /dev/null
lines=$(tr -d '\r' < "$work/typescript" | grep -c -e '->' || true)
first=$(tr -d '\r' < "$work/typescript" | grep -m1 -F 'Avalabile Parameters:' || true)
if [ "$lines" -ne 7 ] || [ -z "$first" ]; then
  echo "expected the help on the terminal, got:"
  cat "$work/typescript"
  exit 1
fi
