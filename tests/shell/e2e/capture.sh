#!/usr/bin/env bash
# What the capture hands to ShowCalc for the text marked in the target window, which a hotkey
# request names.
source "$(dirname "$0")/../../harness/lib.sh"
begin double

start_zanty || { fail "Zanty.exe starts"; finish; }

a() { printf 'a%.0s' $(seq "$1"); }  # a N: N letters a
digits() { printf '%s' "$1"; printf '0%.0s' $(seq "$2"); }  # digits D N: D, then N zeros
german() { echo "$1" | sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\|\.\)/\1.\2\3/' -e 'ta' -e 's/$/,00/'; }  # 1234 -> 1.234,00

# marked text | text ShowCalc gets. A text cut at 254 characters inside its first number gives
# 0, not the number cut short; "-,50" is no minus fifty cents.
cases=(
  "Betrag: 1.234,56 DM|1.234,56"
  "Gutschrift -12,5 EUR|-12,50"
  "abc|0,00"
  "$(a 246)12345678|12.345.678,00"
  "$(a 250)12345678|0,00"
  "$(a 250)1.234,56 DM|0,00"
  "$(a 253)1 DM|1,00"
  "Preis -,50 DM|0,00"
  "$(digits 1 137)|$(german "$(digits 1 137)")"
  "$(digits 1 138)|"
  "$(digits 9 190)|"
)
n=0
for entry in "${cases[@]}"; do
  text=${entry%|*} expected=${entry##*|}
  editor Quelle "$text"
  request WM_HK_Chg @Quelle
  n=$((n + 1))
  wait_calls ShowCalc "$n"
  check "marked text of ${#text} characters [${text:0:40}]" "$expected" "$(last_calc)"
  end_editor
done

# Nothing marked: nothing is copied, ShowCalc gets "", and the clipboard keeps what it held.
probe setclip "vorher kopiert"
editor Leer "Betrag: 5,00 DM" none
request WM_HK_Chg @Leer
n=$((n + 1))
wait_calls ShowCalc "$n"
check "nothing marked: ShowCalc gets the empty text" "" "$(last_calc)"
check "nothing marked: the clipboard keeps its content" "vorher kopiert" "$(probe clip)"
end_editor

# The clipboard held open by another program: ShowCalc gets the empty text, and the target is
# not asked to copy.
probe setclip "vorher kopiert"
editor Besetzt "Betrag: 5,00 DM"
probe holdclip 4000 >"$run/hold.txt" &
holder_pid=$!
wait_for 20 grep -q held "$run/hold.txt"
request WM_HK_Chg @Besetzt
n=$((n + 1))
wait_calls ShowCalc "$n"
check "clipboard held open elsewhere: ShowCalc gets the empty text" "" "$(last_calc)"
wait "$holder_pid"
check "clipboard held open elsewhere: nothing was copied" "vorher kopiert" "$(probe clip)"
end_editor

# A target that never stays the foreground window (it hands its activation on to its dialog):
# after the passes the keystroke is sent all the same and reaches the dialog's focus.
editor Kind "Betrag: 77,70 DM" all away
request WM_HK_Chg @Kind
n=$((n + 1))
wait_calls ShowCalc "$n"
check "a target that never comes to the front still gets the keystroke" "77,70" "$(last_calc)"
end_editor
finish
