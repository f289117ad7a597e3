#!/usr/bin/env bash
# The wizard's page slide of this tree against another revision's (default: where this branch left main),
# in one Wine session and on one display, the two builds taking turns round by round:
#   timing  wizard_slide_bench_win.exe (this tree's bench source, built against each tree), one round of
#           interleaved pairs per turn; its lines are printed as they come, then per build the median, min
#           and max of each turn's medians, and each figure's ratio new / old of every round (the two builds'
#           turns of one round are a pair) with its median, min and max.
#   frames  the real uninstaller.exe of each build, run with -start -auto-close (the uninstall page slides
#           in when the window opens, the success page three seconds later) while x_window_frames captures
#           its window from outside, as the X server shows it, and counts the frames with unpainted pixels.
#
# Usage: bench/wizard_slide_bench.sh [--rev REV] [--rounds N] [--pairs N]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rev=$(git -C "$here" merge-base HEAD main)
rounds=3
pairs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --rev) rev=$(git -C "$here" rev-parse "$2"); shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

configure() {  # source folder, build folder
  [ -f "$2/build.ninja" ] && return 0
  cmake -S "$1" -B "$2" -G Ninja --toolchain "$1/cmake/toolchain-i686-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF > /dev/null
}

new_build="$here/build/bench-win32"
old_src="$here/build/bench-rev/${rev:0:12}/src"
old_build="$here/build/bench-rev/${rev:0:12}/build"
if [ ! -d "$old_src" ]; then
  mkdir -p "$old_src"
  git -C "$here" archive "$rev" | tar -x -C "$old_src"
fi
# The same measurement on both sides.
cp "$here/bench/wizard_slide_bench_win.cpp" "$here/bench/bench_support_win.h" "$old_src/bench/"
configure "$here" "$new_build"
configure "$old_src" "$old_build"
for build in "$new_build" "$old_build"; do
  cmake --build "$build" -j 6 --target uninstaller wizard_slide_bench_win > /dev/null
done
frames_tool="$new_build/x_window_frames"
c++ -O2 -std=c++20 -o "$frames_tool" "$here/bench/x_window_frames.cpp" -lX11

session="$new_build"
. "$here/tools/wine-env" "$session"
# A server of this prefix that runs already belongs to another run: it is not this one's to end.
ours=1
for pid in $(pgrep -x "wineserver|wineserver64" || true); do
  if tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then ours=0; fi
done
"$here/tools/wine-session" start "$session"
. "$here/tools/wine-env" "$session"
name="Slide Bench $$"
work_unix="$WINEPREFIX/drive_c/slide_bench_$$"
work="C:\\slide_bench_$$"
out="$session/slide-frames"
rm -rf "$out"
trap 'rm -rf "$work_unix"; [ "$ours" = 0 ] || "$here/tools/wine-session" stop "$session"' EXIT

frames_run() {  # uninstaller.exe, out folder
  rm -rf "$work_unix" && mkdir -p "$work_unix/app" "$2"
  echo "sample" > "$work_unix/app/app.txt"
  printf '[Report]\r\nReport Version=1.0.0\r\n[Application]\r\nName=%s\r\nInstall Path=%s\\app\r\n[Configuration]\r\nShortcut-Menu=0\r\nShortcut-Desktop=0\r\n[Installation]\r\nUser Install=1\r\n' \
    "$name" "$work" > "$work_unix/report.ini"
  "$frames_tool" "$name Uninstaller" 20000 "$2" 30000 > "$2/frames.txt" &
  local capture=$!
  wine "$1" -start -auto-close -r "$work\\report.ini" > /dev/null 2>&1 || true
  wait "$capture" || true
  tail -n 1 "$2/frames.txt"
}

declare -A summary
for round in $(seq "$rounds"); do
  for side in old new; do
    build=$old_build
    [ "$side" = new ] && build=$new_build
    echo "== round $round, $side build"
    wine "$build/bin/wizard_slide_bench_win.exe" "$pairs" | tr -d '\r' | tee "$out-$side-$round.txt"
    mkdir -p "$out"
    line=$(frames_run "$build/bin/uninstaller.exe" "$out/$side-$round")
    echo "frames of two slides: $line"
    summary[$side]+="$(grep -E '^(slide|baseline|step work).* median ' "$out-$side-$round.txt" | sed 's/^/'"$round"' /')
$round frames $line
"
  done
done

for side in old new; do
  echo "== $side build ($([ "$side" = old ] && echo "${rev:0:12}" || echo "this tree")): each round's medians, then their median/min/max"
  printf '%s' "${summary[$side]}" | awk '
    $2 == "frames" { frames += $4; unpainted += $6; opening += $8; next }
    { key = $0; sub(/^[0-9]+ /, "", key); sub(/ +median.*/, "", key)
      value = $0; sub(/.*median +x?/, "", value); sub(/ .*/, "", value)
      if (!(key in values)) order[++n] = key
      values[key] = values[key] " " value }
    END {
      for (i = 1; i <= n; ++i) {
        k = order[i]; count = split(values[k], v, " ")
        for (a = 2; a <= count; ++a)
          for (b = a; b > 1 && v[b - 1] + 0 > v[b] + 0; --b) { t = v[b]; v[b] = v[b - 1]; v[b - 1] = t }
        printf "%-34s median %s  min %s  max %s  (rounds:%s)\n", k, v[int((count + 1) / 2)], v[1], v[count], values[k]
      }
      printf "frames captured %d, with unpainted pixels %d (and %d while the window opened)\n", frames, unpainted, opening
    }'
done

echo "== per round, new / old (this tree against ${rev:0:12}): median, min, max"
old_summary=$(printf '%s' "${summary[old]}") new_summary=$(printf '%s' "${summary[new]}") python3 - << 'EOF2'
import os, re, statistics
def figures(text):
    found = {}
    for line in text.splitlines():
        parts = line.split(" ", 1)
        if len(parts) < 2 or parts[1].startswith("frames"):
            continue
        m = re.match(r"(.*?)\s+median\s+x?([0-9.]+)", parts[1])
        if m:
            found[(parts[0], m.group(1).strip())] = float(m.group(2))
    return found
old, new = figures(os.environ["old_summary"]), figures(os.environ["new_summary"])
keys = []
for (_, key) in new:
    if key not in keys:
        keys.append(key)
for key in keys:
    ratios = [new[(r, k)] / old[(r, k)] for (r, k) in new if k == key and (r, k) in old and old[(r, k)] > 0]
    if ratios:
        print("%-34s median %.3f  min %.3f  max %.3f  (%d rounds)" % (key, statistics.median(ratios), min(ratios), max(ratios), len(ratios)))
EOF2
