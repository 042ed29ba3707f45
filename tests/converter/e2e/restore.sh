#!/usr/bin/env bash
# The user's clipboard around a conversion, with the tray program and the real library: what
# the clipboard held before (text and an HTML format) is there again after Esc, and after
# Kopieren it holds the result; with the setting off the marked text stays there. A clipboard
# that another program replaced or holds is named in the converter, and an owner whose
# rendering hangs neither keeps the converter away beyond 3 s nor the quit request.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

NOTE_BUSY="Die Zwischenablage war von einem anderen Programm belegt"
NOTE_CHANGED="Die Zwischenablage wurde von einem anderen Programm geändert"
HTML='Version:0.9 <b>Gutschrift 12,00 DM</b>'

now_ms() { echo $(($(date +%s%N) / 1000000)); }
between() { [ "$3" -ge "$1" ] && [ "$3" -le "$2" ]; }
said_line() { tr -d '\r' <"$run/$1.txt" | grep -qx "$2"; }
calc_shown() { xdotool search --onlyvisible --name "$(dialog_title calc)" >/dev/null 2>&1; }
text_of() { probe text calc "$1"; }
held_before() { probe setformats "Gutschrift 12,00 DM" "HTML Format" "$HTML"; }
close_calc() {
  focus_window "$(dialog_title calc)"
  xdotool key Escape
  probe gone calc >/dev/null || fail "the converter did not close"
}

reset_settings
start_hotkey_zanty || finish

# A letter in notepad, converted by a click on the icon; the clipboard held text and HTML.
printf 'Miete 1.450,00 DM im Monat' >"$run/miete.txt"
open_in notepad miete.txt "miete.txt - Notepad"
held_before
convert_marked >/dev/null
check "notepad: the amount" "1.450,00" "$(text_of $IDC_BETRAG)"
check "notepad: the marked line" "Markiert: „Miete 1.450,00 DM im Monat“" "$(text_of $IDC_MARKIERT)"
check "notepad, converter open: the clipboard as it was" "Gutschrift 12,00 DM" "$(probe clip)"
shot restore-open
close_calc
check "notepad, after Esc: the text as it was" "Gutschrift 12,00 DM" "$(probe clip)"
check "notepad, after Esc: the HTML as it was" "$HTML" "$(probe format "HTML Format")"
held_before
convert_marked >/dev/null
check "notepad, converter open again: the HTML as it was" "$HTML" "$(probe format "HTML Format")"
xdotool key alt+e End
await "End chooses the last row" last_row_chosen
amount=$(probe rows calc | tail -n1 | cut -d'|' -f3)
click_control calc "$IDC_KOPIEREN"
check_soon "notepad, Kopieren: the result on the clipboard" "$amount" probe clip
close_calc
check "notepad, after Kopieren: the result" "$amount" "$(probe clip)"
check_false "notepad, after Kopieren: no HTML of before" probe format "HTML Format"
close_editor

# The setting off: the marked text stays on the clipboard.
wine reg add 'HKCU\Software\Zanto' /v Einstellungen /t REG_DWORD /d 0x01020355 /f >/dev/null 2>&1
probe setclip "Gutschrift 12,00 DM"
editor Aus "Betrag: 7,50 DM"
request WM_HK_Chg @Aus
open_dialog calc >/dev/null
check "setting off: the amount" "7,50" "$(text_of $IDC_BETRAG)"
close_calc
check "setting off: the marked text stays on the clipboard" "Betrag: 7,50 DM" "$(probe clip)"
end_editor
reset_settings

# A tool that puts its own text in place of every copy: the converter names it and shows
# neither that text nor its number.
(cd "$run" && exec wine zan-tool.exe replace "Werkzeug: 99,99 EUR") >"$run/tool.txt" &
tool_pid=$!
await "the clipboard tool listens" grep -q ready "$run/tool.txt"
editor Ersetzt "Betrag: 5,00 DM"
request WM_HK_Chg @Ersetzt
open_dialog calc >/dev/null
check "a tool replaced the copy: the note" "$NOTE_CHANGED" "$(text_of $IDC_TEXTHINWEIS)"
check "a tool replaced the copy: no amount" "" "$(text_of $IDC_BETRAG)"
check "a tool replaced the copy: not its text as the marking" "" "$(text_of $IDC_MARKIERT)"
shot restore-changed
close_calc
end_editor
kill "$tool_pid" 2>/dev/null
wait "$tool_pid" 2>/dev/null

# An owner that offers its text for rendering and then hangs in WM_RENDERFORMAT: the
# converter opens within 3 s of the copy keystroke, empty, with the note; the quit request ends
# Zanto while that owner still hangs.
target Haenger "Betrag: 3,00 DM" render 600000
request WM_HK_Chg @Haenger
wait_for 10 grep -q '^copy ' "$run/Haenger.txt" || fail "hanging owner: no copy keystroke"
start=$(now_ms)
wait_for 10 calc_shown
ms=$(($(now_ms) - start))
check_true "hanging owner: the converter within 3 s ($ms ms)" between 0 3000 "$ms"
check "hanging owner: the note" "$NOTE_BUSY" "$(text_of $IDC_TEXTHINWEIS)"
check "hanging owner: an empty field" "" "$(text_of $IDC_BETRAG)"
shot restore-busy
close_calc
request WM_Quit
check "hanging owner: the quit request ends Zanto" 0 "$(ended)"
check_false "hanging owner: ended while the owner still hangs" gone "$target_pid"
end_target
finish
