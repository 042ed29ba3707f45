#!/usr/bin/env bash
# Zanto.dll's calls block for seconds without dispatching while notifications arrive: the
# notifications wait, are handled one after another once the call returns, and the program
# works and answers again with its icon in place.
source "$(dirname "$0")/../harness/lib.sh"
begin double

# no_answer: the program does not answer a sent message within half a second
no_answer() { ! probe alive "$zanty_window" 500 >/dev/null; }

ZANTO_DOUBLE_BLOCK_MS=4000 start_zanty || { fail "Zanty.exe starts"; finish; }
editor Ziel "Betrag: 250,00 DM"

request WM_HK_Chg @Ziel
wait_entered ShowCalc
check_true "while ShowCalc blocks, the program does not answer" no_answer
# While ShowCalc blocks: the pointer over the icon, a left click, a settings request.
hover
xdotool click 1
request WM_Opt
wait_calls ShowOptions 1
# The pointer's movement is handled only after the click made the tray the foreground window,
# so the second capture copies from whatever the click left in front: only its call counts.
check "the waiting notifications ran in their order, each call after the one before" \
  'ShowCalc|ShowCalc done|ShowCalc|ShowCalc done|ShowOptions|ShowOptions done' \
  "$(calls | sed 's/ ".*"$//' | paste -sd'|')"
check "the blocked capture got its amount" '"250,00"' "$(calls | head -n1 | cut -d' ' -f2)"
check_true "afterwards the program answers" answers
check_true "afterwards the icon is still there" icon_kept
shot icon
gold=$(gold_pixels "$art/icon.png" $(icon_at 1))
check_true "the coin shows in the tray ($gold gold pixels)" test "$gold" -ge 20

request WM_HK_Chg @Ziel
wait_calls ShowCalc 3
check "afterwards a hotkey request is handled" "250,00" "$(last_calc)"
request WM_Quit
check "afterwards a quit request ends the program with exit code 0" 0 "$(ended)"
finish
