#!/usr/bin/env bash
# The right-click menu: its entries chosen with the pointer, each running its command.
source "$(dirname "$0")/lib.sh"

# Zanty.exe runs with another current directory than its folder. The help file lies beside the
# program only; a viewer planted there or in the current directory must never be the one that runs.
printf 'keine Hilfedatei\n' >"$run/Zanto.hlp"
mkdir "$run/anderswo"
cp "$run/zan-planted.exe" "$run/WinHlp32.Exe"
cp "$run/zan-planted.exe" "$run/anderswo/WinHlp32.Exe"
start_zanty "$run/anderswo" || { fail "Zanty.exe starts"; finish; }

editor Brief "Betrag: 1.234,56 DM"
hover
check_true "right click opens the menu" open_menu
sleep 0.5
shot menu
# Closed without a choice: nothing runs.
xdotool mousemove 700 500 click 1
check_true "a click outside closes the menu" wait_for 10 menu_gone
sleep 0.5
check "closing without a choice runs no command" "" "$(calls)"
end_editor

# "Umrechnen..." converts from the window recorded before the menu opened: a pointer movement
# reported while the menu is open does not change it.
editor Brief "Summe: 99,95 EUR"
hover
open_menu
send 0x200
sleep 0.3
choose convert
wait_calls ShowCalc 1
check "Umrechnen...: ShowCalc gets the amount of the window recorded before" "99,95" "$(last_calc)"
end_editor

open_menu && choose settings
wait_calls ShowOptions 1
check "Einstellungen calls ShowOptions once" 1 "$(count_calls ShowOptions)"

# "Hilfe" starts the viewer from the Windows directory, in the program's folder, and returns
# at once: the next request is handled while the viewer still runs.
open_menu && choose help
send 0x404
wait_calls ShowOptions 2
check "Hilfe returns at once: a settings request right after is handled" 2 "$(count_calls ShowOptions)"
viewer_runs() { [ "$(query proc winhlp32.exe)" = 1 ]; }
viewer_says() { query texts ERROR | grep -q "Error while reading the help file .Zanto.hlp."; }
check_true "the help viewer runs" wait_for 20 viewer_runs
check_true "the viewer opened Zanto.hlp in the program's folder" wait_for 20 viewer_says
shot help
check "no planted WinHlp32.Exe ran" "" "$(cat "$run/planted.txt" "$run/anderswo/planted.txt" 2>/dev/null)"

# "Zanto beenden" removes the icon and ends the program with exit code 0.
open_menu && choose quit
ended
check "Zanto beenden ends the program with exit code 0" 0 "$code"
check_true "the icon is removed" wait_for 10 tray_gone
finish
