#!/usr/bin/env bash
# Start-up of Zanty.exe against the least tray program (zan-minimal.exe): from process
# creation to the icon in the notification area, RUNS starts of each in turn (zan-startup).
# Its report is kept in the artefact folder as startup.txt.
#   startup.sh RUNS
source "$(dirname "$0")/../harness/lib.sh"
begin double
runs=${1:?number of starts}

(cd "$run" && wine zan-startup.exe "$runs" "$(winpath "$run/Zanty.exe")" \
  "$(winpath "$run/zan-minimal.exe")") | tr -d '\r' | tee "$art/startup.txt"
check "every start showed its icon and ended" 0 "${PIPESTATUS[0]}"
finish
