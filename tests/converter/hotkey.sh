#!/usr/bin/env bash
# The hotkey sender of the library with real key events: the request reaches the process's
# "ZZ" window with the foreground window, only after the keys are released, and a hotkey
# changed in the settings dialog works at once while the old one is given up.
source "$(dirname "$0")/../harness/lib.sh"
begin library

# RegisterHotKey's modifiers of Ctrl+Alt, and the key U.
MOD_CONTROL_ALT=3 VK_U=0x55

reset_settings
printf 'Betrag: 1.234,56 DM' >"$run/brief.txt"
(cd "$run" && exec wine notepad brief.txt) &
editor=$(probe wait %Notepad) || fail "notepad did not open"

# Gives the editor the input focus and waits until it is the foreground window.
focus_editor() {
  focus_window "brief.txt - Notepad"
  probe front %Notepad 10000 >/dev/null || fail "the editor did not come to the front"
}

# Hotkey requests in the host's log, and the last one.
hotkey_request="request $(printf '0x%x' "$WM_HK_Chg")"
requests() { grep -c "^$hotkey_request " "$run/host.log"; }
last_request() { grep "^$hotkey_request " "$run/host.log" | tail -n1 | tr -d '\r'; }

# wait_requests N: waits up to 3 s until the log holds N requests.
wait_requests() { wait_for 3 requests_reached "$1"; }
requests_reached() { [ "$(requests)" -ge "$1" ]; }

# The host listens; its settings dialog (settings request) changes the hotkey later.
host listen
probe wait "$zanty_window" >/dev/null || fail "the host's window did not appear"
sleep 0.5

# Pressed and released at once: one request, hotkey code and the editor's window.
focus_editor
xdotool key ctrl+alt+u
wait_requests 1 || fail "no request after Ctrl+Alt+U"
check "request after Ctrl+Alt+U" "$hotkey_request $editor" "$(last_request)"

# Held: nothing while the keys are down, one request once they are up. Wine answers
# GetAsyncKeyState from a cache for 50 ms, so the new press comes a moment after the last one.
sleep 0.3
xdotool keydown ctrl alt u
sleep 0.6
check "requests while the keys are held" 1 "$(requests)"
xdotool keyup u alt ctrl
wait_requests 2 || fail "no request after the keys were released"
check "requests after release" 2 "$(requests)"
check "request after release" "$hotkey_request $editor" "$(last_request)"

# Another key combination sends nothing.
xdotool key ctrl+alt+i
sleep 0.5
check "requests after Ctrl+Alt+I" 2 "$(requests)"

# A new hotkey chosen in the settings dialog of the same process works at once; the old one
# is given up (another program can take it).
request WM_Opt
open_dialog options
xdotool key --delay 80 alt+t ctrl+alt+k Return
probe gone options >/dev/null || fail "settings dialog did not close"
focus_editor
xdotool key ctrl+alt+k
wait_requests 3 || fail "no request after the new hotkey Ctrl+Alt+K"
check "requests after Ctrl+Alt+K" 3 "$(requests)"
check "request after Ctrl+Alt+K" "$hotkey_request $editor" "$(last_request)"
xdotool key ctrl+alt+u
sleep 0.5
check "requests after the old hotkey" 3 "$(requests)"
check_true "the old hotkey is free for another program" probe holdkey "$MOD_CONTROL_ALT" "$VK_U" 0
request WM_Quit
host_ended
reset_settings

finish
