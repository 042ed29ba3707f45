#!/usr/bin/env bash
# The hotkey sender of the library with real key events: the request reaches the process's
# "ZZ" window with the foreground window, only after the keys are released however long they
# were held (none after 10 s), once for all the key repeat; inside the settings dialog the
# hotkey goes to its field; a hotkey changed there works at once while the old one is given up;
# no message from another process changes it.
source "$(dirname "$0")/../../harness/lib.sh"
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

# wait_requests N: waits until the log holds N requests.
wait_requests() { wait_for "$patience" requests_reached "$1"; }
requests_reached() { [ "$(requests)" -ge "$1" ]; }

# The host listens; its settings dialog (settings request) changes the hotkey later.
host listen
probe wait "$zanty_window" >/dev/null || fail "the host's window did not appear"
hotkey_sender_ready

# Pressed and released at once: one request, hotkey code and the editor's window.
focus_editor
xdotool key ctrl+alt+u
wait_requests 1 || fail "no request after Ctrl+Alt+U"
check "request after Ctrl+Alt+U" "$hotkey_request $editor" "$(last_request)"

# Held for 3 s, with the key repeat running: nothing while the keys are down, one request once
# they are up, and none after it. Wine answers GetAsyncKeyState from a cache for 50 ms, so the
# new press comes a moment after the last one.
sleep 0.3  # past the key state cache
xdotool keydown ctrl alt u
sleep 3  # the keys held
check "requests while the keys are held 3 s" 1 "$(requests)"
xdotool keyup u alt ctrl
wait_requests 2 || fail "no request after the keys were released"
sleep 1  # a further request would come within this while: none must
check "requests after a release after 3 s" 2 "$(requests)"
check "request after release" "$hotkey_request $editor" "$(last_request)"

# Held for 11 s: the user meant something else; no request, not even after the release.
sleep 0.3  # past the key state cache
xdotool keydown ctrl alt u
sleep 11  # the keys held
xdotool keyup u alt ctrl
sleep 1  # a request would come within this while: none must
check "requests after keys held 11 s" 2 "$(requests)"

# Another key combination sends nothing.
xdotool key ctrl+alt+i
sleep 0.5  # a request would come within this while: none must
check "requests after Ctrl+Alt+I" 2 "$(requests)"

# Inside the settings dialog the hotkey's keys go to its field: no request, the field shows them.
# Closed, the hotkey works again.
request WM_Opt
open_dialog options >/dev/null
xdotool key --delay 80 alt+t ctrl+alt+k ctrl+alt+u
check_soon "the hotkey inside the settings dialog: shown in the field" 0655 probe hotkey options
sleep 0.5  # a request would come within this while: none must
check "the hotkey inside the settings dialog: no request" 2 "$(requests)"
xdotool key Escape
probe gone options >/dev/null || fail "settings dialog did not close"
focus_editor
xdotool key ctrl+alt+u
wait_requests 3 || fail "no request after the settings dialog closed"
check "requests after the settings dialog closed" 3 "$(requests)"

# A new hotkey chosen in the settings dialog of the same process works at once; the old one
# is given up (another program can take it).
request WM_Opt
open_dialog options >/dev/null
xdotool key --delay 80 alt+t ctrl+alt+k Return
probe gone options >/dev/null || fail "settings dialog did not close"
focus_editor
xdotool key ctrl+alt+k
wait_requests 4 || fail "no request after the new hotkey Ctrl+Alt+K"
check "requests after Ctrl+Alt+K" 4 "$(requests)"
check "request after Ctrl+Alt+K" "$hotkey_request $editor" "$(last_request)"
xdotool key ctrl+alt+u
sleep 0.5  # a request would come within this while: none must
check "requests after the old hotkey" 4 "$(requests)"
check_true "the old hotkey is free for another program" probe holdkey "$MOD_CONTROL_ALT" "$VK_U" 0
request WM_Quit
host_ended
reset_settings

# Zanty.exe with the library: messages from another process to each of its message-only
# windows, with the registry form of Ctrl+C, and then WM_CLOSE and WM_QUIT, change nothing:
# Zanto keeps Ctrl+Alt+U, Ctrl+C still copies in the editor, nothing is stored.
start_hotkey_zanty || finish
# copies_in_editor TEXT: Ctrl+A, Ctrl+C in the editor put TEXT on the clipboard
copies_in_editor() {
  probe setclip "vorher" >/dev/null
  focus_editor
  xdotool key ctrl+a ctrl+c
  wait_for 3 clip_is "$1"
}
clip_is() { [ "$(probe clip | tr -d '\r')" = "$1" ]; }
for round in messages end; do
  check_true "$round from another process: sent to the message-only windows" tamper "$round"
  check_true "$round from another process: Zanto answers" answers
  check_false "$round from another process: Ctrl+Alt+U still Zanto's" probe holdkey "$MOD_CONTROL_ALT" "$VK_U" 0
  check_true "$round from another process: Ctrl+C copies in the editor" copies_in_editor "Betrag: 1.234,56 DM"
  check "$round from another process: nothing stored" "|" "$(reg_value Einstellungen)|$(reg_value Hotkey)"
done
xdotool key ctrl+alt+u
open_dialog calc >/dev/null && check "after the messages the hotkey opens the converter" "1.234,56" \
  "$(probe text calc "$IDC_BETRAG")"
xdotool key Escape
quit_zanty "after the messages"

finish
