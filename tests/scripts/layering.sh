#!/usr/bin/env bash
# The include rules hold: layers point one way (app -> lyra -> orb -> platform), and a file without _win in
# its name reaches no Windows header and no *_win.h header. Each broken include is printed as file:line.
set -euo pipefail
source_dir=$2
exec python3 "$source_dir/tests/scripts/layering.py" "$source_dir"
