#!/usr/bin/env bash
# The target of a capture holds the clipboard open while the capture would read it: the
# capture ends at once with the empty text, and what the clipboard holds is not lost.
source "$(dirname "$0")/../harness/lib.sh"
begin double

start_zanty || { fail "Zanty.exe starts"; finish; }

# On its copy keystroke the target opens the clipboard and keeps it 4 s, changing nothing.
probe setclip "vorher kopiert"
target Halter "Betrag: 5,00 DM" hold 4000
request WM_HK_Chg @Halter
wait_calls ShowCalc 1
check "held open unchanged: ShowCalc gets the empty text" "" "$(last_calc)"
check "held open unchanged: ShowCalc returned while the clipboard was held" held "$(said Halter)"
check_true "held open unchanged: the program answers" answers
check_true "held open unchanged: the target lets the clipboard go" wait_for 10 released Halter
check "held open unchanged: the clipboard keeps its content" "vorher kopiert" "$(probe clip)"
end_target

# The target copies its text and keeps the clipboard open 9 s more: the read is refused, and
# the target's copy stays on the clipboard. (Wine's OpenClipboard first waits up to 5 s for its
# own clipboard manager, which wants to take the changed content over; Windows refuses at once.)
probe setclip "vorher kopiert"
target Kopierer "Betrag: 8,00 DM" copyhold 9000
request WM_HK_Chg @Kopierer
wait_calls ShowCalc 2
check "copied and held open: ShowCalc gets the empty text" "" "$(last_calc)"
check "copied and held open: ShowCalc returned while the clipboard was held" held "$(said Kopierer)"
check_true "copied and held open: the program answers" answers
check_true "copied and held open: the target lets the clipboard go" wait_for 10 released Kopierer
check "copied and held open: the clipboard holds the target's copy" "Betrag: 8,00 DM" \
  "$(probe clip)"
end_target

# Afterwards captures work again.
editor Danach "Betrag: 1.234,56 DM"
request WM_HK_Chg @Danach
wait_calls ShowCalc 3
check "afterwards a capture gets the amount" "1.234,56" "$(last_calc)"
request WM_Quit
ended
check "quit request ends the program with exit code 0" 0 "$code"
finish
