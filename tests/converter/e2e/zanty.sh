#!/usr/bin/env bash
# The tray program with the real library: the hotkey over an editor with a marked amount opens
# the converter with that amount, also when the keys are held a little longer (the editor must
# still get a plain Ctrl+C), and settings survive a restart of the program.
source "$(dirname "$0")/../../harness/lib.sh"
begin library


# mark_in_editor: the whole text of the editor selected, the editor in front.
mark_in_editor() {
  focus_window "brief.txt - Notepad"
  probe front %Notepad 10000 >/dev/null || fail "the editor did not come to the front"
  xdotool key ctrl+a
}

reset_settings
# No currency in the text: the dialog starts with the saved source.
printf 'Betrag: 1.234,56' >"$run/brief.txt"
(cd "$run" && exec wine notepad brief.txt) &
probe wait %Notepad >/dev/null || fail "notepad did not open"
xdotool windowmove "$(xdotool search --sync --limit 1 --name 'brief.txt - Notepad')" 200 40
start_hotkey_zanty

# {how the hotkey is pressed | xdotool commands}; the keys held for a time
presses=(
  "at once|key ctrl+alt+u"
  "held 600 ms|keydown ctrl alt u sleep 0.6 keyup u alt ctrl"
)
for case in "${presses[@]}"; do
  IFS='|' read -r how keys <<<"$case"
  mark_in_editor
  probe setclip "vorher" >/dev/null
  xdotool $keys
  if probe wait calc >/dev/null; then
    check "hotkey $how: amount in the dialog" "1.234,56" "$(probe text calc $IDC_BETRAG)"
    check_true "hotkey $how: rows from DM" probe check calc "1.234,56" DM
    check "hotkey $how: the clipboard as it was before" "vorher" "$(probe clip)"
    [ "$how" = "at once" ] && shot converter-over-editor
    focus_window "$(dialog_title calc)"
    xdotool key Escape
    probe gone calc >/dev/null || fail "hotkey $how: dialog did not close"
  else
    fail "hotkey $how: no converter dialog"
  fi
done

# Settings chosen through the program survive its restart: source EUR, hotkey Ctrl+Alt+K.
request WM_Opt
open_dialog options >/dev/null
xdotool key --delay 80 alt+a Home alt+t ctrl+alt+k Return
probe gone options >/dev/null || fail "settings dialog did not close"
quit_zanty "after the settings"
start_hotkey_zanty
mark_in_editor
xdotool key ctrl+alt+k
if probe wait calc >/dev/null; then
  check "after restart: source" "EUR – Euro" "$(probe text calc $IDC_QUELLE)"
  check_true "after restart: rows from EUR" probe check calc "1.234,56" EUR
  focus_window "$(dialog_title calc)"
  xdotool key Escape
  probe gone calc >/dev/null
else
  fail "after restart: the saved hotkey Ctrl+Alt+K opened no dialog"
fi

# A damaged source in the stored settings: the next start converts from DM again, with the
# stored hotkey Ctrl+Alt+K (0x34b) still in force; source 12 is no currency.
quit_zanty "after the restart"
wine reg add 'HKCU\Software\Zanto' /v Einstellungen /t REG_DWORD /d 0x000c034b /f >/dev/null 2>&1
start_hotkey_zanty
mark_in_editor
xdotool key ctrl+alt+k
if probe wait calc >/dev/null; then
  check "damaged source: default" "DM – Deutsche Mark" "$(probe text calc $IDC_QUELLE)"
  focus_window "$(dialog_title calc)"
  xdotool key Escape
  probe gone calc >/dev/null
else
  fail "damaged source: no dialog"
fi
quit_zanty "with the damaged value"
reset_settings

finish
