#!/usr/bin/env bash
# The marked text in the converter: the tray program with the real library, texts marked in
# notepad and WordPad, the icon clicked. The dialog starts with the amount the text means and
# the currency it names, says why when the capture handed over another number, shows the
# marked line, offers the text's other amounts that look like money as choices (Alt+1 ...); a
# choice fills "Betrag" and "Von", and "Kopieren" copies the chosen row. The layout stays put:
# the buttons are where they were, whatever the text holds. A converter opened for another
# text shows none of it.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

# convert_marked, then the converter in front, its layout and its buttons checked
convert_and_check() {
  check "$(basename "$editor_file"): the converter opens in front" front "$(convert_marked)"
  check_true "$(basename "$editor_file"): nothing in the dialog cut off or overlapping" probe layout calc
  check "$(basename "$editor_file"): the buttons where they always are" "$buttons" "$(button_places)"
}

# Where "Kopieren" and "Schließen" are; the first converter sets the places all must have.
button_places() { echo "$(probe pos calc $IDC_KOPIEREN) $(probe pos calc 2)"; }

close_calc() {
  focus_window "$(dialog_title calc)"
  xdotool key Escape
  probe gone calc >/dev/null || fail "the converter did not close"
}

text_of() { probe text calc "$1"; }
source_code() { probe text calc $IDC_QUELLE | cut -d' ' -f1; }
hint() { probe text calc $IDC_HINWEIS | paste -sd'|'; }

# rtf TEXT: a WordPad document of one paragraph; TEXT may hold \uN? escapes
rtf() { printf '{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}} %s\\par}' "$1"; }

# The notes hold a quoted amount and an amount with its code together with no-break spaces.
nb=$'\xc2\xa0'

reset_settings
start_hotkey_zanty
# The places of the buttons, from a converter without marked text.
host calc "1,00"
open_dialog calc >/dev/null
buttons=$(button_places)
xdotool key Escape
host_ended

# An invoice line in notepad: the capture hands over the first number, 4711, an invoice number;
# the dialog starts with the amount in DM and offers the VAT.
printf 'Rechnung 4711 \xfcber 1.234,56 DM inkl. 170,28 DM MwSt.' >"$run/rechnung.txt"
open_in notepad rechnung.txt "rechnung.txt - Notepad"
convert_and_check
check "invoice: the amount the text means" "1.234,56" "$(text_of $IDC_BETRAG)"
check "invoice: its currency" "DM" "$(source_code)"
check "invoice: rows of it" "EUR|Euro|631,22" "$(probe rows calc | head -n1)"
check "invoice: the marked line" "Markiert: „Rechnung 4711 über 1.234,56 DM inkl. 170,28 DM MwSt.“" "$(text_of $IDC_MARKIERT)"
check "invoice: why not 4711" "Die erste Zahl der Markierung („4711“) ist kein Geldbetrag. Markiert: „1.234,56${nb}DM“ – gelesen als 1.234,56${nb}DM" "$(text_of $IDC_TEXTHINWEIS)"
check_true "invoice: the note fits its room" probe fits calc $IDC_TEXTHINWEIS
check "invoice: the amount and the VAT as choices, the invoice number not" "Alt+&1: 1.234,56 DM|Alt+&2: 170,28 DM|" "$(text_of $IDC_WAHL1)|$(text_of $IDC_WAHL2)|$(text_of $IDC_WAHL3)"
shot marked-invoice
xdotool key alt+2
check_soon "invoice: the choice fills the amount" "170,28" text_of $IDC_BETRAG
check "invoice: and the source" "DM" "$(source_code)"
check "invoice: its own note" "Markiert: „170,28${nb}DM“ – gelesen als 170,28${nb}DM" "$(text_of $IDC_TEXTHINWEIS)"
check_true "invoice: rows of the choice" probe check calc "170,28" DM
shot marked-invoice-chosen
xdotool key alt+1
check_soon "invoice: the first amount is still a choice" "1.234,56" text_of $IDC_BETRAG
check "invoice: its note again" "Markiert: „1.234,56${nb}DM“ – gelesen als 1.234,56${nb}DM" "$(text_of $IDC_TEXTHINWEIS)"
# An amount typed: the note on the text's amount goes.
xdotool key alt+b
xdotool type --delay 60 "99"
check_soon "invoice: typing takes the note away" "" text_of $IDC_TEXTHINWEIS
check_true "invoice: rows of the typed amount" probe check calc "99" DM
# On the DM letter "100 €" and then "öS 100" typed: Kopieren takes the euro row, as chosen.
xdotool key alt+b
xdotool type --delay 60 -- "100 €"
check_soon "invoice: typed \"100 €\": Von" "EUR" source_code
xdotool key alt+b
xdotool type --delay 60 -- "öS 100"
check_soon "invoice: then \"öS 100\": Von" "ATS" source_code
click_control calc $IDC_KOPIEREN
check_soon "invoice: Kopieren copies 100 öS in euros" "7,27" probe clip
check "invoice: the status line says so" "Kopiert: 7,27 € (EUR)" "$(hint)"
close_calc
close_editor

# Austrian notation: "Von" starts on the currency the text names.
printf '\xf6S 1.000,-' >"$run/schilling.txt"
open_in notepad schilling.txt "schilling.txt - Notepad"
convert_and_check
check "öS: amount" "1.000,00" "$(text_of $IDC_BETRAG)"
check "öS: source from the text" "ATS" "$(source_code)"
check "öS: the dialog says so" "Markiert: „öS${nb}1.000,-“ – gelesen als 1.000,00${nb}ATS" "$(text_of $IDC_TEXTHINWEIS)"
check_true "öS: rows from ATS" probe check calc "1.000,00" ATS
check "öS: the amount the one choice" "Alt+&1: 1.000,00 ATS|" "$(text_of $IDC_WAHL1)|$(text_of $IDC_WAHL2)"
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

# A subunit and a scale word: the field shows the decimal the text writes, in marks, and the
# rows are the exact conversion of it.
printf 'Ein Br\xf6tchen kostete 80 Pfennig, das Grundst\xfcck 1,5 Mio. DM.' >"$run/exakt.txt"
open_in notepad exakt.txt "exakt.txt - Notepad"
convert_and_check
check "Pfennig: the amount in marks" "0,80" "$(text_of $IDC_BETRAG)"
check "Pfennig: its currency" "DM" "$(source_code)"
check "Pfennig: the hint" "Umgerechnet aus 0,80 DM:" "$(hint)"
note=$(text_of $IDC_TEXTHINWEIS)
case "$note" in
  *"Markiert: „80${nb}Pfennig“ – gelesen als 0,80${nb}DM") pass "Pfennig: the note" ;;
  *) fail "Pfennig: the note: expected [… Markiert: „80${nb}Pfennig“ – gelesen als 0,80${nb}DM], got [$note]" ;;
esac
check "Pfennig: the euro row" "EUR|Euro|0,41" "$(probe rows calc | head -n1)"
check_true "Pfennig: every row exact" probe check calc "0,80" DM
check "Pfennig and Mio. as choices" "Alt+&1: 0,80 DM|Alt+&2: 1.500.000,00 DM|" "$(text_of $IDC_WAHL1)|$(text_of $IDC_WAHL2)|$(text_of $IDC_WAHL3)"
shot marked-exact
xdotool key alt+2
check_soon "Mio.: the choice fills the amount" "1.500.000,00" text_of $IDC_BETRAG
check "Mio.: the hint" "Umgerechnet aus 1.500.000,00 DM:" "$(hint)"
check_true "Mio.: every row exact" probe check calc "1.500.000,00" DM
click_control calc $IDC_KOPIEREN
check_soon "Mio.: Kopieren copies the euro row" "766.937,82" probe clip
close_calc
close_editor

# A whole page marked, its price beyond the 254 characters the capture reads: the capture hands
# over 0, the dialog says why and starts with the price.
printf '%s: 1.234,56 DM' "$(printf 'Sehr geehrte Damen und Herren, %.0s' $(seq 8))" >"$run/seite.txt"
open_in notepad seite.txt "seite.txt - Notepad"
convert_and_check
check "long page: the price" "1.234,56" "$(text_of $IDC_BETRAG)"
check "long page: why" "Am Anfang der Markierung steht kein Betrag. Markiert: „1.234,56${nb}DM“ – gelesen als 1.234,56${nb}DM" "$(text_of $IDC_TEXTHINWEIS)"
marked=$(text_of $IDC_MARKIERT)
case "$marked" in
  "Markiert: „Sehr geehrte Damen und Herren, Sehr"*"…“") pass "long page: the line is shortened with …" ;;
  *) fail "long page: the line is shortened with …: actual \"$marked\"" ;;
esac
shot marked-long-page
close_calc
close_editor

# No money at all: no amount, the hint, no rows of zeros.
printf 'Bitte rufen Sie uns am 12. unter 0711 123456 an.' >"$run/anruf.txt"
open_in notepad anruf.txt "anruf.txt - Notepad"
convert_and_check
check "no money: no amount" "" "$(text_of $IDC_BETRAG)"
check "no money: the note" "In der Markierung steht kein Geldbetrag." "$(text_of $IDC_TEXTHINWEIS)"
check "no money: the hint" "Bitte einen Betrag eingeben, zum Beispiel 1.234,56." "$(hint)"
check_true "no money: rows without amounts" probe empty calc
check "no money: no choices" "" "$(text_of $IDC_WAHL1)"
shot marked-no-money
close_calc
close_editor

# Another currency beside the amount: the dialog says so and converts from the default source.
printf 'Der Eintritt kostet $ 100 pro Person.' >"$run/dollar.txt"
open_in notepad dollar.txt "dollar.txt - Notepad"
convert_and_check
check "dollar: amount" "100,00" "$(text_of $IDC_BETRAG)"
check "dollar: the default source" "DM" "$(source_code)"
check "dollar: the other currency named" "Markiert: „\$${nb}100“ – gelesen als 100,00. Der Text nennt USD; Zanto rechnet nur Euro und die elf früheren Währungen um. Umgerechnet aus DM – bitte „Von“ prüfen." "$(text_of $IDC_TEXTHINWEIS)"
check_true "dollar: the note fits its room" probe fits calc $IDC_TEXTHINWEIS
shot marked-dollar
close_calc
close_editor

# A Belgian user: BEF as the default source. A Flemish "frank" is the Belgian franc; a franc of
# no country is taken as the default one, and the dialog says so.
wine reg add 'HKCU\Software\Zanto' /v Quelle /t REG_DWORD /d 1 /f >/dev/null 2>&1
printf 'De fiets kost 2.500 frank.\r\nLe prix : 250 F.' >"$run/frank.txt"
open_in notepad frank.txt "frank.txt - Notepad"
convert_and_check
check "frank: the amount" "2.500,00" "$(text_of $IDC_BETRAG)"
check "frank: the Belgian franc" "BEF" "$(source_code)"
check "frank: from the text" "Markiert: „2.500${nb}frank“ – gelesen als 2.500,00${nb}BEF" "$(text_of $IDC_TEXTHINWEIS)"
check "frank: the other franc as a choice" "Alt+&2: 250,00 BEF" "$(text_of $IDC_WAHL2)"
shot marked-frank
xdotool key alt+2
check_soon "frank: the assumption said" "Markiert: „250${nb}F“ – gelesen als 250,00${nb}BEF. Franc: als BEF angenommen." text_of $IDC_TEXTHINWEIS
check "frank: the choice's franc" "BEF" "$(source_code)"
close_calc
close_editor
reset_settings

# WordPad, a narrow no-break space (U+202F) between the groups and the euro sign: the capture
# reads 1,00, the dialog starts with 1.234,56 EUR and says so.
rtf 'Preis: 1\u8239?234,56 \u8364? inkl. MwSt.' >"$run/preis.rtf"
open_in wordpad preis.rtf "preis.rtf - Wine Wordpad"
convert_and_check
check "WordPad: the amount the text means" "1.234,56" "$(text_of $IDC_BETRAG)"
check "WordPad: its currency" "EUR" "$(source_code)"
check "WordPad: the marked line" "Markiert: „Preis: 1 234,56 € inkl. MwSt.“" "$(text_of $IDC_MARKIERT)"
check "WordPad: the note quotes the text, not what the capture took" "Markiert: „1${nb}234,56${nb}€“ – gelesen als 1.234,56${nb}EUR" "$(text_of $IDC_TEXTHINWEIS)"
check_true "WordPad: rows from EUR" probe check calc "1.234,56" EUR
shot marked-wordpad
# Kopieren last: the library then owns the clipboard, which a later capture must not meet.
last=$(copy_last_row)
check "WordPad: Kopieren copies the chosen row" "$last" "$(probe clip)"
check "WordPad: the chosen row is the FIM amount" "7.340,36" "$last"
close_calc
close_editor

# WordPad, a year first: the capture hands over 1998, the dialog starts with the price.
rtf 'Im Jahr 1998 kostete das Rad 1.440 DM, heute 899 \u8364?.' >"$run/jahr.rtf"
open_in wordpad jahr.rtf "jahr.rtf - Wine Wordpad"
convert_and_check
check "year: the price" "1.440,00" "$(text_of $IDC_BETRAG)"
check "year: its currency" "DM" "$(source_code)"
check "year: why not 1998" "Die erste Zahl der Markierung („1998“) ist kein Geldbetrag. Markiert: „1.440${nb}DM“ – gelesen als 1.440,00${nb}DM" "$(text_of $IDC_TEXTHINWEIS)"
check "year: both prices as choices, the year not" "Alt+&1: 1.440,00 DM|Alt+&2: 899,00 EUR|" "$(text_of $IDC_WAHL1)|$(text_of $IDC_WAHL2)|$(text_of $IDC_WAHL3)"
shot marked-year
close_calc
close_editor

# WordPad, a minus sign U+2212, outside the ANSI code page: the capture reads it as "-", and
# the dialog knows the text as the capture's own.
rtf 'Saldo: \u8722?1.234,56 DM' >"$run/saldo.rtf"
open_in wordpad saldo.rtf "saldo.rtf - Wine Wordpad"
convert_and_check
check "minus: the amount" "-1.234,56" "$(text_of $IDC_BETRAG)"
check "minus: the marked line" "Markiert: „Saldo: −1.234,56 DM“" "$(text_of $IDC_MARKIERT)"
check "minus: the note in the text's notation" "Markiert: „−1.234,56${nb}DM“ – gelesen als -1.234,56${nb}DM" "$(text_of $IDC_TEXTHINWEIS)"
shot marked-minus
close_calc
close_editor

# A French price with a blank between its groups: the capture takes 3, the note quotes the text.
printf 'Le v\xe9lo co\xfbte 3 200 francs.' >"$run/francs.txt"
open_in notepad francs.txt "francs.txt - Notepad"
convert_and_check
check "francs: the amount" "3.200,00" "$(text_of $IDC_BETRAG)"
check "francs: the franc" "FRF" "$(source_code)"
check "francs: the note in the text's words" "Markiert: „3${nb}200${nb}francs“ – gelesen als 3.200,00${nb}FRF. Franc: als FRF angenommen." "$(text_of $IDC_TEXTHINWEIS)"
check_true "francs: the note fits its room" probe fits calc $IDC_TEXTHINWEIS
shot marked-francs
close_calc
close_editor

# An undated "fr." of no country is the old or the Swiss franc: named, not converted; a Belgian
# user's default franc takes it.
printf 'Le journal co\xfbte 0 fr. 25.' >"$run/fr.txt"
open_in notepad fr.txt "fr.txt - Notepad"
convert_and_check
check "fr.: named, not converted" "Markiert: „0${nb}fr.${nb}25“ – fr. ohne Jahr und Land: alter oder Schweizer Franc, kein FRF, nicht umgerechnet." "$(text_of $IDC_TEXTHINWEIS)"
check "fr.: not taken into the field" "" "$(text_of $IDC_BETRAG)"
shot marked-fr
close_calc
wine reg add 'HKCU\Software\Zanto' /v Quelle /t REG_DWORD /d 1 /f >/dev/null 2>&1
convert_and_check
check "fr.: the Belgian default" "BEF" "$(source_code)"
check "fr.: the assumption said" "Markiert: „0${nb}fr.${nb}25“ – gelesen als 0,25${nb}BEF. Franc: als BEF angenommen." "$(text_of $IDC_TEXTHINWEIS)"
close_calc
close_editor
reset_settings

# A year after "kostete": no choice, neither here nor in a text of numbers only.
printf 'Das Auto kostete 1985 noch 18.500 DM, heute 9.000 \x80.' >"$run/auto.txt"
open_in notepad auto.txt "auto.txt - Notepad"
convert_and_check
check "1985: the price" "18.500,00" "$(text_of $IDC_BETRAG)"
check "1985: the prices as choices, the year not" "Alt+&1: 18.500,00 DM|Alt+&2: 9.000,00 EUR|" "$(text_of $IDC_WAHL1)|$(text_of $IDC_WAHL2)|$(text_of $IDC_WAHL3)"
check "1985: why not 1985" "Die erste Zahl der Markierung („1985“) ist kein Geldbetrag. Markiert: „18.500${nb}DM“ – gelesen als 18.500,00${nb}DM" "$(text_of $IDC_TEXTHINWEIS)"
shot marked-year-1985
close_calc
close_editor
printf '1985\t18.500\r\n' >"$run/zahlen.txt"
open_in notepad zahlen.txt "zahlen.txt - Notepad"
convert_and_check
check "numbers only: the amount, not the year" "18.500,00" "$(text_of $IDC_BETRAG)"
check "numbers only: the year no choice" "Alt+&1: 18.500,00|" "$(text_of $IDC_WAHL1)|$(text_of $IDC_WAHL2)"
close_calc
close_editor

# An order number in Finnish: no choice, no amount.
printf 'tilausnumero 4455' >"$run/tilaus.txt"
open_in notepad tilaus.txt "tilaus.txt - Notepad"
convert_and_check
check "order number: no amount" "" "$(text_of $IDC_BETRAG)"
check "order number: no choice" "" "$(text_of $IDC_WAHL1)"
close_calc
close_editor

# Sixteen digits: shown as marked, no results, the hint; never another number.
printf 'Summe 1234567890123456 DM' >"$run/lang.txt"
open_in notepad lang.txt "lang.txt - Notepad"
convert_and_check
check "16 digits: the figure as marked" "1234567890123456" "$(text_of $IDC_BETRAG)"
check "16 digits: the hint" "Der Betrag hat mehr als 15 Ziffern. Genau umgerechnet werden Beträge bis 15 Ziffern, zum Beispiel 9.999.999.999.999,99." "$(hint)"
check_true "16 digits: no results" probe empty calc
# The choice's button shows the figure whole, or as much of it as fits, cut with "…".
choice=$(text_of $IDC_WAHL1)
case "$choice" in
  "Alt+&1: 1234567890123456 DM") pass "16 digits: the choice as marked" ;;
  "Alt+&1: "*"…") shown=${choice#Alt+&1: }; shown=${shown%…}
    [[ 1234567890123456 == "$shown"* ]] && pass "16 digits: the choice as marked, cut to its button: $choice" ||
      fail "16 digits: the choice as marked: $choice" ;;
  *) fail "16 digits: the choice as marked: $choice" ;;
esac
case "$(probe texts calc)" in
  *1.234.567.890.123.46*) fail "16 digits: a changed figure in the dialog: $(probe texts calc | grep 1.234.567)" ;;
  *) pass "16 digits: no changed figure anywhere in the dialog" ;;
esac
shot marked-16-digits
close_calc
close_editor
quit_zanty

# The converter opened for an amount that the clipboard's text does not give: no marked line,
# no choices, and the clipboard stays as it was.
probe setclip "Ein ganz anderer Text mit 5,00 DM" >/dev/null
host calc "12,00"
open_dialog calc >/dev/null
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

# In a Wine desktop, which draws title bars and hands the keyboard on as a shell does: the
# converter opens over the editor as the active window, its title bar in the active colour
# (the editor's grey), and the first keys typed go to it.
in_desktop() { (cd "$run" && exec wine explorer /desktop=Zanto,1024x768 "$@"); }
# desktop_probe ARGS...: the probe inside the desktop, which passes no output on; prints its output
# (written aside and renamed once whole: the desktop's programs run on after in_desktop returns)
desktop_probe() {
  rm -f "$run/probe.txt"
  in_desktop cmd /c "zan-probe.exe $* > probe.part & move /y probe.part probe.txt > nul"
  await "the probe in the desktop answers [$*]" test -e "$run/probe.txt" || return 1
  tr -d '\r' <"$run/probe.txt"
}
ActiveCaption="50,150,250"  # Wine's default colour of an active title bar
in_desktop Zanty.exe &
wait_for 30 xdotool search --name "Wine desktop"
eval "$(xdotool getwindowgeometry --shell "$(xdotool search --name "Wine desktop" | head -n1)")"
printf 'Im Jahr 1998 kostete der Eintritt 12,50 DM.\r\n' >"$run/eintritt.txt"
in_desktop notepad eintritt.txt &
wait_for 30 xdotool search --name "eintritt.txt - Notepad"
xdotool windowfocus --sync "$(xdotool search --name "eintritt.txt - Notepad" | head -n1)" key ctrl+a
# Two moves apart in time, as a hand's, then the click on the icon at the desktop's corner.
xdotool mousemove $((X + WIDTH - 11)) $((Y + HEIGHT - 11)) sleep 0.3 mousemove $((X + WIDTH - 12)) $((Y + HEIGHT - 11)) sleep 0.3 click 1
# active_pixels: a screenshot, and how many pixels of the title bars above the taskbar have the
# active colour (only the active window's has it), into $run/active.txt
active_pixels() {
  shot desktop-converter >/dev/null
  convert "$art/desktop-converter.png" -crop 1024x730+0+0 +repage txt:- | grep -c "($ActiveCaption)" >"$run/active.txt"
}
converter_active() { active_pixels; [ "$(cat "$run/active.txt")" -gt 2000 ]; }
if wait_for 30 xdotool search --name "Zanto – Umrechnen"; then
  wait_for "$patience" converter_active
  active=$(cat "$run/active.txt")
  [ "$active" -gt 2000 ] && pass "desktop: the converter opens active ($active pixels of its title bar)" ||
    fail "desktop: the converter opens active: $active pixels in the active colour"
  check "desktop: the foreground window" "Zanto – Umrechnen" "$(desktop_probe fg)"
  check "desktop: the converter's amount" "12,50" "$(desktop_probe text calc $IDC_BETRAG)"
  xdotool type --delay 80 "25"
  check_soon "desktop: the first keys go to the converter" "25" desktop_probe text calc $IDC_BETRAG
else
  fail "desktop: the converter did not open"
fi

finish
