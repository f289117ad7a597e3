#!/usr/bin/env bash
# Times a whole silent uninstall of a generated application of 20,000 files in 2,000 folders, started from
# cmd under Wine, against `cmd /c rd /s /q` on an identical tree under the same Wine and against native
# `rm -rf`, in the same run. Options as for folder_delete_bench.sh (--runs N, --files N, --folders N).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# Wine's drive Z: is the Unix root.
exe="Z:$(printf '%s' "$here/build/bench-win32/bin/uninstaller.exe" | tr '/' '\\')"
report='[Report]\r\nReport Version=1.0.0\r\n[Application]\r\nName=Bench App\r\nInstall Path=%s\r\nData Path=%s\\data\r\n[Configuration]\r\nShortcut-Menu=0\r\nShortcut-Desktop=0\r\n[Installation]\r\nUser Install=1\r\n'
# The report goes beside the application too, as the installer leaves it: that is what shows the uninstaller
# that the folder is the application's.
exec "$here/bench/folder_delete_bench.sh" "$@" \
  --prepare "printf '$report' '{tree}' '{work}' > '{work_unix}/report.ini' && cp '{work_unix}/report.ini' '{tree_unix}/InstallReport.ini'" \
  -- "wine cmd /c '$exe' -silent -r '{work}\\report.ini'"
