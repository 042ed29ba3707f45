#!/usr/bin/env bash
# Zanto-Setup.exe under Wine: a silent install puts the files and entries in place, the
# installed program starts with the real library, and the uninstaller removes all of it,
# the settings included. Arguments: the test programs' folder and the installer.
source "$(dirname "$0")/lib.sh" "$1"
setup=$2

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zanto'
unix_of() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; }
inst="$(unix_of LOCALAPPDATA)/Programs/Zanto"
menu="$(unix_of APPDATA)/Microsoft/Windows/Start Menu/Programs"
# reg_data KEY NAME: the data of a value, empty when it does not exist.
reg_data() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n {$1 = $2 = ""; sub(/^ +/, ""); print}'; }
inst_win=$(winpath "$inst")

reset_settings
wine "$setup" /S
expect "installer exit code" 0 "$?"
for f in Zanty.exe Zanto.dll Uninstall.exe; do
  [ -f "$inst/$f" ] && echo "ok: installed $f" || fail "not installed: $inst/$f"
done
[ -f "$menu/Zanto.lnk" ] && echo "ok: Start-menu entry" || fail "no Start-menu entry in $menu"
expect "autostart entry" "\"$inst_win\\Zanty.exe\"" "$(reg_data "$run_key" Zanto)"
expect "uninstall entry: name" "Zanto" "$(reg_data "$uninstall_key" DisplayName)"
expect "uninstall entry: command" "\"$inst_win\\Uninstall.exe\"" "$(reg_data "$uninstall_key" UninstallString)"
cmp -s "$inst/Zanto.dll" "$bin/Zanto.dll" && echo "ok: the real library is installed" || fail "installed Zanto.dll differs"

# The installed program starts; its settings request opens the real library's dialog, and
# OK saves settings that the uninstaller must remove.
(cd "$inst" && exec wine Zanty.exe) &
pids+=($!)
zanty=$!
probe window ZZ >/dev/null && echo "ok: installed program runs" || fail "installed program did not start"
probe post ZZ 404
open_dialog options && xdotool key Return
probe gone options >/dev/null || fail "settings dialog did not close"
expect "settings saved" "0x2" "$(reg_value Quelle)"

# The uninstaller ends the running program and removes everything.
wine "$inst/Uninstall.exe" /S
for _ in $(seq 100); do [ -e "$inst" ] || break; sleep 0.2; done
for _ in $(seq 50); do kill -0 "$zanty" 2>/dev/null || break; sleep 0.1; done
kill -0 "$zanty" 2>/dev/null && fail "the program still runs after uninstalling" || echo "ok: program ended"
[ -e "$inst" ] && fail "program folder left: $(ls "$inst")" || echo "ok: program folder removed"
[ -e "$menu/Zanto.lnk" ] && fail "Start-menu entry left" || echo "ok: Start-menu entry removed"
expect "autostart entry removed" "" "$(reg_data "$run_key" Zanto)"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "uninstall entry left" || echo "ok: uninstall entry removed"
wine reg query 'HKCU\Software\Zanto' >/dev/null 2>&1 && fail "settings left" || echo "ok: settings removed"

finish
