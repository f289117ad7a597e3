#!/usr/bin/env bash
# Times the removal of a tree of 20,000 files in 2,000 folders under Wine: a command under test against
# `cmd /c rd /s /q` under the same Wine and against native `rm -rf`, each on an identical copy of the tree,
# in the same run, and prints the medians and their ratios.
#
# Usage: bench/folder_delete_bench.sh [--runs N] [--files N] [--folders N] [--prepare CMD] [--baseline CMD]
#                                     [--own-time] [--no-references] [-- CMD...]
#   CMD runs through bash with {tree} replaced by the tree's Windows path, {tree_unix} by its Unix path,
#   {work} and {work_unix} by those of a scratch folder beside it; quote them ('{tree}'), since Windows
#   paths hold backslashes. The default CMD runs the DeleteTree program. --prepare runs an untimed command
#   with the same replacements before each timed one, for example to write a report that names {tree}:
#     bench/folder_delete_bench.sh --prepare "make-report '{tree}' > '{work_unix}/report.ini'" \
#       -- "wine build/win32/bin/uninstaller.exe -silent -r '{work}\\report.ini'"
# --baseline runs a second command (an older build, say) in the same runs, right after the tested one, on
# its own copy (the two take turns at going first), and prints both per file and the ratio tested / baseline of each run (median, min, max).
# --own-time takes the milliseconds that a command prints as its last line (the DeleteTree program's
# time, without Wine's start) in place of the wall time. --no-references skips rd and rm -rf.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=3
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

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja --toolchain "$here/cmake/toolchain-i686-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF > /dev/null
fi
cmake --build "$build" > /dev/null
"$here/tools/wine-session" start "$build"
trap '"$here/tools/wine-session" stop "$build"' EXIT
. "$here/tools/wine-env" "$build"

name="bench_delete_$$"
unix_work="$WINEPREFIX/drive_c/$name"
work="C:\\$name"
rm -rf "$unix_work"
mkdir -p "$unix_work"
trap 'rm -rf "$unix_work"; "$here/tools/wine-session" stop "$build"' EXIT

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
time_on_copy() {  # <label> <command with placeholders>
  local copy="$1" unix_tree="$unix_work/$1" tree="$work\\$1"
  cp -a "$unix_work/source" "$unix_tree"
  sync  # the copy's write-back would otherwise land in the timed part
  [ -z "$prepare" ] || bash -c "$(substitute "$prepare" "$tree" "$unix_tree")" > /dev/null
  local start end printed
  start=$(now_ms)
  printed=$(bash -c "$(substitute "$2" "$tree" "$unix_tree")" 2> /dev/null | tail -n 1) || true
  end=$(now_ms)
  if [ -e "$unix_tree" ]; then
    echo "$copy: the tree was not removed ($(find "$unix_tree" | wc -l) entries left)" >&2
    exit 1
  fi
  if [ "$own_time" = 1 ] && [[ "$printed" =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
    printf '%.0f\n' "$printed"
  else
    echo $((end - start))
  fi
}
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

per_file() { awk -v ms="$1" -v n="$files" 'BEGIN { printf "%.1f", 1000 * ms / n }'; }
tested=() base=() ratios=() rd=() rm=()
for run in $(seq "$runs"); do
  # The two take turns at going first, so that neither always meets the other's after-effects.
  if [ -n "$baseline" ] && [ $((run % 2)) = 0 ]; then
    base+=("$(time_on_copy baseline "$baseline")")
    tested+=("$(time_on_copy tested "$command")")
  else
    tested+=("$(time_on_copy tested "$command")")
    [ -z "$baseline" ] || base+=("$(time_on_copy baseline "$baseline")")
  fi
  line="run $run: tested ${tested[-1]} ms ($(per_file "${tested[-1]}") us a file)"
  if [ -n "$baseline" ]; then
    ratios+=("$(awk -v t="${tested[-1]}" -v b="${base[-1]}" 'BEGIN { printf "%.3f", t / b }')")
    line+=", baseline ${base[-1]} ms ($(per_file "${base[-1]}") us a file), tested / baseline ${ratios[-1]}"
  fi
  if [ "$references" = 1 ]; then
    rd+=("$(time_on_copy rd "wine cmd /c rd /s /q '{tree}'")")
    rm+=("$(time_on_copy rm "rm -rf '{tree_unix}'")")
    line+=", cmd rd ${rd[-1]} ms, rm -rf ${rm[-1]} ms"
  fi
  echo "$line"
done
echo "command: $command"
t=$(median "${tested[@]}")
echo "median of $runs runs: tested $t ms, $(per_file "$t") us a file"
if [ -n "$baseline" ]; then
  b=$(median "${base[@]}")
  echo "baseline: $baseline"
  echo "median of $runs runs: baseline $b ms, $(per_file "$b") us a file"
  printf '%s\n' "${ratios[@]}" | sort -n | awk '{ a[NR] = $1 } END {
    printf "tested / baseline: median %.3f, min %.3f, max %.3f (below 1: the tested command is faster)\n",
      a[int((NR + 1) / 2)], a[1], a[NR] }'
fi
if [ "$references" = 1 ]; then
  r=$(median "${rd[@]}") n=$(median "${rm[@]}")
  echo "median of $runs runs: wine cmd /c rd /s /q $r ms, native rm -rf $n ms"
  awk -v t="$t" -v r="$r" -v n="$n" 'BEGIN {
    printf "rd / tested = %.2f (above 1: the tested command is faster)\n", r / t
    printf "rm -rf / tested = %.2f\n", n / t }'
fi
