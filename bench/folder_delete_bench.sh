#!/usr/bin/env bash
# Times the removal of a tree of 20,000 files in 2,000 folders under Wine: a command under test against
# `cmd /c rd /s /q` under the same Wine and against native `rm -rf`, each on an identical copy of the tree,
# in the same run, and prints the medians and their ratios.
#
# Usage: bench/folder_delete_bench.sh [--runs N] [--files N] [--folders N] [--prepare CMD] [-- CMD...]
#   CMD runs through bash with {tree} replaced by the tree's Windows path, {tree_unix} by its Unix path,
#   {work} and {work_unix} by those of a scratch folder beside it; quote them ('{tree}'), since Windows
#   paths hold backslashes. The default CMD runs the DeleteTree program. --prepare runs an untimed command
#   with the same replacements before each timed one, for example to write a report that names {tree}:
#     bench/folder_delete_bench.sh --prepare "make-report '{tree}' > '{work_unix}/report.ini'" \
#       -- "wine build/win32/bin/uninstaller.exe -silent -r '{work}\\report.ini'"
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=3
files=20000
folders=2000
prepare=""
build="$here/build/bench-win32"
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --files) files=$2; shift 2 ;;
    --folders) folders=$2; shift 2 ;;
    --prepare) prepare=$2; shift 2 ;;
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
  local start end
  start=$(now_ms)
  bash -c "$(substitute "$2" "$tree" "$unix_tree")" > /dev/null 2>&1 || true
  end=$(now_ms)
  if [ -e "$unix_tree" ]; then
    echo "$copy: the tree was not removed ($(find "$unix_tree" | wc -l) entries left)" >&2
    exit 1
  fi
  echo $((end - start))
}
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

tested=() rd=() rm=()
for run in $(seq "$runs"); do
  tested+=("$(time_on_copy tested "$command")")
  rd+=("$(time_on_copy rd "wine cmd /c rd /s /q '{tree}'")")
  rm+=("$(time_on_copy rm "rm -rf '{tree_unix}'")")
  echo "run $run: tested ${tested[-1]} ms, cmd rd ${rd[-1]} ms, rm -rf ${rm[-1]} ms"
done
t=$(median "${tested[@]}") r=$(median "${rd[@]}") n=$(median "${rm[@]}")
echo "command: $command"
echo "median of $runs runs: tested $t ms, wine cmd /c rd /s /q $r ms, native rm -rf $n ms"
awk -v t="$t" -v r="$r" -v n="$n" 'BEGIN {
  printf "rd / tested = %.2f (above 1: the tested command is faster)\n", r / t
  printf "rm -rf / tested = %.2f\n", n / t }'
