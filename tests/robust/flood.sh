#!/usr/bin/env bash
# A flood of 1,000 requests of every kind during a capture is dropped whole, and the program
# answers afterwards.
source "$(dirname "$0")/../harness/lib.sh"
begin double

# ShowCalc runs a message loop for 3 s, as the converter dialog does: the flood is dispatched
# during the capture.
ZANTO_DOUBLE_LOOP_MS=3000 start_zanty || { fail "Zanty.exe starts"; finish; }
editor Ziel "Betrag: 250,00 DM"

# Right behind the hotkey request, while the capture waits for the copy.
check "the flood behind the request went out" "1000 posted" "$(flood 1000 Ziel)"
wait_entered ShowCalc
# And while ShowCalc runs.
check "the flood during ShowCalc went out" "1000 posted" "$(flood 1000)"
wait_calls ShowCalc 1
check "both floods were dropped: one capture, no settings, no menu" \
  'ShowCalc "250,00"|ShowCalc done' "$(calls | paste -sd'|')"
check "the menu did not open" "" "$(menu_shown)"
check_true "the program answers" answers
check_true "the icon is still there" icon_kept

request WM_HK_Chg @Ziel
wait_calls ShowCalc 2
check "afterwards a hotkey request is handled" "250,00" "$(last_calc)"
request WM_Quit
ended
check "afterwards a quit request ends the program with exit code 0" 0 "$code"
finish
