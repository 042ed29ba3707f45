#!/usr/bin/env bash
# The hotkey sender of the library with real key events: the request reaches the process's
# "ZZ" window with the foreground window, only after the keys are released, and a hotkey
# changed in the settings dialog works at once while the old one is given up.
source "$(dirname "$0")/lib.sh" "$1"

reset_settings
printf 'Betrag: 1.234,56 DM' >"$work/brief.txt"
(cd "$work" && exec wine notepad brief.txt) &
pids+=($!)
editor=$(probe window Notepad) || fail "notepad did not open"

# Gives the editor the input focus and waits until it is the foreground window.
focus_editor() {
  focus_window "brief.txt - Notepad"
  probe foreground Notepad >/dev/null || fail "the editor did not come to the front"
}

# Hotkey requests (code 409) in the host's log, and the last one.
requests() { grep -c '^request 409 ' "$work/host.log"; }
last_request() { grep '^request 409 ' "$work/host.log" | tail -n1 | tr -d '\r'; }

# wait_requests N: waits up to 3 s until the log holds N requests.
wait_requests() {
  for _ in $(seq 30); do [ "$(requests)" -ge "$1" ] && return 0; sleep 0.1; done
  return 1
}

# The host listens; its settings dialog (settings request) changes the hotkey later.
host listen
probe window ZZ >/dev/null || fail "the host's window did not appear"
sleep 0.5

# Pressed and released at once: one request, hotkey code and the editor's window.
focus_editor
xdotool key ctrl+alt+u
wait_requests 1 || fail "no request after Ctrl+Alt+U"
expect "request after Ctrl+Alt+U" "request 409 $editor" "$(last_request)"

# Held: nothing while the keys are down, one request once they are up. Wine answers
# GetAsyncKeyState from a cache for 50 ms, so the new press comes a moment after the last one.
sleep 0.3
xdotool keydown ctrl alt u
sleep 0.6
expect "requests while the keys are held" 1 "$(requests)"
xdotool keyup u alt ctrl
wait_requests 2 || fail "no request after the keys were released"
expect "requests after release" 2 "$(requests)"
expect "request after release" "request 409 $editor" "$(last_request)"

# Another key combination sends nothing.
xdotool key ctrl+alt+i
sleep 0.5
expect "requests after Ctrl+Alt+I" 2 "$(requests)"

# A new hotkey chosen in the settings dialog of the same process works at once; the old one
# is given up (another program can take it).
probe post ZZ 404
open_dialog options
xdotool key --delay 80 alt+t ctrl+alt+k Return
probe gone options >/dev/null || fail "settings dialog did not close"
focus_editor
xdotool key ctrl+alt+k
wait_requests 3 || fail "no request after the new hotkey Ctrl+Alt+K"
expect "requests after Ctrl+Alt+K" 3 "$(requests)"
expect "request after Ctrl+Alt+K" "request 409 $editor" "$(last_request)"
xdotool key ctrl+alt+u
sleep 0.5
expect "requests after the old hotkey" 3 "$(requests)"
expect_rc "the old hotkey is free for another program" 0 probe hold 3 0x55 0
probe post ZZ 401
host_ended
reset_settings

finish
