#!/usr/bin/env bash
# The dialogs (converter, whole-text view, settings) at 100, 150 and 200 % (the prefix's LogPixels 96, 144, 192), shown by the tray
# program over notepad: everything scaled, no control cut off or overlapping another, the list's
# columns wide enough for their texts, the window centred, the icons at the sizes of the DPI.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

desktop_key='HKCU\Control Panel\Desktop'

# A new DPI takes effect for programs started after the prefix's server restarted.
set_dpi() {
  wineserver -k
  wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -k
}
restore_dpi() {
  wineserver -k
  wine reg delete "$desktop_key" /v LogPixels /f >/dev/null 2>&1
  wineserver -k
}
at_end restore_dpi

# check_dialog NAME DPI: the layout checks of an open dialog and its screenshot
check_dialog() {
  local out
  check_true "$1 at $2 dpi: nothing cut off or overlapping" probe layout "$1"
  out=$(probe centred "$1") && pass "$1 at $2 dpi: centred" || fail "$1 at $2 dpi: not centred: $out"
  # "window L,T-R,B work area WxH". At 200 % the 1024x768 display is a screen of 512x384, far
  # smaller than any real one at that scale: there the dialog need not fit.
  if [ "$2" -lt 192 ]; then
    read -r l t r b w h < <(sed 's/[^0-9-]\+/ /g; s/\([0-9]\)-/\1 /g' <<<"$out")
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le "$w" ] && [ "$b" -le "$h" ] &&
      pass "$1 at $2 dpi: on the screen" || fail "$1 at $2 dpi: beyond the screen: $out"
  fi
  shot "$1-$2dpi"
}

reset_settings
# The longest kind of note: why not the first number, the amount as marked, another currency.
printf 'Im Jahr 1998 kostete der Eintritt $ 1.234,56 pro Person.' >"$run/brief.txt"
for dpi in 96 144 192; do
  set_dpi "$dpi"
  small=$((16 * dpi / 96)) big=$((32 * dpi / 96))

  # The icons, read in the process that shows the dialogs.
  host icons calc "1.234,56" icons options
  open_dialog calc >/dev/null && xdotool key Escape
  open_dialog options >/dev/null && xdotool key Escape
  host_ended
  check "icons at $dpi dpi (converter, settings)" \
    "icons small ${small}x${small} big ${big}x${big}|icons small ${small}x${small} big ${big}x${big}" \
    "$(tr -d '\r' <"$run/host.log" | grep '^icons' | paste -sd '|')"

  (cd "$run" && exec wine notepad brief.txt) &
  probe wait %Notepad >/dev/null || fail "notepad did not open"
  xdotool windowmove "$(xdotool search --sync --limit 1 --name 'brief.txt - Notepad')" 300 300
  start_hotkey_zanty
  focus_window "brief.txt - Notepad"
  xdotool key ctrl+a ctrl+alt+u
  if open_dialog calc >/dev/null; then
    check "converter at $dpi dpi: the marked amount" "1.234,56" "$(probe text calc "$IDC_BETRAG")"
    check_dialog calc "$dpi"
    check_true "calc at $dpi dpi: the columns fit" probe columns calc
    # The note wraps between words and phrases (no-break spaces hold a quoted amount together).
    check_true "calc at $dpi dpi: the note fits its room" probe fits calc "$IDC_TEXTHINWEIS"
    check_true "calc at $dpi dpi: the hint fits its room" probe fits calc "$IDC_HINWEIS"
    xdotool key alt+t
    if open_dialog whole >/dev/null; then
      check_dialog whole "$dpi"
      xdotool key Escape
      probe gone whole >/dev/null || fail "whole-text view at $dpi dpi did not close"
      focus_window "$(dialog_title calc)"
    fi
    xdotool key Escape
    probe gone calc >/dev/null || fail "converter at $dpi dpi did not close"
  else
    fail "no converter dialog at $dpi dpi"
  fi
  request WM_Opt
  if open_dialog options >/dev/null; then
    check_dialog options "$dpi"
    xdotool key Escape
    probe gone options >/dev/null || fail "settings at $dpi dpi did not close"
  fi
  request WM_Quit
done
finish
