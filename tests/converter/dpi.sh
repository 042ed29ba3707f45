#!/usr/bin/env bash
# The dialogs at 100, 150 and 200 % (the prefix's LogPixels 96, 144, 192), shown by the tray
# program over notepad: everything scaled, no control cut off or overlapping another, the list's
# columns wide enough for their texts, the window centred, the icons at the sizes of the DPI.
# Arguments: the test programs' folder and Zanty.exe.
source "$(dirname "$0")/lib.sh" "$1"

zanty_app "$2"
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
trap 'restore_dpi; cleanup' EXIT

# check_dialog NAME DPI: the layout checks of an open dialog and its screenshot
check_dialog() {
  local out
  out=$(probe layout "$1") && echo "ok: $1 at $2 dpi: nothing cut off or overlapping" || fail "$1 at $2 dpi: $out"
  out=$(probe centred "$1") && echo "ok: $1 at $2 dpi: centred" || fail "$1 at $2 dpi: not centred: $out"
  # "window L,T-R,B work area WxH". At 200 % the 1024x768 display is a screen of 512x384, far
  # smaller than any real one at that scale: there the dialog need not fit.
  if [ "$2" -lt 192 ]; then
    read -r l t r b w h < <(sed 's/[^0-9-]\+/ /g; s/\([0-9]\)-/\1 /g' <<<"$out")
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le "$w" ] && [ "$b" -le "$h" ] &&
      echo "ok: $1 at $2 dpi: on the screen" || fail "$1 at $2 dpi: beyond the screen: $out"
  fi
  screenshot "$1-$2dpi"
}

reset_settings
printf 'Betrag: 1.234,56 DM' >"$work/brief.txt"
for dpi in 96 144 192; do
  set_dpi "$dpi"
  small=$((16 * dpi / 96)) big=$((32 * dpi / 96))

  # The icons, read in the process that shows the dialogs.
  host icons calc "1.234,56" icons options
  open_dialog calc && xdotool key Escape
  open_dialog options && xdotool key Escape
  host_ended
  expect "icons at $dpi dpi (converter, settings)" \
    "icons small ${small}x${small} big ${big}x${big}|icons small ${small}x${small} big ${big}x${big}" \
    "$(tr -d '\r' <"$work/host.log" | grep '^icons' | paste -sd '|')"

  (cd "$work" && exec wine notepad brief.txt) &
  pids+=($!)
  probe window Notepad >/dev/null || fail "notepad did not open"
  xdotool windowmove "$(xdotool search --sync --limit 1 --name 'brief.txt - Notepad')" 300 300
  (cd "$app" && exec wine Zanty.exe) &
  pids+=($!)
  probe window ZZ >/dev/null || fail "Zanty.exe did not start"
  sleep 0.5
  focus_window "brief.txt - Notepad"
  xdotool key ctrl+a ctrl+alt+u
  if open_dialog calc; then
    expect "converter at $dpi dpi: the marked amount" "1.234,56" "$(probe text calc "$IDC_BETRAG")"
    check_dialog calc "$dpi"
    out=$(probe columns calc) && echo "ok: calc at $dpi dpi: the columns fit" || fail "calc at $dpi dpi: $out"
    xdotool key Escape
    probe gone calc >/dev/null || fail "converter at $dpi dpi did not close"
  else
    fail "no converter dialog at $dpi dpi"
  fi
  probe post ZZ 404
  if open_dialog options; then
    check_dialog options "$dpi"
    xdotool key Escape
    probe gone options >/dev/null || fail "settings at $dpi dpi did not close"
  fi
  probe post ZZ 401
done
finish
