#!/usr/bin/env bash
# CPU that an open, untouched wizard costs: for each program given (uninstaller.exe builds, and
# bare_window.exe of bench/bare_window_win.cpp as the baseline), start it under Wine in a build folder's
# prefix on an install report, let it settle, then read the CPU time of its Wine process, of the display's
# Xvfb and of the prefix's wineserver over a window of seconds. Programs are interleaved round by round;
# each figure is the median (min-max) over the rounds, in percent of one core. The last program given is
# the baseline: for every other one each round gives its difference to it (percentage points) and, where
# the baseline used any CPU, their ratio, of which the median, minimum and maximum are printed.
#
#   tools/wine-session start build/win32
#   bench/wizard_idle_cpu.sh [--rounds N] [--seconds S] build/win32 old/uninstaller.exe new/uninstaller.exe \
#                            build/bench-win32/bin/bare_window.exe
#
# Run it alone: other Wine programs on the same display or prefix show in the Xvfb and wineserver figures.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=5
seconds=30
settle=5
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) break ;;
  esac
done
build=$(cd "$1" && pwd)
shift
programs=("$@")
[ ${#programs[@]} -gt 0 ] || { echo "usage: $0 [--rounds N] [--seconds S] <build> <program.exe>..." >&2; exit 2; }
. "$here/tools/wine-env" "$build"
[ -n "${DISPLAY:-}" ] || { echo "no display: run tools/wine-session start $build first" >&2; exit 2; }

xvfb=$(cat "$build/xvfb.pid" 2> /dev/null || true)
[ -n "$xvfb" ] && [ -d "/proc/$xvfb" ] || { echo "no Xvfb of $build (the display is not the session's own)" >&2; exit 2; }
# The prefix's own server, told apart from other prefixes' by its environment.
server=""
for pid in $(pgrep -x "wineserver|wineserver64" || true); do
  if tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
    server=$pid
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/data"
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }
printf '[Report]\r\nReport Version=1.0.0\r\n[Application]\r\nName=Idle Bench App\r\nInstall Path=%s\r\nData Path=%s\r\n[Configuration]\r\nShortcut-Menu=0\r\nShortcut-Desktop=0\r\n[Installation]\r\nUser Install=1\r\n' \
  "$(winpath "$work/app")" "$(winpath "$work/data")" > "$work/report.ini"

# Nanoseconds on the CPU of every thread of a process.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r ns _ < "$t" 2> /dev/null || continue
    total=$((total + ns))
  done
  echo "$total"
}

percent() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / (s * 1e7) }'; }

declare -A figures
for ((r = 0; r < rounds; r++)); do
  for p in "${!programs[@]}"; do
    exe=${programs[$p]}
    wine "$exe" -r "$(winpath "$work/report.ini")" > /dev/null 2>&1 < /dev/null &
    pid=$!
    sleep "$settle"
    if ! kill -0 "$pid" 2> /dev/null; then
      echo "$exe ended before it was measured" >&2
      exit 1
    fi
    a_p=$(cpu_ns "$pid")
    a_x=$(cpu_ns "$xvfb")
    a_s=$([ -n "$server" ] && cpu_ns "$server" || echo 0)
    sleep "$seconds"
    b_p=$(cpu_ns "$pid")
    b_x=$(cpu_ns "$xvfb")
    b_s=$([ -n "$server" ] && cpu_ns "$server" || echo 0)
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    figures[$p,process]+="$(percent "$a_p" "$b_p") "
    figures[$p,xvfb]+="$(percent "$a_x" "$b_x") "
    figures[$p,server]+="$(percent "$a_s" "$b_s") "
    echo "round $((r + 1)) $(basename "$(dirname "$exe")")/$(basename "$exe"): process $(percent "$a_p" "$b_p") %," \
      "Xvfb $(percent "$a_x" "$b_x") %, wineserver $(percent "$a_s" "$b_s") %"
  done
done

summary() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f (%.3f-%.3f)", m, v[1], v[NR] }'; }
echo "percent of one core over ${seconds} s with the window open, median (min-max) of $rounds rounds"
for p in "${!programs[@]}"; do
  echo "${programs[$p]}"
  for what in process xvfb server; do
    printf '  %-10s %s\n' "$what" "$(echo "${figures[$p,$what]}" | summary)"
  done
done
last=$((${#programs[@]} - 1))
# Round by round against the baseline's figure of the same round.
paired() {  # <subject figures> <baseline figures>
  awk -v a="$1" -v b="$2" 'BEGIN {
    n = split(a, s, " "); split(b, t, " ")
    for (i = 1; i <= n; ++i) { d[i] = s[i] - t[i]; if (t[i] > 0) r[++m] = s[i] / t[i] }
    for (i = 1; i <= n; ++i) for (j = i; j > 1 && d[j - 1] > d[j]; --j) { x = d[j]; d[j] = d[j - 1]; d[j - 1] = x }
    for (i = 1; i <= m; ++i) for (j = i; j > 1 && r[j - 1] > r[j]; --j) { x = r[j]; r[j] = r[j - 1]; r[j - 1] = x }
    printf "difference %+.3f (%+.3f to %+.3f) points", d[int((n + 1) / 2)], d[1], d[n]
    if (m == n) printf ", ratio x%.2f (x%.2f to x%.2f)", r[int((m + 1) / 2)], r[1], r[m]
    else printf ", ratio not told (the baseline used no CPU in %d of %d rounds)", n - m, n
  }'
}
if [ "$last" -gt 0 ]; then
  echo "per round against the baseline ${programs[$last]}: median (min to max)"
  for ((p = 0; p < last; ++p)); do
    echo "${programs[$p]}"
    for what in process xvfb server; do
      printf '  %-10s %s\n' "$what" "$(paired "${figures[$p,$what]}" "${figures[$last,$what]}")"
    done
  done
fi
