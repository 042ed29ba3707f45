#!/usr/bin/env bash
# Runs a Windows program under Wine in the test run's prefix and display; exit code is the program's.
source "$(dirname "$0")/wine-env.sh"
: "${WINEPREFIX:?WINEPREFIX is not set: run the tests through scripts/test.sh}"
exec wine "$@"
