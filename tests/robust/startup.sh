#!/usr/bin/env bash
# Start-up of Zanty.exe against the least tray program (zan-minimal.exe): from process
# creation to the icon in the notification area, RUNS starts of each in turn (zan-startup).
# Its report is kept in the artefact folder as startup.txt.
#   startup.sh ZANTY_EXE DOUBLE_DLL E2E_HELPER_DIR ARTEFACT_DIR ROBUST_HELPER_DIR RUNS
source "$(dirname "$0")/lib.sh"
runs=${1:?number of starts}

(cd "$run" && wine zan-startup.exe "$runs" "$(winpath "$run/Zanty.exe")" \
  "$(winpath "$run/zan-minimal.exe")") | tr -d '\r' | tee "$art/startup.txt"
check "every start showed its icon and ended" 0 "${PIPESTATUS[0]}"
finish
