#!/usr/bin/env bash
# The real pointer on the icon: moving onto it records the foreground window, a left click
# copies the marked text from there and hands the amount to ShowCalc.
source "$(dirname "$0")/../../harness/lib.sh"
begin double

start_zanty || { fail "Zanty.exe starts"; finish; }

# Own editor: an EDIT control with the marked text. The capture gives the clipboard back.
probe setclip "vorher kopiert"
editor Brief "Betrag: 1.234,56 DM"
hover
xdotool click 1
wait_calls ShowCalc 1
check "click over the editor: ShowCalc gets the amount" "1.234,56" "$(last_calc)"
check "the editor received the copy keystroke" "0|Betrag: 1.234,56 DM" "$(last_marked)"
check "click over the editor: the clipboard as it was" "vorher kopiert" "$(probe clip)"

# A double click: two releases, each handled on its own; the double-click notification adds
# nothing.
hover
xdotool click --repeat 2 --delay 80 1
wait_calls ShowCalc 3
sleep 0.5  # a capture for the double-click notification would start within this while: none must
check "double click: one capture per release" 3 "$(count_calls ShowCalc)"
check "double click: each capture gets the amount" "1.234,56" "$(last_calc)"
end_editor

# Wine's notepad as a real application.
letter="$run/Rechnung.txt"
printf 'Rechnung\r\nGesamt: 1.234,56 DM\r\n' >"$letter"
(cd "$run" && exec wine notepad "$(winpath "$letter")") &
notepad_pid=$!
wait_for 30 xdotool search --onlyvisible --name "Rechnung"
notepad_wnd=$(xdotool search --onlyvisible --name "Rechnung" | head -n1)
xdotool windowmove "$notepad_wnd" 300 300
xdotool windowfocus --sync "$notepad_wnd" key ctrl+a
hover
xdotool click 1
wait_calls ShowCalc 4
check "click over notepad: ShowCalc gets the amount" "1.234,56" "$(last_calc)"
check "notepad copied its selection" '0|Rechnung\r\nGesamt: 1.234,56 DM\r\n' "$(last_marked)"
shot notepad
kill "$notepad_pid" 2>/dev/null
finish
