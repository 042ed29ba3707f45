#!/usr/bin/env bash
# The target window is destroyed between the request and the capture: the capture runs for a
# window that is gone, hands ShowCalc the empty text without hanging, and leaves the
# clipboard alone.
source "$(dirname "$0")/../harness/lib.sh"
begin double

# ShowOptions blocks 2 s without dispatching: a request posted meanwhile waits in the queue.
ZANTO_DOUBLE_BLOCK_MS=2000 start_zanty || { fail "Zanty.exe starts"; finish; }

# A hotkey request names the editor, which is closed before the program gets to the request.
probe setclip "vorher kopiert"
editor Weg "Betrag: 5,00 DM"
request WM_Opt
wait_entered ShowOptions
request WM_HK_Chg @Weg
check_true "the editor is closed while the request waits" probe close @Weg
wait_calls ShowOptions 1
start=$SECONDS
wait_entered ShowCalc
check_true "hotkey for a closed window: ShowCalc is reached at once ($((SECONDS - start)) s)" \
  test $((SECONDS - start)) -le 1
wait_calls ShowCalc 1
check "hotkey for a closed window: ShowCalc gets the empty text" "" "$(last_calc)"
check "hotkey for a closed window: the clipboard keeps its content" "vorher kopiert" "$(probe clip)"
check_true "hotkey for a closed window: the program answers" answers

# The pointer over the icon records the editor as target; the editor is closed before the click.
probe setclip "vorher 2"
editor Fort "Betrag: 6,00 DM"
hover
check_true "the recorded editor is closed" probe close @Fort
xdotool mousemove $(icon_at 1) click 1
wait_calls ShowCalc 2
check "click for a closed window: ShowCalc gets the empty text" "" "$(last_calc)"
check "click for a closed window: the clipboard keeps its content" "vorher 2" "$(probe clip)"

# The target copies its text and is gone at once, while the capture waits to read: the text
# it copied is read all the same.
target Kurz "Betrag: 7,00 DM" copyquit
request WM_HK_Chg @Kurz
wait_calls ShowCalc 3
check "target gone after its copy: ShowCalc gets the amount" "7,00" "$(last_calc)"
check_true "target gone after its copy: the target has ended" wait_for 10 gone "$target_pid"

check_true "afterwards the icon is still there" icon_kept
request WM_Quit
check "quit request ends the program with exit code 0" 0 "$(ended)"
finish
