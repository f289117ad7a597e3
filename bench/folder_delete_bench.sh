#!/usr/bin/env bash
# Times the removal of a tree (20,000 files in 2,000 folders by default) under Wine: a command under test
# against a minimal Win32 deleter (FindFirstFileW + DeleteFileW + RemoveDirectoryW, no checks), against
# `cmd /c rd /s /q` under the same Wine, against native `rm -rf`, and against the start of Wine itself
# (`wine cmd /c exit`, no tree), each on an identical copy of the tree. Every round runs each command once,
# in an order that turns round by round, so that all of them meet the same load; each round gives one
# ratio tested / reference per reference, and of those the median, minimum and maximum are printed.
#
# Usage: bench/folder_delete_bench.sh [--runs N] [--files N] [--folders N] [--prepare CMD] [--baseline CMD]
#                                     [--own-time] [--no-references] [-- CMD...]
#   CMD runs through bash with {tree} replaced by the tree's Windows path, {tree_unix} by its Unix path,
#   {work} and {work_unix} by those of a scratch folder beside it; quote them ('{tree}'), since Windows
#   paths hold backslashes. The default CMD runs the DeleteTree program. --prepare runs an untimed command
#   with the same replacements before each timed one, for example to write a report that names {tree}:
#     bench/folder_delete_bench.sh --prepare "make-report '{tree}' > '{work_unix}/report.ini'" \
#       -- "wine build/win32/bin/uninstaller.exe -silent -r '{work}\\report.ini'"
# --baseline adds a second command (an older build, say) to every round, on its own copy.
# --own-time takes the milliseconds that the tested command, the baseline and the minimal deleter print as
# their last line (the time without Wine's start) in place of the wall time. --no-references skips rd,
# rm -rf and Wine's start (the minimal deleter stays).
#
# Wine runs in a session of this bench's own (its own prefix below the bench build): a session of the
# tests or of another bench is never ended by it, and its own server is ended only when this run started it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=5
files=20000
folders=2000
prepare=""
baseline=""
own_time=0
references=1
build="$here/build/bench-win32"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --folders) folders=$2; shift 2 ;;
    --prepare) prepare=$2; shift 2 ;;
    --baseline) baseline=$2; shift 2 ;;
    --own-time) own_time=1; shift ;;
    --no-references) references=0; shift ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
command="${*:-wine $build/bin/folder_delete_bench_win.exe delete '{tree}'}"
minimal="wine $build/bin/folder_delete_bench_win.exe delete-minimal '{tree}'"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja --toolchain "$here/cmake/toolchain-i686-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF > /dev/null
fi
cmake --build "$build" -j 3 > /dev/null

session="$build/delete-bench-session"
mkdir -p "$session"
. "$here/tools/wine-env" "$session"
# Whether this prefix's server runs already (another run of this bench): then it is not ours to end.
server_running() {
  local pid
  for pid in $(pgrep -x "wineserver|wineserver64" || true); do
    if tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      return 0
    fi
  done
  return 1
}
ours=1
! server_running || ours=0
"$here/tools/wine-session" start "$session" > /dev/null
. "$here/tools/wine-env" "$session"

name="bench_delete_$$"
unix_work="$WINEPREFIX/drive_c/$name"
work="C:\\$name"
rm -rf "$unix_work"
mkdir -p "$unix_work"
finish() {
  rm -rf "$unix_work"
  [ "$ours" = 0 ] || "$here/tools/wine-session" stop "$session"
}
trap finish EXIT

echo "making a tree of $files files in $folders folders"
wine "$build/bin/folder_delete_bench_win.exe" generate "$work\\source" "$files" "$folders"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
substitute() {  # <text> <tree> <tree_unix>
  local text=$1
  text=${text//\{tree_unix\}/$3}
  text=${text//\{tree\}/$2}
  text=${text//\{work_unix\}/$unix_work}
  text=${text//\{work\}/$work}
  printf '%s' "$text"
}
# Times one command on a fresh copy of the tree and checks that the tree is gone afterwards.
time_on_copy() {  # <label> <command with placeholders> <own time: 0|1> <needs a tree: 0|1>
  local copy="$1" unix_tree="$unix_work/$1" tree="$work\\$1"
  if [ "$4" = 1 ]; then
    cp -a "$unix_work/source" "$unix_tree"
    sync  # the copy's write-back would otherwise land in the timed part
  fi
  if [ -n "$prepare" ] && { [ "$copy" = tested ] || [ "$copy" = baseline ]; }; then
    bash -c "$(substitute "$prepare" "$tree" "$unix_tree")" > /dev/null
  fi
  local start end printed
  start=$(now_ms)
  printed=$(bash -c "$(substitute "$2" "$tree" "$unix_tree")" 2> /dev/null | tr -d '\r' | tail -n 1) || true
  end=$(now_ms)
  if [ -e "$unix_tree" ]; then
    echo "$copy: the tree was not removed ($(find "$unix_tree" | wc -l) entries left)" >&2
    exit 1
  fi
  if [ "$3" = 1 ] && [[ "$printed" =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
    printf '%.0f\n' "$printed"
  else
    echo $((end - start))
  fi
}
per_file() { awk -v ms="$1" -v n="$files" 'BEGIN { printf "%.1f", (n > 0 ? 1000 * ms / n : 0) }'; }
spread() { sort -g | awk '{ a[NR] = $1 } END { printf "median %.3f, min %.3f, max %.3f", a[int((NR + 1) / 2)], a[1], a[NR] }'; }

labels=(tested minimal)
commands=("$command" "$minimal")
own=("$own_time" "$own_time")
trees=(1 1)
if [ -n "$baseline" ]; then
  labels+=(baseline); commands+=("$baseline"); own+=("$own_time"); trees+=(1)
fi
if [ "$references" = 1 ]; then
  labels+=(rd rm wine-start)
  commands+=("wine cmd /c rd /s /q '{tree}'" "rm -rf '{tree_unix}'" "wine cmd /c exit")
  own+=(0 0 0)
  trees+=(1 1 0)
fi
count=${#labels[@]}
declare -A ms ratios
for run in $(seq "$runs"); do
  # Each round starts with the next command, so that none always meets the others' after-effects.
  for ((k = 0; k < count; ++k)); do
    i=$(( (k + run - 1) % count ))
    ms[$i]+="$(time_on_copy "${labels[$i]}" "${commands[$i]}" "${own[$i]}" "${trees[$i]}") "
  done
  line="run $run:"
  for ((i = 0; i < count; ++i)); do
    value=$(echo "${ms[$i]}" | awk '{ print $NF }')
    line+=" ${labels[$i]} $value ms"
    [ "$i" = 0 ] && tested_now=$value
    if [ "$i" != 0 ]; then
      ratios[$i]+="$(awk -v t="$tested_now" -v b="$value" 'BEGIN { printf "%.3f", (b > 0 ? t / b : 0) }') "
    fi
  done
  echo "$line"
done
echo "tested: $command"
[ -z "$baseline" ] || echo "baseline: $baseline"
echo "minimal: $minimal"
[ "$own_time" = 0 ] || echo "(tested, baseline and minimal by the time they print themselves, without Wine's start)"
for ((i = 0; i < count; ++i)); do
  m=$(echo "${ms[$i]}" | tr ' ' '\n' | grep . | spread | sed 's/median \([0-9.]*\).*/\1/')
  echo "${labels[$i]}: median of $runs runs $m ms, $(per_file "$m") us a file"
done
for ((i = 1; i < count; ++i)); do
  echo "tested / ${labels[$i]} per run: $(echo "${ratios[$i]}" | tr ' ' '\n' | grep . | spread)"
done
# The baseline against the same references, run by run, so that before and after read alike.
if [ -n "$baseline" ]; then
  for ((i = 1; i < count; ++i)); do
    [ "${labels[$i]}" = baseline ] && continue
    echo "baseline / ${labels[$i]} per run: $(paste -d ' ' <(echo "${ms[2]}" | tr ' ' '\n' | grep .) \
      <(echo "${ms[$i]}" | tr ' ' '\n' | grep .) | awk '{ printf "%.3f\n", ($2 > 0 ? $1 / $2 : 0) }' | spread)"
  done
fi
