#!/usr/bin/env bash
# Zanto-Setup.exe under Wine: a silent install puts the files and entries in place, the
# installed program starts with the real library, a silent install over the running program
# ends it and starts the new one with the settings kept, and the uninstaller removes all of it,
# the settings included.
#   installer.sh SETUP_EXE VERSION     (the installer holds Zanty.exe and Zanto.dll of the build)
source "$(dirname "$0")/../harness/lib.sh"
begin library
setup=$1 version=$2

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zanto'
inst="$(win_folder LOCALAPPDATA)/Programs/Zanto"
menu="$(win_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
# reg_data KEY NAME: the data of a value, empty when it does not exist.
reg_data() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n {$1 = $2 = ""; sub(/^ +/, ""); print}'; }
inst_win=$(winpath "$inst")
# size_matches: the uninstall entry's EstimatedSize, in KiB, is what the program folder holds.
size_matches() {
  local kib size
  kib=$(($(cat "$inst"/* | wc -c) / 1024))
  size=$(($(reg_data "$uninstall_key" EstimatedSize)))
  echo "size $size KiB, the folder holds $kib KiB"
  [ "$size" -ge $((kib - 1)) ] && [ "$size" -le $((kib + 1)) ]
}

reset_settings
wine "$setup" /S
check "installer exit code" 0 "$?"
for f in Zanty.exe Zanto.dll Uninstall.exe; do
  check_true "installed $f" test -f "$inst/$f"
done
check_true "Start-menu entry" test -f "$menu/Zanto.lnk"
check "autostart entry" "\"$inst_win\\Zanty.exe\"" "$(reg_data "$run_key" Zanto)"
check "uninstall entry: name" "Zanto" "$(reg_data "$uninstall_key" DisplayName)"
check "uninstall entry: command" "\"$inst_win\\Uninstall.exe\"" "$(reg_data "$uninstall_key" UninstallString)"
check_true "the real library is installed" cmp -s "$inst/Zanto.dll" "$ZAN_LIBRARY"
check "uninstall entry: version" "$version" "$(reg_data "$uninstall_key" DisplayVersion)"
check "uninstall entry: publisher" "Quendalor" "$(reg_data "$uninstall_key" Publisher)"
check "uninstall entry: icon" "$inst_win\Zanty.exe" "$(reg_data "$uninstall_key" DisplayIcon)"
check_true "uninstall entry: size" size_matches
check_false "a new silent install does not start Zanto" probe wait "$zanty_window" 2000

# The files of an older release: the same program with a few bytes more, which Windows ignores.
printf 'aeltere Fassung' >>"$inst/Zanty.exe"

# The installed program starts; its settings request opens the real library's dialog, and
# OK saves settings that the uninstaller must remove.
(cd "$inst" && exec wine Zanty.exe) &
zanty=$!
check_true "installed program runs" probe wait "$zanty_window"
request WM_Opt
open_dialog options && xdotool key --delay 80 alt+a Home Return
probe gone options >/dev/null || fail "settings dialog did not close"
check "settings saved: source EUR" "0x0" "$(reg_value Quelle)"

# A silent install over the running program: it is ended, the files replaced, and the new
# program started, which finds the settings as they were.
hotkey_before=$(reg_value Hotkey)
wine "$setup" /S
check "installer exit code over a running Zanto" 0 "$?"
check_true "the old program ended" wait_for 5 gone "$zanty"
probe wait "$zanty_window" >/dev/null || fail "no Zanto runs after the upgrade"
check "after the upgrade one Zanto runs, from the installed file" "$inst_win\Zanty.exe" \
  "$(zz | cut -d' ' -f4-)"
check_true "the new Zanty.exe is installed" cmp -s "$inst/Zanty.exe" "$ZAN_ZANTY"
check "settings kept: source" "0x0" "$(reg_value Quelle)"
check "settings kept: hotkey" "$hotkey_before" "$(reg_value Hotkey)"
request WM_Opt
open_dialog options &&
  check "the restarted program shows the kept source" "EUR – Euro" "$(probe text options $IDC_OPT_QUELLE)"
xdotool key Escape
probe gone options >/dev/null || fail "settings dialog did not close"

# The uninstaller ends the running program and removes everything.
wine "$inst/Uninstall.exe" /S
wait_for 20 test ! -e "$inst"
check_true "program ended" probe gone "$zanty_window" 5000
check_true "program folder removed" test ! -e "$inst"
check_true "Start-menu entry removed" test ! -e "$menu/Zanto.lnk"
check "autostart entry removed" "" "$(reg_data "$run_key" Zanto)"
check_false "uninstall entry removed" wine reg query "$uninstall_key"
check_false "settings removed" wine reg query 'HKCU\Software\Zanto'

finish
