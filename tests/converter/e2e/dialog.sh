#!/usr/bin/env bash
# The converter dialog in a real process under Wine: what it lists for the text it is given,
# typing and changing the source with real key events, "Kopieren", Enter and Esc.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

HINT_EMPTY="Bitte einen Betrag eingeben, zum Beispiel 1.234,56."
HINT_NONE="Kein Betrag erkannt. Bitte einen Betrag wie 1.234,56 oder 1234.56 eingeben."
reset_settings

field() { probe text calc $IDC_BETRAG; }
source_code() { probe text calc $IDC_QUELLE | cut -d' ' -f1; }
hint() { probe text calc $IDC_HINWEIS | paste -sd'|'; }
first_row() { probe rows calc | head -n1; }
list_closed() { ! probe dropped calc $IDC_QUELLE; }

# Opening: {text given to ShowCalc | field afterwards | hint, or "rows" when every row must
# hold the exact conversion (ZanExact) from DM of the amount CheckInString reads, "rows:TEXT"
# for those of TEXT}. The field reads the notations of the other countries too.
opening=(
  "1.234,56|1.234,56|rows"
  "Betrag: 1.234,56 DM|Betrag: 1.234,56 DM|rows"
  "0,00|0,00|rows"
  "|$(printf '')|$HINT_EMPTY"
  "abc|abc|$HINT_NONE"
  "1.2.3|1.2.3|$HINT_NONE"
  "1 234,56|1 234,56|rows:1.234,56"
  "1,234.56|1,234.56|rows:1.234,56"
  "12,50-|12,50-|rows:-12,50"
)
for case in "${opening[@]}"; do
  IFS='|' read -r text field hint <<<"$case"
  host calc "$text"
  open_dialog calc >/dev/null || continue
  check "\"$text\": field" "$field" "$(probe text calc $IDC_BETRAG)"
  check "\"$text\": source" "DM – Deutsche Mark" "$(probe text calc $IDC_QUELLE)"
  if [ "${hint%%:*}" = rows ]; then
    as=${hint#rows:}; [ "$as" = rows ] && as=$text
    check_true "\"$text\": rows are the exact conversions of \"$as\"" probe check calc "$as" DM
  else
    check "\"$text\": hint" "$hint" "$(probe text calc $IDC_HINWEIS)"
    check_true "\"$text\": rows without amounts" probe empty calc
    [ "$text" = abc ] && shot converter-no-amount
  fi
  xdotool key Escape
  host_ended
done

# In front and centred; the rows of 1.234,56 DM as a user sees them.
host calc "1.234,56"
check "dialog opens as the foreground window" front "$(open_dialog calc)"
check_true "dialog centred on the pointer's monitor" probe centred calc
check "EUR row of 1.234,56 DM" "EUR|Euro|631,22" "$(probe rows calc | head -n1)"
check "hint names the amount read" "Umgerechnet aus 1.234,56 DM:" "$(probe text calc $IDC_HINWEIS)"
shot converter

# Typing and choosing the source with real keys: {keys | typed text | source code | the text
# in German notation whose conversion the rows show, when the typed one is in another}
typing=(
  "alt+b|100|DM"
  "alt+v Home||EUR"
  "alt+v End||FIM"
  "alt+b|1.000,--|FIM"
  "alt+v Home Down Down||DM"
  "alt+b|1.2.3|DM"
  "alt+b|-5|DM"
  "alt+b|12.50.|DM|12,50"
  "alt+b|Preis: 1 234,56 Stück|DM|1.234,56"
)
typed=1.234,56
for case in "${typing[@]}"; do
  IFS='|' read -r keys text code as <<<"$case"
  xdotool key --delay 80 $keys
  if [ -n "$text" ]; then xdotool type --delay 60 -- "$text"; typed=${as:-$text}; fi
  # The keys have taken effect once the field and "Von" show them.
  [ -n "$text" ] && await "keys \"$keys\" \"$text\": the field shows the typed text" prints "$text" field
  await "keys \"$keys\" \"$text\": \"Von\" shows $code" prints "$code" source_code
  if probe check calc "$typed" "$code" >/dev/null; then
    pass "keys \"$keys\" \"$text\": rows of \"$typed\" from $code"
  elif [ "$(probe text calc $IDC_HINWEIS)" = "$HINT_NONE" ] && probe empty calc >/dev/null; then
    # No amount in the text: the rows show none, and CheckInString reads none either.
    check "keys \"$keys\" \"$text\": CheckInString reads no amount either" "" "$(probe check calc "$typed" "$code" | grep -v 'expected ""')"
  else
    fail "keys \"$keys\" \"$text\": $(probe check calc "$typed" "$code")"
  fi
done
check "a typed text with more than the amount: what was read" "gelesen: 1.234,56" "$(probe text calc $IDC_HINWEIS | head -n1)"
xdotool key alt+b
xdotool type "100"
check_soon "100 DM in euro (known value)" "EUR|Euro|51,13" first_row

# A currency typed with the amount becomes "Von" and the hint says so; a plain number leaves
# "Von" as it is; a currency that Zanto does not convert is named, "Von" stays: {keys | typed
# text | source code afterwards | the amount in German notation | the hint}
HINT_OTHER="Zanto rechnet nur Euro und die elf früheren Währungen um."
currencies=(
  "alt+v Home|5 DM|DM|5,00|Währung aus der Eingabe: DM|Umgerechnet aus 5,00 DM:"
  "|7|DM|7,00|Umgerechnet aus 7,00 DM:"
  "alt+v Home|\$ 100|EUR|100,00|Die Eingabe nennt USD; $HINT_OTHER|Umgerechnet aus 100,00 EUR – bitte „Von“ prüfen:"
  "|250 F|FRF|250,00|Franc: als FRF angenommen.|Umgerechnet aus 250,00 FRF:"
  "alt+v Home|öS 100|ATS|100,00|Währung aus der Eingabe: ATS|Umgerechnet aus 100,00 ATS:"
)
for case in "${currencies[@]}"; do
  IFS='|' read -r keys text code as hint1 hint2 <<<"$case"
  [ -n "$keys" ] && xdotool key --delay 80 $keys
  xdotool key alt+b
  xdotool type --delay 60 -- "$text"
  check_soon "typed \"$text\": Von" "$code" source_code
  check_soon "typed \"$text\": hint" "$hint1${hint2:+|$hint2}" hint
  check_true "typed \"$text\": rows of $as from $code" probe check calc "$as" "$code"
  [ "$text" = "5 DM" ] && shot converter-typed-currency
done

# Kopieren takes the currency the user chose, not a place in the list: the euro until another
# is chosen, DM while the euro is the source, the euro again once the source changes.
chosen_code() { probe rows calc | sed -n "$(($(probe chosen calc) + 1))p" | cut -d'|' -f1; }
xdotool key alt+b
xdotool type --delay 60 -- "100 €"
check_soon "typed \"100 €\": Von" "EUR" source_code
check_soon "typed \"100 €\": DM stands in for the euro" "DM" chosen_code
xdotool key alt+b
xdotool type --delay 60 -- "öS 100"
check_soon "then \"öS 100\": Von" "ATS" source_code
check_soon "then \"öS 100\": the euro chosen again" "EUR" chosen_code
shot converter-chosen-without-focus
probe setclip "vorher" >/dev/null
click_control calc $IDC_KOPIEREN
check_soon "Kopieren: 100 öS in euros" "7,27" probe clip
check_soon "Kopieren: the status line names what was copied" "Kopiert: 7,27 € (EUR)" hint
# A row chosen with the keys stays chosen through new amounts and a new source.
xdotool key alt+e Down
check_soon "Down in the list: the row after the euro" "BEF" chosen_code
xdotool key alt+b
xdotool type --delay 60 -- "5 DM"
check_soon "typed \"5 DM\": the chosen row stays" "BEF" chosen_code
xdotool key alt+v Home Down
check_soon "Von BEF: DM stands in" "DM" chosen_code
xdotool key alt+v Home
check_soon "Von EUR: BEF back" "BEF" chosen_code
probe setclip "vorher" >/dev/null
click_control calc $IDC_KOPIEREN
check_soon "Kopieren: the status line with the code" "Kopiert: 201,70 BEF" hint
check "Kopieren: 5 EUR in BEF" "201,70" "$(probe clip)"

# "Kopieren" copies the chosen row and leaves the dialog open.
last=$(copy_last_row)
check "Kopieren: clipboard" "$last" "$(probe clip)"
check_true "Kopieren leaves the dialog open" probe wait calc 0

# A clipboard held open by another program: nothing is copied, and the dialog says so.
probe setclip "vorher" >/dev/null
probe holdclip 3000 >"$run/holdclip.out" &
wait_for 5 grep -q held "$run/holdclip.out"
click_control calc $IDC_KOPIEREN
check_soon "busy clipboard: hint" "Nicht kopiert: Die Zwischenablage ist belegt, oder ein anderes Programm antwortet nicht. Bitte gleich noch einmal kopieren." hint
wait $!
check "busy clipboard: earlier content kept" "vorher" "$(probe clip)"

# Enter copies and closes.
xdotool key alt+b
xdotool type --delay 60 "2.000"
await "the field shows the typed 2.000" prints "2.000" field
last=$(probe rows calc | tail -n1 | cut -d'|' -f3)
probe setclip "vorher" >/dev/null
xdotool key Return
check_true "Enter closes the dialog" probe gone calc 3000
check "Enter: clipboard" "$last" "$(probe clip)"
host_ended

# Esc closes and copies nothing; Enter without an amount copies nothing and stays open.
host calc "5"
open_dialog calc >/dev/null
probe setclip "vorher" >/dev/null
xdotool key Escape
check_true "Esc closes the dialog" probe gone calc 3000
check "Esc: clipboard untouched" "vorher" "$(probe clip)"
host_ended

# The pointer moves over the open "Von" list, Esc closes it: the rows and the hint follow the
# entry the box shows.
host calc "1.234,56"
open_dialog calc >/dev/null
xdotool key alt+v alt+Down
await "Alt+Down opens the \"Von\" list" probe dropped calc $IDC_QUELLE
read -r cx cy < <(probe pos calc $IDC_QUELLE)
# The pointer moves over the entries one at a time, as a hand's does.
for dy in 20 35 50 65 80; do xdotool mousemove "$cx" $((cy + dy)) sleep 0.15; done
shot converter-von-open
xdotool key Escape
await "Esc closes the \"Von\" list" list_closed
shown=$(probe text calc $IDC_QUELLE | cut -d' ' -f1)
check "hover and Esc: the hint names the source shown" "Umgerechnet aus 1.234,56 $shown:" "$(probe text calc $IDC_HINWEIS)"
check_true "hover and Esc: rows from the source shown ($shown)" probe check calc "1.234,56" "$shown"
# Alt+Down, a key down the list and Enter: the same.
xdotool key alt+Down Down Down Return
await "Enter closes the \"Von\" list" list_closed
shown=$(probe text calc $IDC_QUELLE | cut -d' ' -f1)
check_true "keys in the list: rows from the source shown ($shown)" probe check calc "1.234,56" "$shown"
xdotool key Escape
host_ended

host calc "abc"
open_dialog calc >/dev/null
xdotool key Return
check_soon "Enter without an amount: hint" "Kein Betrag zum Kopieren." hint
check_true "Enter without an amount keeps the dialog open" probe wait calc 0
check "Enter without an amount: clipboard untouched" "vorher" "$(probe clip)"
xdotool key Escape
host_ended

finish
