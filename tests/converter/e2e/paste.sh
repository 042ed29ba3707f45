#!/usr/bin/env bash
# "Einfügen" pastes only the text Zanto put on the clipboard, into a window that answers: a
# clipboard tool that replaces every copy, a hung window, a 0 in the marked text and a marking
# longer than the view takes are refused with the reason, and Kopieren says only what is true;
# one line of 63,000 characters answers a change within 100 ms.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

reset_settings
start_hotkey_zanty

text='Preis: 249,- DM'
euro='Preis: 249,- DM (127,31 €)'
nicht='Nicht eingefügt: das Fenster „preis.txt - Notepad“'

# Another program replaces the clipboard on every change: Einfügen pastes nothing, Kopieren
# does not claim it copied.
whole_view preis.txt "$text"
(cd "$run" && exec wine zan-probe.exe replaceclip "fremder Text" 60000) >"$run/replacer.txt" &
replacer=$!
await "the clipboard tool listens" grep -q listening "$run/replacer.txt"
xdotool key alt+f
refused "clipboard replaced" "Nicht eingefügt: die Zwischenablage wurde von einem anderen Programm geändert." "$text"
xdotool key Return
check_soon "clipboard replaced, Kopieren: the view says so" \
  "Nicht kopiert: Die Zwischenablage wurde von einem anderen Programm geändert." status
check "clipboard replaced, Kopieren: the view stays open" ok "$(probe wait whole 500 >/dev/null && echo ok)"
kill "$replacer"
wait "$replacer" 2>/dev/null
close_whole_and_calc
close_editor

quit_zanty

# The converter library alone, in the test host, over an editor that stands for the marked window.
# whole_of FILE AMOUNT: the converter for AMOUNT and FILE's text as the capture hands it on,
# and its whole-text view
whole_of() {
  host marked "$2" "$(winpath "$run/$1")"
  open_dialog calc >/dev/null
  xdotool key alt+t
  open_dialog whole >/dev/null
}
close_host() {
  close_whole_and_calc
  host_ended
}
editor Ziel "Ziel"

# Hung for 8 s: refused within about a second, and nothing pasted once it answers again.
printf 'Preis: 249,- DM' >"$run/preis.txt"
whole_of preis.txt "249,00"
probe post @Ziel 0x8001 8000 0 >/dev/null
xdotool key alt+f
check_soon "hung: the view says why" "Nicht eingefügt: das Fenster „Ziel“ antwortet nicht." status
await "the editor answers again" probe alive @Ziel 1000
check "hung: nothing pasted" "Ziel" "$(probe doc @Ziel)"
close_host

# One line of 63,000 characters: the view answers a change at once.
for i in $(seq 0 2500); do printf 'Posten %d kostet %d,%02d DM und ' "$i" $((10 + i % 90)) $((i % 100)); done |
  head -c 63000 >"$run/lang.txt"
whole_of lang.txt "0,00"  # the capture hands the first digit run, "Posten 0"
for id in "$IDC_GT_ERSETZEN" "$IDC_GT_ERGAENZEN" "$IDC_GT_OHNE"; do
  ms=$(probe clicktime whole "$id")
  check_true "63,000 characters in one line: a change (control $id) answers within 100 ms, took $ms ms" test "${ms:-999}" -lt 100
done
preview_start() { probe text whole "$IDC_GT_VORSCHAU" | head -c 46; }
check_soon "63,000 characters: the preview shows the start" "Posten 0 kostet 10,00 DM (5,11 €) und Posten" preview_start
shot long-line
close_host

# A 0 in the marked text: Einfügen refused, Kopieren copies the text before it.
printf 'Preis: 12,50 DM\0 Rest 3,00 DM' >"$run/null.txt"
whole_of null.txt "12,50"
xdotool key alt+f
check_soon "a 0 in the marking: Einfügen refused" \
  "Nicht eingefügt: die Markierung enthält ein Nullzeichen, nach dem Zanto nichts liest. „Kopieren“ geht." status
check "a 0 in the marking: nothing pasted" "Ziel" "$(probe doc @Ziel)"
xdotool key Return
check_soon "a 0 in the marking: Kopieren copies" "Preis: 12,50 DM (6,39 €)" probe uclip
probe gone whole >/dev/null || fail "a 0 in the marking: Kopieren closes the view"
host_ended

# More than the view takes (over 16 Mi characters): the limit named above the preview,
# Einfügen refused, Kopieren copies the lines that fit.
awk 'BEGIN { for (i = 1; i <= 900000; i++) printf "Zeile %d: 2,00 DM\r\n", i }' >"$run/viel.txt"
whole_of viel.txt "1,00"  # "Zeile 1"
check_soon "a cut marking: the limit above the preview" "&Vorschau (Markierung über 16.777.216 Zeichen: nur ihr Anfang):" \
  probe text whole "$IDC_GT_UMFANG"
check_true "a cut marking: the view with the limit, nothing cut off or overlapping" probe layout whole
shot whole-cut
xdotool key alt+f
check_soon "a cut marking: Einfügen refused" \
  "Nicht eingefügt: die Markierung ist länger als 16.777.216 Zeichen, umgerechnet ist nur ihr Anfang. „Kopieren“ geht." status
xdotool key Return
probe gone whole >/dev/null || fail "a cut marking: Kopieren closes the view"
check "a cut marking: Kopieren copies whole lines" "Zeile 1: 2,00 DM (1,02 €)" "$(probe uclip | head -n1 | tr -d '\r')"
check "a cut marking: the copy ends with a whole line" "(1,02 €)" "$(probe uclip | tr -d '\r' | tail -n1 | grep -o '(1,02 €)$')"
host_ended
end_editor

finish
