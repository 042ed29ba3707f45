#!/usr/bin/env bash
# Requests from outside: WM_TrayOrRequest posted by another process with the hotkey, settings and
# quit codes; quit and settings requests that arrive during a capture, whether started by the
# hotkey or from the menu, are dropped.
source "$(dirname "$0")/../../harness/lib.sh"
begin double

start_zanty || { fail "Zanty.exe starts"; finish; }
editor Ziel "Betrag: 250,00 DM"
editor Vorne "Preis: 12,50 EUR"

# wParam 0: no window is brought forward; the keystroke goes to the focus, in "Vorne".
request WM_HK_Chg 0
wait_calls ShowCalc 1
check "hotkey with wParam 0 copies from the focus" "12,50" "$(last_calc)"
check "hotkey with wParam 0 leaves the foreground alone" "Vorne" "$(probe fg)"

# A window in wParam: it is brought forward and copied from.
request WM_HK_Chg @Ziel
wait_calls ShowCalc 2
check "hotkey with a window copies from that window" "250,00" "$(last_calc)"
check "hotkey with a window brings it to the foreground" "Ziel" "$(probe fg)"

request WM_Opt
wait_calls ShowOptions 1
check "settings request calls ShowOptions" 1 "$(count_calls ShowOptions)"

# The double-click notification and the button-down notifications do nothing by themselves.
request WM_LBUTTONDBLCLK
request WM_LBUTTONDOWN
request WM_RBUTTONDOWN
request WM_Opt
wait_calls ShowOptions 2
check "double click and button down run no capture" 2 "$(count_calls ShowCalc)"
check "double click and button down open no menu" "" "$(menu_shown)"

request WM_Quit
check "quit request ends the program with exit code 0" 0 "$(ended)"

# With a converter dialog that runs its own message loop for 3 s inside each call.
rm -f "$run/calls.log"
ZANTO_DOUBLE_LOOP_MS=3000 start_zanty || fail "Zanty.exe starts again"
request WM_HK_Chg @Ziel
wait_entered ShowCalc
request WM_Quit
request WM_Opt
wait_calls ShowCalc 1
sleep 0.5  # a dropped request that was handled late would show within this while
check "quit and settings requests during a capture are dropped: no ShowOptions" 0 "$(calls | grep -c '^ShowOptions')"
check "quit and settings requests during a capture are dropped: still running" 1 "$(zz_count)"

# A settings request sets no flag: a hotkey during ShowOptions is handled, nested in it.
request WM_Opt
wait_entered ShowOptions
request WM_HK_Chg @Ziel
wait_calls ShowOptions 1
check "a hotkey during ShowOptions runs a capture inside it" \
  'ShowOptions|ShowCalc "250,00"|ShowCalc done|ShowOptions done' \
  "$(calls | tail -n4 | paste -sd'|')"

# A capture from the menu runs under the same guard as a click: a settings request and a click
# during its ShowCalc are dropped, so no second dialog opens over it.
end_editor
editor Brief "Summe: 99,95 EUR"
hover
open_menu && choose "Umrechnen..."
wait_entered ShowCalc
request WM_Opt
request WM_LBUTTONUP
wait_calls ShowCalc 3
sleep 0.5  # a dropped request or click that was handled late would show within this while
check "a settings request and a click during a capture from the menu are dropped" \
  'ShowCalc "99,95"|ShowCalc done' "$(calls | tail -n2 | paste -sd'|')"
check "no settings dialog during a capture from the menu" 1 "$(count_calls ShowOptions)"

# A double click during a capture: the second release is dropped.
end_editor
editor Brief "Betrag: 1.234,56 DM"
hover
xdotool click --repeat 2 --delay 80 1
wait_calls ShowCalc 4
sleep 0.5  # a capture for the dropped release would start within this while: none must
check "double click during a capture: one capture" 4 "$(count_calls ShowCalc)"
check "the capture got the amount" "1.234,56" "$(last_calc)"

request WM_Quit
check "quit request after the dialogs ends the program with exit code 0" 0 "$(ended)"
finish
