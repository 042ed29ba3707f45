#!/usr/bin/env bash
# The whole marked text converted: the tray program with the real library, a letter marked in
# notepad and a price list in WordPad, the icon clicked, "Text umrechnen" (Alt+T) in the
# converter. The view shows the converted text and the count; Enter puts the text on the
# clipboard (CF_UNICODETEXT and CF_TEXT) and a paste over the marking gives the converted
# letter; "Einfügen" (Alt+F) replaces the marking itself; Esc leaves the clipboard alone; a
# converter opened for another text offers no whole-text view.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

# open_whole: Alt+T in the converter; waits for the view and gives it the X focus.
open_whole() {
  xdotool key alt+t
  open_dialog whole >/dev/null || return 1
  check_true "the view: nothing cut off or overlapping" probe layout whole
}

# same_text NAME EXPECTED-FILE ACTUAL-FILE: byte for byte, line ends included
same_text() {
  if cmp -s "$2" "$3"; then pass "$1"; else fail "$1"; diff <(od -c "$2") <(od -c "$3") | head -n 20; fi
}

# document_is FILE: the editor's text is the file's (the paste has taken effect)
document_is() { probe doc "%$editor_class" >"$run/doc.txt" && cmp -s "$1" "$run/doc.txt"; }

# doc_lines: the editor's text, its lines ended by "|"; lines_are TEXT: they are TEXT
doc_lines() { probe doc "%$editor_class" | tr -d '\r' | sed '$a\' | tr '\n' '|'; }
lines_are() { [ "$(doc_lines)" = "$1" ]; }
# preview_has TEXT: the view's preview holds TEXT
preview_has() { text_of $IDC_GT_VORSCHAU | grep -qF "$1"; }

text_of() { probe text whole "$1"; }

reset_settings
start_hotkey_zanty

# A letter in notepad, CR LF line ends: four amounts in DM, one without currency, a date.
printf 'Sehr geehrte Frau Berger,\r\nab dem 1. Januar 1999 betr\xe4gt die Miete 1.450,00 DM, die Nebenkosten 210,- DM.\r\n'\
'Die Garage kostet weiterhin 80,00 DM, die Kaution von 2.900,00 DM bleibt.\r\n'\
'Offen sind noch 35,50 aus dem Dezember.\r\nMit freundlichen Gr\xfc\xdfen' >"$run/brief.txt"
printf 'Sehr geehrte Frau Berger,\r\nab dem 1. Januar 1999 beträgt die Miete 1.450,00 DM (741,37 €), die Nebenkosten 210,- DM (107,37 €).\r\n'\
'Die Garage kostet weiterhin 80,00 DM (40,90 €), die Kaution von 2.900,00 DM (1.482,75 €) bleibt.\r\n'\
'Offen sind noch 35,50 aus dem Dezember.\r\nMit freundlichen Grüßen' >"$run/brief-euro.txt"
printf 'Sehr geehrte Frau Berger,\r\nab dem 1. Januar 1999 beträgt die Miete 741,37 €, die Nebenkosten 107,37 €.\r\n'\
'Die Garage kostet weiterhin 40,90 €, die Kaution von 1.482,75 € bleibt.\r\n'\
'Offen sind noch 18,15 aus dem Dezember.\r\nMit freundlichen Grüßen' >"$run/brief-ersetzt.txt"
open_in notepad brief.txt "brief.txt - Notepad"
convert_marked >/dev/null
open_whole
check "letter: the count" "4 Beträge umgerechnet, 1 ohne Währung übergangen" "$(text_of $IDC_GT_ZAHL)"
check "letter: the target" "EUR – Euro" "$(text_of $IDC_GT_ZIEL)"
check "letter: the default mode" "Euro-Betrag &ergänzen" "$(text_of $IDC_GT_ERGAENZEN)"
shot whole-letter
# Replace, and the amount without currency read as DM: the preview follows at once.
xdotool key alt+r alt+o
check_soon "letter, replaced, bare as DM: the count" "5 Beträge umgerechnet" text_of $IDC_GT_ZAHL
shot whole-letter-replaced
# Back to the defaults, Enter copies and closes both dialogs.
xdotool key alt+e alt+o
check_soon "letter, back: the count" "4 Beträge umgerechnet, 1 ohne Währung übergangen" text_of $IDC_GT_ZAHL
xdotool key Return
probe gone whole >/dev/null || fail "Enter: the view did not close"
probe gone calc >/dev/null || fail "Enter: the converter did not close"
probe uclip >"$run/clip.txt"
same_text "letter: Enter puts the converted letter on the clipboard as CF_UNICODETEXT" "$run/brief-euro.txt" "$run/clip.txt"
check "letter: and as CF_TEXT, € in the ANSI code page" "1.450,00 DM (741,37 €)" \
  "$(probe clip | grep -o '1.450,00 DM ([^)]*)')"
# The user pastes over the still marked letter.
xdotool windowfocus --sync "$editor_win"
probe front "%$editor_class" 10000 >/dev/null || fail "notepad did not come back to the front"
xdotool key ctrl+v
wait_for 5 document_is "$run/brief-euro.txt"
same_text "letter: Ctrl+V over the marking gives the converted letter" "$run/brief-euro.txt" "$run/doc.txt"
close_editor

# Again, with Einfügen: the letter with its amounts replaced goes into notepad itself.
open_in notepad brief.txt "brief.txt - Notepad"
convert_marked >/dev/null
open_whole
xdotool key alt+r alt+o
await "replaced, bare as DM: the count" prints "5 Beträge umgerechnet" text_of $IDC_GT_ZAHL
probe setclip "vorher" >/dev/null
xdotool key alt+f
probe gone whole >/dev/null || fail "Einfügen: the view did not close"
probe gone calc >/dev/null || fail "Einfügen: the converter did not close"
wait_for 10 document_is "$run/brief-ersetzt.txt"
same_text "letter: Einfügen replaces the marking with the converted letter" "$run/brief-ersetzt.txt" "$run/doc.txt"
probe uclip >"$run/clip.txt"
same_text "letter: Einfügen leaves the converted letter on the clipboard" "$run/brief-ersetzt.txt" "$run/clip.txt"
close_editor

# A price list in WordPad, the amounts in guilders and schillings: Einfügen replaces the
# marking in place.
printf '{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}}Zimmer in Utrecht: hfl 120,00 pro Nacht\\par '\
'Fr\\u252?hst\\u252?ck: 48,75 Gulden\\par Skipass \\u246?S 15.000,-}' >"$run/preise.rtf"
open_in wordpad preise.rtf "preise.rtf - Wine Wordpad"
convert_marked >/dev/null
open_whole
check "price list: the count" "3 Beträge umgerechnet" "$(text_of $IDC_GT_ZAHL)"
xdotool key alt+r
await "price list, replaced: the preview" preview_has "Utrecht: 54,45 € pro Nacht"
shot whole-wordpad
probe setclip "vorher" >/dev/null
xdotool key alt+f
probe gone whole >/dev/null || fail "WordPad, Einfügen: the view did not close"
expected='Zimmer in Utrecht: 54,45 € pro Nacht|Frühstück: 22,12 €|Skipass 1.090,09 €|'
wait_for 10 lines_are "$expected"
check "WordPad: Einfügen replaced the marking with the converted list" "$expected" "$(doc_lines)"
check "WordPad: the converted list is on the clipboard" "Skipass 1.090,09 €" "$(probe uclip | tr -d '\r' | tail -n1)"
close_editor

# Esc closes the view and leaves the clipboard as the capture left it: with what it held before.
printf 'Preis: 249,- DM' >"$run/preis.txt"
open_in notepad preis.txt "preis.txt - Notepad"
probe setclip "vorher" >/dev/null
convert_marked >/dev/null
open_whole
check "Esc: the view shows the conversion" "1 Betrag umgerechnet" "$(text_of $IDC_GT_ZAHL)"
check "the preview" "Preis: 249,- DM (127,31 €)" "$(text_of $IDC_GT_VORSCHAU)"
# Into DM, the amount's own currency: nothing to convert, the preview at once the marked text.
xdotool key Down Down
check_soon "target DM: its code in the mode" "DM-Betrag &ergänzen" text_of $IDC_GT_ERGAENZEN
check "target DM: the count" "Kein Betrag umgerechnet" "$(text_of $IDC_GT_ZAHL)"
check "target DM: the preview" "Preis: 249,- DM" "$(text_of $IDC_GT_VORSCHAU)"
xdotool key Escape
probe gone whole >/dev/null || fail "Esc: the view did not close"
check "Esc: the converter stays open" "ok" "$(probe wait calc 1000 >/dev/null && echo ok)"
check "Esc: the clipboard holds what it held before the capture" "vorher" "$(probe uclip)"
focus_window "Umrechnen\$"
xdotool key Escape
probe gone calc >/dev/null || fail "the converter did not close"
close_editor
quit_zanty

# The converter opened for an amount that the clipboard's text does not give: Alt+T opens
# nothing, and the clipboard stays as it was.
probe setclip "Ein ganz anderer Text mit 5,00 DM" >/dev/null
host calc "12,00"
open_dialog calc >/dev/null
xdotool key alt+t
check "another text: no whole-text view" "none" "$(probe wait whole 1500 >/dev/null && echo shown || echo none)"
xdotool key Escape
host_ended
check "another text: the clipboard unchanged" "Ein ganz anderer Text mit 5,00 DM" "$(probe clip)"

# A marking of 4 Mi characters (65,536 lines of a letter and one more) is converted whole: the
# count takes in every line, the preview shows the first, the copy ends with the last converted.
awk 'BEGIN { for (i = 0; i < 65536; i++) printf "Die Miete von 1.450,00 DM und offene 35,50 zahlt Frau Bergner.\r\n"
             printf "Schluss: 2.900,00 DM Kaution." }' >"$run/lang.txt"
check "4 Mi: the marked text's length" 4194333 "$(wc -c <"$run/lang.txt")"
host marked "1.450,00" "$(winpath "$run/lang.txt")"
open_dialog calc >/dev/null
xdotool key alt+t
open_dialog whole >/dev/null
check_soon "4 Mi: the count" "65.537 Beträge umgerechnet, 65.536 ohne Währung übergangen" text_of $IDC_GT_ZAHL
check "4 Mi: nothing said to be cut above the preview" "&Vorschau:" "$(text_of $IDC_GT_UMFANG)"
preview_first() { text_of $IDC_GT_VORSCHAU | head -n1 | tr -d '\r'; }
check "4 Mi: the preview's first line" "Die Miete von 1.450,00 DM (741,37 €) und offene 35,50 zahlt Frau Bergner." "$(preview_first)"
shot whole-4mi
xdotool key Return
probe gone whole >/dev/null || fail "4 Mi: Enter did not close the view"
probe uclip >"$run/lang-euro.txt"
check "4 Mi: Kopieren copies every line" 65536 "$(tr -d '\r' <"$run/lang-euro.txt" | wc -l)"
check "4 Mi: the last line converted too" "Schluss: 2.900,00 DM (1.482,75 €) Kaution." "$(tail -n1 "$run/lang-euro.txt")"
check "4 Mi: each line converted" 65536 "$(grep -c 'DM (741,37 €) und offene 35,50 zahlt' "$run/lang-euro.txt")"
host_ended

finish
