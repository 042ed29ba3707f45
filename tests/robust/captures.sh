#!/usr/bin/env bash
# N captures in a row through hotkey requests, each checked against the amount marked in the
# editor, with the program's resources watched along the way and the time from the request to
# ShowCalc measured (zan-captures). Its report is kept in the artefact folder as captures.txt.
#   captures.sh N
source "$(dirname "$0")/../harness/lib.sh"
begin double
count=${1:?number of captures}

export ZANTO_DOUBLE_STAMPS=$(winpath "$run/stamps.log")
start_zanty || { fail "Zanty.exe starts"; finish; }
editor Quelle "Betrag: 0,00 DM"
(cd "$run" && wine zan-captures.exe "$count" Quelle) | tr -d '\r' | tee "$art/captures.txt"
check "$count captures, each with the right amount and no growth" 0 "${PIPESTATUS[0]}"
check_true "afterwards the icon is still there" icon_kept
request WM_Quit
check "afterwards a quit request ends the program with exit code 0" 0 "$(ended)"
finish
