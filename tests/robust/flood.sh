#!/usr/bin/env bash
# A flood of 1,000 requests of every kind during a capture is dropped whole, and the program
# answers afterwards. With the real library, 1,500 settings requests open one settings dialog.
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
check "afterwards a quit request ends the program with exit code 0" 0 "$(ended)"

# The real library: each settings request that arrives while its dialog is open brings that
# dialog to the front instead of opening another inside it. The hotkey request behind the
# flood is handled after all of it and opens the converter over the one settings dialog.
cp "$ZAN_LIBRARY" "$run/Zanto.dll"
start_hotkey_zanty || finish
check "1,500 settings requests went out" "1500 posted" \
  "$(probe flood "$zanty_window" "$WM_TrayOrRequest" 0 1500 "$WM_Opt")"
# The system shows a dialog once its loop first finds the queue empty: here, once the flood
# has been handled.
await "the settings dialog shows after the flood" probe wait options 1000
request WM_HK_Chg @Ziel
probe wait calc 30000 >/dev/null || fail "the converter did not open after the flood"
# dialogs: how many dialogs are shown; dialogs_are N: as many as N
dialogs() { probe windows '#32770' | awk '$3 == 1' | wc -l; }
dialogs_are() { [ "$(dialogs)" -eq "$1" ]; }
wait_for 10 dialogs_are 2  # the converter exists before it is shown
check "after 1,500 settings requests: one settings dialog and the converter" 2 "$(dialogs)"
check "the converter got the amount" "250,00" "$(probe text calc "$IDC_BETRAG")"
check_true "after 1,500 settings requests: the program answers" answers
check_true "after 1,500 settings requests: the icon is still there" icon_kept
shot flood-settings
probe close calc >/dev/null
probe close options >/dev/null
check "both dialogs closed" 0 "$(dialogs)"
quit_zanty "after 1,500 settings requests"
finish
