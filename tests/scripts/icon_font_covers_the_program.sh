#!/usr/bin/env bash
# The test and demo prefixes' icon font has a glyph for every private-use character the program draws:
# one it lacks shows as a missing-glyph box in tests and screenshots.
set -euo pipefail
source_dir=$2
pua='(E[0-9A-F]{3}|F[0-8][0-9A-F]{2})'  # the private-use area, U+E000 to U+F8FF
used=$(grep -rhoE "(0x|\\\\u|\\\\x)$pua\\b" \
         "$source_dir"/app "$source_dir"/lyra "$source_dir"/orb "$source_dir"/platform \
         --include='*.cpp' --include='*.h' |
       sed -E 's/^(0x|\\u|\\x)//' | sort -u)
drawn=$(grep -oE '^ *0x[EF][0-9A-F]{3}:' "$source_dir/tools/make-icon-font" | tr -d ' :' | sed 's/^0x//' | sort -u)
missing=$(comm -23 <(printf '%s\n' $used) <(printf '%s\n' $drawn))
if [ -n "$missing" ]; then
  echo "tools/make-icon-font draws no glyph for these characters the program uses:"
  for code in $missing; do
    grep -rnE "(0x|\\\\u|\\\\x)$code" "$source_dir"/app "$source_dir"/lyra "$source_dir"/orb "$source_dir"/platform \
      --include='*.cpp' --include='*.h' | head -n 1
  done
  exit 1
fi
