#!/usr/bin/env bash
# Start and end: the hidden window, the icon, a second instance, the quit request and WM_CLOSE;
# a start without Zanto.dll beside the program.
source "$(dirname "$0")/../../harness/lib.sh"
begin double

# Zanto.dll comes from the program's folder only. Started from a folder without it, in a
# current directory that holds a planted Zanto.dll (which marks every load in planted.txt):
# a German message that names the folder, no icon, and the planted library never loaded.
mkdir "$run/ohne" "$run/anderswo"
cp "$run/Zanty.exe" "$run/ohne/"
cp "$ZAN_TOOLS/planted/Zanto.dll" "$run/anderswo/"
(cd "$run/anderswo" && keep_exit wine "$(winpath "$run/ohne/Zanty.exe")") &
lonely_pid=$!
if probe wait @Zanto 20000 >/dev/null; then
  message=$(probe texts @Zanto | paste -sd' ')
  shot missing-library
  check_true "the message says that Zanto.dll is missing beside Zanty.exe [$message]" \
    grep -qF "Zanto.dll fehlt neben Zanty.exe im Ordner „$(winpath "$run/ohne")“." <<<"$message"
  check "no icon while the message is shown" "" "$(zz)"
  xdotool key --window "$(xdotool search --sync --limit 1 --name '^Zanto$')" Return
  probe close @Zanto >/dev/null
else
  fail "no message about the missing Zanto.dll"
fi
check "without Zanto.dll the program ends with exit code 3" 3 "$(ended "$lonely_pid")"
check "the planted Zanto.dll in the current directory was never loaded" "" \
  "$(cat "$run/anderswo/planted.txt" "$run/ohne/planted.txt" 2>/dev/null)"
check "no window of the program is left" "" "$(zz)"

start_zanty || { fail "Zanty.exe starts: no icon or no window \"ZZ\""; finish; }
first_pid=$zanty_pid
read -r first_wnd _ first_visible _ < <(zz)
check "one window of class ZZ" 1 "$(zz_count)"
check "the window is not visible" 0 "$first_visible"
check "no window of the program is mapped, so no taskbar button" "" \
  "$(xdotool search --onlyvisible --class '^zanty.exe$')"
shot icon
gold=$(gold_pixels "$art/icon.png" $(icon_at 1))
check_true "the coin shows in the tray ($gold gold pixels)" test "$gold" -ge 20

# A shell that starts again has lost the icons and broadcasts "TaskbarCreated": the icon is
# added again.
probe untray "$first_wnd"
check_true "the icon is gone from the tray" wait_for 10 tray_gone
probe newtray
check_true "after \"TaskbarCreated\" the icon is back" wait_for 10 tray_shown

# A second start runs a second, independent instance with its own window and icon.
start_zanty
second_pid=$zanty_pid
wait_zz 2
check "two windows of class ZZ" 2 "$(zz_count)"
check "in two processes" 2 "$(zz | awk '{ print $2 }' | sort -u | wc -l)"
shot two-icons
gold=$(gold_pixels "$art/two-icons.png" $(icon_at 2))
check_true "a second coin shows in the tray ($gold gold pixels)" test "$gold" -ge 20

# The quit request to the first instance ends it alone, with exit code 0 and its icon removed.
check_true "quit request posted" request_to "$first_wnd" WM_Quit
check "first instance ends with exit code 0" 0 "$(ended "$first_pid")"
check "the second instance still runs" 1 "$(zz_count)"
shot one-icon
gold=$(gold_pixels "$art/one-icon.png" $(icon_at 2))
check "only one icon is left in the tray" 0 "$gold"

# WM_CLOSE from another process takes the default path: the window is destroyed and the
# program ends the same way, icon removed.
check_true "WM_CLOSE from another process closes the window" probe close "$zanty_window"
check "WM_CLOSE ends the program with exit code 0" 0 "$(ended "$second_pid")"
check_true "no icon is left: the tray window is gone" wait_for 10 tray_gone
finish
