#!/usr/bin/env bash
# Every C++ file of the tree is formatted as the project's .clang-format says. Each place that differs is
# printed as file:line:column; `clang-format -i FILE` formats it.
set -euo pipefail
source_dir=$2
cd "$source_dir"
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(find platform orb lyra app tests bench -name '*.cpp' -o -name '*.h' | sort)
"$format" --dry-run --Werror --style=file "${files[@]}"
