#!/usr/bin/env bash
# Times a whole silent uninstall of a generated application (20,000 files in 2,000 folders by default),
# started from cmd under Wine, in the rounds of folder_delete_bench.sh: against the minimal Win32 deleter,
# `cmd /c rd /s /q` and native `rm -rf` on identical trees and against Wine's start (`wine cmd /c exit`),
# with per-round ratios. A small application (--files 10 --folders 2) shows the fixed cost of a run.
#
# Usage: bench/silent_uninstall_bench.sh [--exe PATH] [--baseline-exe PATH] [folder_delete_bench.sh options]
#   --exe takes another uninstaller.exe in place of the bench build's; --baseline-exe adds one (an older
#   build, say) to every round, so that the two compare pair by pair.
# Wine runs in the bench's own session; no session of the tests or of another bench is ended.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
exe="$here/build/bench-win32/bin/uninstaller.exe"
baseline_exe=""
pass=()
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe=$2; shift 2 ;;
    --baseline-exe) baseline_exe=$2; shift 2 ;;
    *) pass+=("$1"); shift ;;
  esac
done
# Wine's drive Z: is the Unix root.
windows_path() { printf 'Z:%s' "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" | tr '/' '\\'; }
report='[Report]\r\nReport Version=1.0.0\r\n[Application]\r\nName=Bench App\r\nInstall Path=%s\r\nData Path=%s\\data\r\n[Configuration]\r\nShortcut-Menu=0\r\nShortcut-Desktop=0\r\n[Installation]\r\nUser Install=1\r\n'
run() { printf '%s' "wine cmd /c '$(windows_path "$1")' -silent -r '{work}\\report.ini'"; }
baseline=()
[ -z "$baseline_exe" ] || baseline=(--baseline "$(run "$baseline_exe")")
# The report goes beside the application too, as the installer leaves it: that is what shows the uninstaller
# that the folder is the application's.
exec "$here/bench/folder_delete_bench.sh" "${pass[@]}" "${baseline[@]}" \
  --prepare "printf '$report' '{tree}' '{work}' > '{work_unix}/report.ini' && cp '{work_unix}/report.ini' '{tree_unix}/InstallReport.ini'" \
  -- "$(run "$exe")"
