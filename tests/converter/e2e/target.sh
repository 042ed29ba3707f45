#!/usr/bin/env bash
# The window the text was marked in, after the converter and the whole-text view: the keyboard
# goes back to it however the converter was opened; "Einfügen" pastes only into that window,
# in front with the keyboard where the text was marked, and only the text Zanto put on the
# clipboard; otherwise it pastes nothing, the view stays open and says why.
source "$(dirname "$0")/../../harness/lib.sh"
begin library


reset_settings
start_hotkey_zanty

# A click on the icon opens the converter; Esc, then Enter close it. What the user types next
# reaches notepad: End leaves the marking, the letters follow the text.
for key in Escape Return; do
  printf 'Betrag: 12,50 DM' >"$run/tasten.txt"
  open_in notepad tasten.txt "tasten.txt - Notepad"
  convert_marked >/dev/null
  xdotool key "$key"
  probe gone calc >/dev/null || fail "$key: the converter did not close"
  check_soon "$key from a click-opened converter: notepad is in front" "tasten.txt - Notepad" probe fg
  xdotool key End
  xdotool type --delay 50 " ok"
  check_soon "$key from a click-opened converter: End and typing reach notepad" "Betrag: 12,50 DM ok" \
    probe doc "%$editor_class"
  shot "keys-$key"
  close_editor
done

text='Preis: 249,- DM'
euro='Preis: 249,- DM (127,31 €)'
nicht='Nicht eingefügt: das Fenster „preis.txt - Notepad“'

# Minimised: refused, and restored, so that the next Einfügen pastes.
whole_view preis.txt "$text"
probe show "%Notepad" 6 >/dev/null
await "notepad is minimised" probe iconic "%Notepad"
xdotool key alt+f
refused "minimised" "$nicht ist minimiert. Es ist wieder geöffnet: bitte noch einmal einfügen." "$text"
shot einfuegen-minimiert
focus_window "$(dialog_title whole)"
xdotool key alt+f
check_soon "restored: the second Einfügen pastes" "$euro" probe doc "%Notepad"
probe gone whole >/dev/null || fail "restored: the view did not close"
close_editor

# Hidden by its program: refused.
whole_view preis.txt "$text"
probe show "%Notepad" 0 >/dev/null
xdotool key alt+f
refused "hidden" "$nicht ist nicht sichtbar." "$text"
probe show "%Notepad" 8 >/dev/null  # shown again, not activated
close_whole_and_calc
close_editor

# Closed: refused, the clipboard left as it was before the capture.
probe setclip "vorher" >/dev/null
whole_view preis.txt "$text"
close_editor
focus_window "$(dialog_title whole)"
xdotool key alt+f
check_soon "closed: the view says why" "$nicht ist geschlossen." status
check "closed: the view stays open" ok "$(probe wait whole 500 >/dev/null && echo ok)"
check "closed: the clipboard as it was before the capture" "vorher" "$(probe uclip)"
close_whole_and_calc

quit_zanty
finish
