#!/usr/bin/env bash
# The everyday loop with the real library in notepad and WordPad: mark an amount, convert it
# (icon, "Umrechnen..." or hotkey, in turn), copy the euro amount (Enter, or "Kopieren" and
# paste it behind the amount in the editor), mark the next one. Twenty rounds in a row for each
# editor and each way of copying: every dialog must open with its own amount, and the exact euro
# amount must be on the clipboard afterwards.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

# marked line | amount the dialog opens with
lines=(
  "Miete: 1.234,56 DM|1.234,56"
  "DM 50.000,--|50.000,00"
  "Porto 1,10 DM|1,10"
  "Summe 99,99 DM|99,99"
  "Rente 2.345,67|2.345,67"
  "Kaution DM 3.000,-|3.000,00"
  "0,01 DM|0,01"
  "Zinsen 12,5 DM|12,50"
  "Zahlung 1234.50|1.234,50"
  "Lohn 4.321,09 DM|4.321,09"
  "Abzug -75,30 DM|-75,30"
  "Bausparvertrag 123.456,78 DM|123.456,78"
  "Kleinbetrag 0,50 DM|0,50"
  "Gebühr 19,95 DM|19,95"
  "Beitrag 7,00 DM|7,00"
  "Kaufpreis 1.000.000 DM|1.000.000,00"
  "Strom 63,25 DM|63,25"
  "Versicherung 412,80 DM|412,80"
  "Spende 25 DM|25,00"
  "Rest 0,99 DM|0,99"
)
texts=() fields=()
for entry in "${lines[@]}"; do texts+=("${entry%|*}"); fields+=("${entry##*|}"); done

# The euro amounts, exactly: amount / 1.95583, rounded once to the cent, half away from zero.
mapfile -t euros < <(python3 - "${fields[@]}" <<'EOF'
import sys
from fractions import Fraction
for field in sys.argv[1:]:
    amount = Fraction(field.replace(".", "").replace(",", "."))
    cents = abs(amount) * 100 / Fraction("1.95583")
    whole = int(cents + Fraction(1, 2))
    sign = "-" if amount < 0 else ""
    print(sign + f"{whole // 100:,}".replace(",", ".") + f",{whole % 100:02d}")
EOF
)

reset_settings
start_hotkey_zanty || finish

# open_editor NAME CLASS TITLE PROGRAM: the list of amounts in a fresh file, open in PROGRAM
open_editor() {
  printf '%s\r\n' "${texts[@]}" | iconv -t CP1252 >"$run/$1.txt"
  (cd "$run" && exec wine "$4" "$1.txt") &
  editor_pid=$!
  editor_class=$2 editor_title=$3
  wait_for 20 xdotool search --onlyvisible --name "$editor_title" || fail "$1: the editor opens"
  # Away from the tray window at the top left.
  xdotool windowmove "$(xdotool search --onlyvisible --limit 1 --name "$editor_title")" 200 120
}

clip_text() { probe clip | tr -d '\r'; }
clip_lines() { clip_text | sed -e '/^$/d'; }

editor_gone() { ! xdotool search --onlyvisible --name "$editor_title" >/dev/null; }

focus_editor() {
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --limit 1 --name "$editor_title")"
  probe front "%$editor_class" 10000 || fail "the editor comes to the front"
}

# mark_line N: the Nth line (from 0) marked, as a user does with the keyboard
mark_line() {
  focus_editor
  xdotool key ctrl+Home
  [ "$1" -gt 0 ] && xdotool key --repeat "$1" --delay 20 Down
  xdotool key Home shift+End
  local text=${texts[$1]}
  probe marked "%$editor_class" "${#text}" >/dev/null || fail "line $(($1 + 1)) is marked"
}

# convert HOW: the marked text converted by icon, menu or hotkey
convert() {
  case $1 in
    icon) hover; xdotool click 1 ;;
    menu) hover; open_menu && choose "Umrechnen..." ;;
    hotkey) xdotool key ctrl+alt+u ;;
  esac
}

focus_dialog() {
  xdotool windowfocus --sync "$(xdotool search --sync --limit 1 --name 'Umrechnen$')"
}

# round NAME N HOW COPY: one round on line N; false when the dialog did not show its amount
round() {
  local name="$1 round $(($2 + 1)) ($3, $4) [${texts[$2]}]"
  mark_line "$2"
  convert "$3"
  local dlg
  if ! dlg=$(probe wait calc); then
    fail "$name: no dialog"
    return 1
  fi
  local field
  field=$(probe text calc "$IDC_BETRAG")
  focus_dialog
  if [ "$field" != "${fields[$2]}" ]; then
    fail "$name: the dialog opens with [${fields[$2]}], got [$field]"
    xdotool key Escape
    probe gone "$dlg" >/dev/null
    return 1
  fi
  case $4 in
    Enter) xdotool key Return ;;
    Kopieren) xdotool key alt+k ;;
  esac
  check_soon "$name: the euro amount is on the clipboard" "${euros[$2]}" clip_text
  if [ "$4" = Kopieren ]; then
    xdotool key Escape
    probe gone "$dlg" >/dev/null || fail "$name: Esc closes the dialog"
    focus_editor
    xdotool key End
    xdotool type --delay 30 " = "
    xdotool key ctrl+v
  else
    probe gone "$dlg" >/dev/null || fail "$name: Enter closes the dialog"
  fi
}

ways=(icon menu hotkey)
# {editor | window class | title after the file name | program | process}
editors=(
  "notepad|Notepad| - Notepad|notepad|notepad.exe"
  "wordpad|WORDPADTOP| - Wine Wordpad|C:\\Program Files\\Windows NT\\Accessories\\wordpad.exe|wordpad.exe"
)
for entry in "${editors[@]}"; do
  IFS='|' read -r name class title program process <<<"$entry"
  for copy in Enter Kopieren; do
    # A file of its own each time: no window of the editor before can be taken for this one.
    open_editor "$copy-$name" "$class" "$copy-$name.txt$title" "$program"
    opened=0
    for n in "${!lines[@]}"; do
      round "$name" "$n" "${ways[$((n % 3))]}" "$copy" && opened=$((opened + 1))
    done
    check "$name, $copy: every dialog opened with its own amount" "${#lines[@]}" "$opened"
    if [ "$copy" = Kopieren ]; then
      # The pasted euro amounts stand behind their lines.
      shot "$name-pasted"
      focus_editor
      xdotool key ctrl+a ctrl+c
      expected=$(for n in "${!lines[@]}"; do echo "${texts[$n]} = ${euros[$n]}"; done)
      check_soon "$name: the euro amounts pasted behind their lines" "$expected" clip_lines
    fi
    wine taskkill /f /im "$process" >/dev/null 2>&1
    kill "$editor_pid" 2>/dev/null  # the starter of a program named by its path stays behind
    wait "$editor_pid" 2>/dev/null
    wait_for 20 editor_gone || fail "$name: the editor ends"
  done
done

quit_zanty
finish
