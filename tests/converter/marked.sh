#!/usr/bin/env bash
# The marked text in the converter: the tray program with the real library, texts marked in
# notepad and WordPad, the icon clicked. The dialog starts with the amount the capture handed
# over, shows the marked line, offers the text's other amounts as choices (Alt+1 ...) and
# takes "Von" from the currency the text names; a choice fills "Betrag" and "Von", and
# "Kopieren" copies the chosen row. A converter opened for another text shows none of it.
source "$(dirname "$0")/../harness/lib.sh"
begin library

# convert_marked, and the dialog's layout checked
convert_and_check() {
  convert_marked
  check_true "$(basename "$editor_file"): nothing in the dialog cut off or overlapping" probe layout calc
}

close_calc() {
  focus_window "$(dialog_title calc)"
  xdotool key Escape
  probe gone calc >/dev/null || fail "the converter did not close"
}

text_of() { probe text calc "$1"; }
source_code() { probe text calc $IDC_QUELLE | cut -d' ' -f1; }

reset_settings
start_hotkey_zanty

# An invoice line in notepad: the capture hands over the first number, 4711.
printf 'Rechnung 4711 \xfcber 1.234,56 DM' >"$run/rechnung.txt"
open_in notepad rechnung.txt "rechnung.txt - Notepad"
convert_and_check
check "invoice: the handed amount stays the starting value" "4.711,00" "$(text_of $IDC_BETRAG)"
check "invoice: rows of the handed amount" "EUR|Euro|2.408,70" "$(probe rows calc | head -n1)"
check "invoice: the marked line" "Markiert: „Rechnung 4711 über 1.234,56 DM“" "$(text_of $IDC_MARKIERT)"
check "invoice: the other amount as a choice" "&1 1.234,56 DM" "$(text_of $IDC_WAHL1)"
check "invoice: only one choice" "" "$(text_of $IDC_WAHL2)"
shot marked-invoice
xdotool key alt+1
sleep 0.3
check "invoice: the choice fills the amount" "1.234,56" "$(text_of $IDC_BETRAG)"
check "invoice: and the source" "DM" "$(source_code)"
check "invoice: and says where it comes from" "Währung aus dem Text: DM" "$(text_of $IDC_TEXTHINWEIS)"
check_true "invoice: rows of the choice" probe check calc "1.234,56" DM
shot marked-invoice-chosen
close_calc
close_editor

# Austrian notation: "Von" starts on the currency the text names.
printf '\xf6S 1.000,-' >"$run/schilling.txt"
open_in notepad schilling.txt "schilling.txt - Notepad"
convert_and_check
check "öS: amount" "1.000,00" "$(text_of $IDC_BETRAG)"
check "öS: source from the text" "ATS" "$(source_code)"
check "öS: the dialog says so" "Währung aus dem Text: ATS" "$(text_of $IDC_TEXTHINWEIS)"
check_true "öS: rows from ATS" probe check calc "1.000,00" ATS
check "öS: no choices" "" "$(text_of $IDC_WAHL1)"
shot marked-schilling
close_calc
# The source from the text is not saved: the next plain amount starts from DM again.
printf '1.000,00' >"$run/plain.txt"
open_in notepad plain.txt "plain.txt - Notepad"
convert_and_check
check "after öS: the amount" "1.000,00" "$(text_of $IDC_BETRAG)"
check "after öS: the saved source again" "DM" "$(source_code)"
close_calc
close_editor

# A whole page marked, its price beyond the 254 characters the capture reads: the capture hands
# over 0, the dialog says why and offers the price.
printf '%s: 1.234,56 DM' "$(printf 'Sehr geehrte Damen und Herren, %.0s' $(seq 8))" >"$run/seite.txt"
open_in notepad seite.txt "seite.txt - Notepad"
convert_and_check
check "long page: the capture's amount" "0,00" "$(text_of $IDC_BETRAG)"
check "long page: why" "Am Anfang der Markierung steht kein Betrag." "$(text_of $IDC_TEXTHINWEIS)"
check "long page: the price as a choice" "&1 1.234,56 DM" "$(text_of $IDC_WAHL1)"
marked=$(text_of $IDC_MARKIERT)
case "$marked" in
  "Markiert: „Sehr geehrte Damen und Herren, Sehr"*"…“") pass "long page: the line is shortened with …" ;;
  *) fail "long page: the line is shortened with …: actual \"$marked\"" ;;
esac
shot marked-long-page
close_calc
close_editor

# WordPad, a narrow no-break space (U+202F) between the groups and the euro sign: the capture
# hands over 1,00, the dialog offers 1.234,56 EUR.
printf '{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}} Preis: 1\\u8239?234,56 \\u8364? inkl. MwSt.\\par}' >"$run/preis.rtf"
open_in wordpad preis.rtf "preis.rtf - Wine Wordpad"
convert_and_check
check "WordPad: the capture's amount" "1,00" "$(text_of $IDC_BETRAG)"
check "WordPad: the marked line" "Markiert: „Preis: 1 234,56 € inkl. MwSt.“" "$(text_of $IDC_MARKIERT)"
check "WordPad: the grouped amount with its currency" "&1 1.234,56 EUR" "$(text_of $IDC_WAHL1)"
shot marked-wordpad
xdotool key alt+1
sleep 0.3
check "WordPad: the choice's source" "EUR" "$(source_code)"
check_true "WordPad: rows from EUR" probe check calc "1.234,56" EUR
# Kopieren last: the library then owns the clipboard, which a later capture must not meet.
copy_last_row
check "WordPad: Kopieren copies the chosen row" "$last" "$(probe clip)"
check "WordPad: the chosen row is the choice's FIM amount" "7.340,36" "$last"
close_calc
close_editor
quit_zanty

# The converter opened for an amount that the clipboard's text does not give: no marked line,
# no choices, and the clipboard stays as it was.
probe setclip "Ein ganz anderer Text mit 5,00 DM" >/dev/null
host calc "12,00"
open_dialog calc
check_true "another text: nothing in the dialog cut off or overlapping" probe layout calc
check "another text: the amount" "12,00" "$(text_of $IDC_BETRAG)"
check "another text: no marked line" "" "$(text_of $IDC_MARKIERT)"
check "another text: no choices" "" "$(text_of $IDC_WAHL1)"
check "another text: no note on the text" "" "$(text_of $IDC_TEXTHINWEIS)"
check_true "another text: rows of 12,00" probe check calc "12,00" DM
shot marked-other-text
xdotool key Escape
host_ended
check "another text: the clipboard unchanged" "Ein ganz anderer Text mit 5,00 DM" "$(probe clip)"

finish
