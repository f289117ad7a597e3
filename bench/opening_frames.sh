#!/usr/bin/env bash
# How the wizard's window opens on the X server, seen from outside: each program given is run with
# -start -auto-close, the programs taking turns run by run, while x_window_frames captures the window from
# the moment X shows it. Counted per run: the frames before the window's first whole picture that show
# pixels nobody painted (pure black), how long they lasted, and the frames with unpainted pixels after it.
#
# Usage: bench/opening_frames.sh [--runs N] [--session BUILD] uninstaller.exe [another.exe ...]
#   --session  the build folder whose Wine session runs the programs (default build/win32)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=10
session="$here/build/win32"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --session) session=$(cd "$2" && pwd); shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--runs N] [--session BUILD] uninstaller.exe [another.exe ...]" >&2; exit 2; }
programs=()
for p in "$@"; do programs+=("$(cd "$(dirname "$p")" && pwd)/$(basename "$p")"); done

frames_tool="$session/x_window_frames"
c++ -O2 -std=c++20 -o "$frames_tool" "$here/bench/x_window_frames.cpp" -lX11

. "$here/tools/wine-env" "$session"
# A server of this prefix that runs already belongs to another run: it is not this one's to end.
ours=1
for pid in $(pgrep -x "wineserver|wineserver64" || true); do
  if tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then ours=0; fi
done
"$here/tools/wine-session" start "$session"
. "$here/tools/wine-env" "$session"
name="Opening Bench $$"
work_unix="$WINEPREFIX/drive_c/opening_bench_$$"
work="C:\\opening_bench_$$"
out="$session/opening-frames"
rm -rf "$out"
trap 'rm -rf "$work_unix"; [ "$ours" = 0 ] || "$here/tools/wine-session" stop "$session"' EXIT

one_run() {  # program, out folder: prints the capture's summary line
  rm -rf "$work_unix" && mkdir -p "$work_unix/app" "$2"
  echo "sample" > "$work_unix/app/app.txt"
  printf '[Report]\r\nReport Version=1.0.0\r\n[Application]\r\nName=%s\r\nInstall Path=%s\\app\r\n[Configuration]\r\nShortcut-Menu=0\r\nShortcut-Desktop=0\r\n[Installation]\r\nUser Install=1\r\n' \
    "$name" "$work" > "$work_unix/report.ini"
  "$frames_tool" "$name Uninstaller" 1500 "$2" 30000 > "$2/frames.txt" &
  local capture=$!
  wine "$1" -start -auto-close -r "$work\\report.ini" > /dev/null 2>&1 || true
  wait "$capture" || true
  tail -n 1 "$2/frames.txt"
}

declare -A opening_frames opening_runs opening_ms unpainted
for run in $(seq "$runs"); do
  for i in "${!programs[@]}"; do
    line=$(one_run "${programs[$i]}" "$out/$i-$run")
    echo "run $run, program $i: $line"
    read -r _ _ _ u _ o _ _ _ ms <<< "$line"
    opening_frames[$i]=$((${opening_frames[$i]:-0} + o))
    opening_runs[$i]=$((${opening_runs[$i]:-0} + (o > 0 ? 1 : 0)))
    unpainted[$i]=$((${unpainted[$i]:-0} + u))
    opening_ms[$i]="${opening_ms[$i]:-} $ms"
  done
done
for i in "${!programs[@]}"; do
  echo "program $i (${programs[$i]}): $runs runs, ${opening_runs[$i]} opened with unpainted pixels," \
    "${opening_frames[$i]} such frames in all; after the first whole picture ${unpainted[$i]} frames with" \
    "unpainted pixels; opening ms per run:${opening_ms[$i]}"
done
