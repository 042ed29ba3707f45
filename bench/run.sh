#!/usr/bin/env bash
# Runs the benchmarks against peers in a Release build of their own and prints the ratios.
#
#   bash bench/run.sh                         5 repetitions, medians compared
#   bash bench/run.sh --benchmark_min_time=2  any further Google Benchmark options
#
# The medians are also kept in <dir>/bench.csv (dir: build/bench, or $ZAN_BENCH_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${ZAN_BENCH_DIR:-$root/build/bench}

cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j2 --target zan_bench >/dev/null
csv=$dir/bench.csv
"$dir/bench/zan_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$csv" --benchmark_out_format=csv "$@"

# Ratio of a peer's median CPU time to ours: how many times faster ours is.
awk -F, '
  /_median",/ { name = $1; gsub(/"/, "", name); sub(/_median$/, "", name); t[name] = $4 }
  # Nanoseconds per character of a run over n characters (the times are in milliseconds).
  function perchar(name, n,   ns) {
    ns = t[name] * 1e6 / n
    printf "  %-22s %7.2f ns per character   %s\n", name, ns, ns <= 10 ? "goal <= 10 ns: met" : "goal <= 10 ns: MISSED"
  }
  # The time of a rewrite over that of the finder, for the same text.
  function ratio(rewrite, find,   r) {
    r = t[rewrite] / t[find]
    printf "  %-22s %7.2fx the finder   %s\n", rewrite, r, r <= 1.2 ? "goal <= 1.2x: met" : "goal <= 1.2x: MISSED"
  }
  function row(peer, ours, goal) {
    r = t[peer] / t[ours]
    verdict = goal == "" ? "" : (r >= goal ? sprintf("goal >= %d: met", goal) : sprintf("goal >= %d: MISSED", goal))
    printf "  %-17s %9.1f ns   %-13s %9.1f ns   %6.2fx   %s\n", peer, t[peer], ours, t[ours], r, verdict
  }
  END {
    print ""
    print "Median CPU time per call, peer against ours (ratio: how many times faster ours is)"
    row("Format/snprintf", "Format/Zanto", 2)
    row("Format/to_chars", "Format/Zanto", "")
    row("Format/ICU", "Format/Zanto", 10)
    row("Parse/from_chars", "Parse/Zanto", "")
    row("Parse/ICU", "Parse/Zanto", 5)
    printf "  %-17s %9.1f ns\n", "Change/Zanto", t["Change/Zanto"]
    a = t["Amounts/65536"]
    printf "  %-17s %9.3f ms   every amount of 64 KiB of marked text   %s\n", "Amounts/65536", a, a < 1 ? "goal < 1 ms: met" : "goal < 1 ms: MISSED"
    perchar("Amounts/65536", 65536); perchar("Amounts/4194304", 4194304)
    ratio("RewriteMixed/65536", "Amounts/65536"); ratio("RewriteMixed/4194304", "Amounts/4194304")
    perchar("RewriteDigits/65536", 65536); perchar("RewriteDigits/4194304", 4194304)
    w = t["Rewrite/64KiB"]
    printf "  %-17s %9.3f ms   64 KiB with a thousand amounts converted   %s\n", "Rewrite/64KiB", w, w < 10 ? "goal < 10 ms: met" : "goal < 10 ms: MISSED"
  }' "$csv"
