#!/usr/bin/env bash
# Timing under Wine: the time from a hotkey request to ShowCalc's entry over CAPTURES captures
# (median, percentiles, overhead beyond the 100 ms wait), then the start-up of Zanty.exe
# against the least tray program over STARTS starts of each.
#   bash tests/robust/timing.sh [CAPTURES [STARTS]]     (default 100 and 15)
source "$(dirname "$0")/command.sh"
robust_run captures.sh "${1:-100}"
robust_run startup.sh "${2:-15}"
