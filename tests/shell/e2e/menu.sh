#!/usr/bin/env bash
# The right-click menu: its entries chosen with the pointer, each running its command.
source "$(dirname "$0")/../../harness/lib.sh"
begin double


# Zanty.exe runs with another current directory than its folder. The help file lies beside the
# program only; a viewer planted there or in the current directory must never be the one that runs.
printf 'keine Hilfedatei\n' >"$run/Zanto.hlp"
mkdir "$run/anderswo"
cp "$run/zan-planted.exe" "$run/WinHlp32.Exe"
cp "$run/zan-planted.exe" "$run/anderswo/WinHlp32.Exe"
start_zanty "$run/anderswo" || { fail "Zanty.exe starts"; finish; }

# With notepad in front: while the menu is open its owner, the hidden window, is the foreground
# window, so a click elsewhere closes it and the keys reach it.
printf 'Betrag: 1.234,56 DM' >"$run/brief.txt"
(cd "$run" && exec wine notepad brief.txt) &
notepad_pid=$!
wait_for 20 xdotool search --onlyvisible --name '^brief.txt - Notepad$'
notepad_win=$(xdotool search --onlyvisible --name '^brief.txt - Notepad$' | head -n1)
xdotool windowmove "$notepad_win" 200 200 windowfocus --sync "$notepad_win" key ctrl+a
check "notepad is in front" "brief.txt - Notepad" "$(probe fg)"
hover
check_true "right click opens the menu" open_menu
check "while the menu is open the hidden window is the foreground window" "ZZ" "$(probe fg)"
shot menu
xdotool mousemove 100 650 click 1
check_true "a click outside closes the menu" wait_for 10 menu_gone
sleep 0.5  # a command would run within this while: none must
check "closing without a choice runs no command" "" "$(calls)"

# The icon's tip is taken off while the menu is open and comes back once it has closed.
hover
await "the icon's tip shows" probe tip
open_menu || fail "the menu opens over the tip"
xdotool windowfocus --sync "$(menu_shown | head -n1)" key Escape
await "Esc closes the menu" menu_gone
xdotool mousemove 600 300
await "the tip hides when the pointer has left" tip_gone
hover
await "after the menu the icon's tip shows again" probe tip

# The hidden window, left in front by the closed menu, does not become the target: "Umrechnen..."
# copies from notepad.
hover
open_menu && choose "Umrechnen..."
wait_calls ShowCalc 1
check "Umrechnen... after a closed menu converts the text marked in notepad" "1.234,56" "$(last_calc)"

# Without a window manager the X input focus stays where it was; it is given to the menu's window,
# where Windows sends the keys of the foreground thread. Up, Up, Enter: "Einstellungen".
xdotool windowfocus --sync "$notepad_win"
hover
open_menu
xdotool windowfocus --sync "$(menu_shown | head -n1)" key --delay 200 Up Up Return
check_true "Up, Up, Enter closes the menu" wait_for 10 menu_gone
wait_calls ShowOptions 1
check "Up, Up, Enter chooses Einstellungen (ShowOptions, ShowCalc calls)" "1 1" \
  "$(count_calls ShowOptions) $(count_calls ShowCalc)"
kill "$notepad_pid" 2>/dev/null
wait "$notepad_pid" 2>/dev/null

# "Umrechnen..." converts from the window recorded before the menu opened: a pointer movement
# reported while the menu is open does not change it.
editor Brief "Summe: 99,95 EUR"
hover
open_menu
request WM_MOUSEMOVE
# The program shows no sign of the movement handled; it is, within this while.
sleep 0.3
choose "Umrechnen..."
wait_calls ShowCalc 2
check "Umrechnen...: ShowCalc gets the amount of the window recorded before" "99,95" "$(last_calc)"
end_editor

open_menu && choose Einstellungen
wait_calls ShowOptions 2
check "Einstellungen calls ShowOptions" 2 "$(count_calls ShowOptions)"

# "Hilfe" starts the viewer from the Windows directory on the full path of the help file in the
# program's folder, and returns at once: the next request is handled while the viewer still runs.
open_menu && choose Hilfe
request WM_Opt
wait_calls ShowOptions 3
check "Hilfe returns at once: a settings request right after is handled" 3 "$(count_calls ShowOptions)"
viewer_runs() { [ "$(probe proc winhlp32.exe)" = 1 ]; }
viewer_says() { probe texts @ERROR | grep -qF "Error while reading the help file \`$(winpath "$run")\\Zanto.hlp'"; }
check_true "the help viewer runs" wait_for 20 viewer_runs
check_true "the viewer opened Zanto.hlp in the program's folder" wait_for 20 viewer_says
shot help
check "no planted WinHlp32.Exe ran" "" "$(cat "$run/planted.txt" "$run/anderswo/planted.txt" 2>/dev/null)"

# "Zanto beenden" removes the icon and ends the program with exit code 0.
open_menu && choose "Zanto beenden"
check "Zanto beenden ends the program with exit code 0" 0 "$(ended)"
check_true "the icon is removed" wait_for 10 tray_gone
finish
