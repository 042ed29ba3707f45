#!/usr/bin/env bash
# Draws the medians of a benchmark run (bench.csv of bench/run.sh) as a bar chart PNG.
#
#   bash bench/plot.sh build/bench/bench.csv docs/performance-bench.png
set -euo pipefail
csv=$1 png=$2
rows=(Format/Zanto Format/snprintf Format/to_chars Format/ICU "" Parse/Zanto Parse/from_chars Parse/ICU "" Change/Zanto)
label_w=150 bar_w=560 row_h=26 top=40

declare -A ns
while IFS=, read -r name _ _ cpu _; do
  name=${name//\"/}
  [[ $name == *_median ]] && ns[${name%_median}]=$cpu
done <"$csv"
max=$(printf '%s\n' "${ns[@]}" | sort -g | tail -n 1)

draw=()
y=$top
for r in "${rows[@]}"; do
  if [ -n "$r" ]; then
    w=$(awk -v v="${ns[$r]}" -v m="$max" -v b="$bar_w" 'BEGIN { printf "%d", v / m * b + 1 }')
    colour=$([[ $r == */Zanto ]] && echo "#2e7d32" || echo "#90a4ae")
    draw+=(-fill black -draw "text 10,$((y + 17)) '$r'"
           -fill "$colour" -draw "rectangle $label_w,$((y + 4)) $((label_w + w)),$((y + row_h - 4))"
           -fill black -draw "text $((label_w + w + 8)),$((y + 17)) '$(printf '%.1f ns' "${ns[$r]}")'")
    y=$((y + row_h))
  else
    y=$((y + row_h / 2))
  fi
done
convert -size "$((label_w + bar_w + 110))x$((y + 16))" xc:white -font DejaVu-Sans -pointsize 13 \
  -fill black -draw "text 10,22 'Median CPU time per call (ns), lower is better; ours in green'" \
  "${draw[@]}" "$png"
