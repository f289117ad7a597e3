#!/usr/bin/env bash
# The PNG decoder of this tree against the one of an earlier commit: decode times natively and under Wine
# (with GDI+ beside them), and the size of the program. The earlier commit is exported into the build
# folder and built there. Runs of the two alternate, each pair in turns, so that the machine's drift
# weighs on both; each pair gives one ratio (this tree / the earlier one), of which the median, the least
# and the most are shown.
# Usage: bench/png_decoder_compare.sh BASE_COMMIT [file.png ...]   (PAIRS=11 by default; the wizard's two
# pictures and two larger pictures made with ImageMagick when no file is given; Wine runs in the test
# prefix of build/win32)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
base=${1:?usage: bench/png_decoder_compare.sh BASE_COMMIT [file.png ...]}
shift
pairs=${PAIRS:-11}
work=build/compare
mkdir -p "$work"

rm -rf "$work/base-src"
mkdir -p "$work/base-src"
git archive "$base" | tar -x -C "$work/base-src"

files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  # A photograph-like picture (little to compress) and one of flat areas and edges, as screens have.
  [ -f "$work/plasma.png" ] || convert -seed 7 -size 1280x800 plasma:fractal -depth 8 "$work/plasma.png"
  [ -f "$work/flat.png" ] || convert -size 1280x800 xc:white -fill '#2060c0' -draw 'rectangle 40,40 600,400' \
    -fill '#e0a020' -draw 'circle 900,500 1100,600' -pointsize 48 -fill black -draw "text 80,700 'Uninstall'" \
    -depth 8 -define png:color-type=6 "$work/flat.png"
  files=(assets/wizard_cover.png assets/wizard_logo.png "$work/plasma.png" "$work/flat.png")
fi

build_side() {  # source folder, build folder name
  local src=$1 name=$2
  cmake -S "$src" -B "$work/$name-native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DUNINSTALLER_BENCH=ON \
    -DUNINSTALLER_TESTS=OFF > /dev/null
  cmake --build "$work/$name-native" --target png_decoder_bench -j 6 > /dev/null
  cmake -S "$src" -B "$work/$name-win32" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/toolchain-i686-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DUNINSTALLER_BENCH=ON -DUNINSTALLER_TESTS=OFF > /dev/null
  cmake --build "$work/$name-win32" --target png_decoder_bench_win uninstaller -j 6 > /dev/null
}
echo "building $base and this tree"
build_side "$work/base-src" base
build_side "$here" subject

run() {  # side, native|wine
  if [ "$2" = native ]; then
    "$work/$1-native/bin/png_decoder_bench" "${files[@]}"
  else
    tools/wine-run build/win32 "$work/$1-win32/bin/png_decoder_bench_win.exe" "${files[@]}" 2> /dev/null | tr -d '\r'
  fi
}

for where in native wine; do
  : > "$work/$where.log"
  for ((i = 0; i < pairs; ++i)); do
    if ((i % 2 == 0)); then order=(base subject); else order=(subject base); fi
    for side in "${order[@]}"; do
      run "$side" "$where" | sed "s/^/$i $side /" >> "$work/$where.log"
    done
  done
done

python3 - "$work" "$pairs" "${files[@]}" << 'EOF'
import re, statistics, sys
work, pairs, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
def figures(where):
    ours, gdiplus = {}, {}
    current = None
    for line in open("%s/%s.log" % (work, where)):
        pair, side, text = line.rstrip("\n").split(" ", 2)
        m = re.match(r"(\S+) \(.*\): decoded in ([0-9.]+) ms", text)
        if m:
            current = m.group(1)
            ours[(int(pair), side, current)] = float(m.group(2))
        m = re.match(r"\s+GDI\+ decodes it in ([0-9.]+) ms", text)
        if m:
            gdiplus[(int(pair), side, current)] = float(m.group(1))
    return ours, gdiplus
def spread(values):
    return "median %.3f (%.3f to %.3f)" % (statistics.median(values), min(values), max(values))
for where in ("native", "wine"):
    ours, gdiplus = figures(where)
    print("== %s, %d pairs" % (where, pairs))
    for f in files:
        base = [ours[(p, "base", f)] for p in range(pairs)]
        subject = [ours[(p, "subject", f)] for p in range(pairs)]
        print("%s: before %.3f ms, after %.3f ms (medians); after/before per pair %s" % (
            f, statistics.median(base), statistics.median(subject),
            spread([s / b for s, b in zip(subject, base)])))
        if gdiplus:
            for side, label in (("base", "before"), ("subject", "after")):
                ratios = [ours[(p, side, f)] / gdiplus[(p, side, f)] for p in range(pairs)]
                print("  %s: ours/GDI+ %s" % (label, spread(ratios)))
EOF

echo "== program size"
for side in base subject; do
  echo "$side: $(bench/exe_size.sh "$work/$side-win32" | head -n 1)"
done
bench/exe_size.sh "$work/base-win32" > "$work/base-size.txt"
bench/exe_size.sh "$work/subject-win32" > "$work/subject-size.txt"
diff "$work/base-size.txt" "$work/subject-size.txt" || true
