#!/usr/bin/env bash
# Zanto-Setup.exe under Wine: a silent install puts the files and entries in place, the
# installed program starts with the real library, a silent install over the running program
# ends it and starts the new one with the settings kept, and the uninstaller removes all of it,
# the settings included. Arguments: the test programs' folder, the installer, the Zanty.exe it
# holds and the version it carries.
source "$(dirname "$0")/lib.sh" "$1"
setup=$2 zanty_exe=$3 version=$4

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
expect "uninstall entry: version" "$version" "$(reg_data "$uninstall_key" DisplayVersion)"
expect "uninstall entry: publisher" "Quendalor" "$(reg_data "$uninstall_key" Publisher)"
expect "uninstall entry: icon" "$inst_win\Zanty.exe" "$(reg_data "$uninstall_key" DisplayIcon)"
# EstimatedSize in KiB: what the program folder holds.
kib=$(( $(cat "$inst"/* | wc -c) / 1024 ))
size=$(( $(reg_data "$uninstall_key" EstimatedSize) ))
[ "$size" -ge $((kib - 1)) ] && [ "$size" -le $((kib + 1)) ] && echo "ok: uninstall entry: size $size KiB" ||
  fail "uninstall entry: size $size KiB, the folder holds $kib KiB"
probe window ZZ 2000 >/dev/null && fail "a new silent install started Zanto" || echo "ok: a new silent install does not start Zanto"

# The files of an older release: the same program with a few bytes more, which Windows ignores.
printf 'aeltere Fassung' >>"$inst/Zanty.exe"

# The installed program starts; its settings request opens the real library's dialog, and
# OK saves settings that the uninstaller must remove.
(cd "$inst" && exec wine Zanty.exe) &
pids+=($!)
zanty=$!
probe window ZZ >/dev/null && echo "ok: installed program runs" || fail "installed program did not start"
probe post ZZ 404
open_dialog options && xdotool key --delay 80 alt+a Home Return
probe gone options >/dev/null || fail "settings dialog did not close"
expect "settings saved: source EUR" "0x0" "$(reg_value Quelle)"

# A silent install over the running program: it is ended, the files replaced, and the new
# program started, which finds the settings as they were.
hotkey_before=$(reg_value Hotkey)
wine "$setup" /S
expect "installer exit code over a running Zanto" 0 "$?"
for _ in $(seq 50); do kill -0 "$zanty" 2>/dev/null || break; sleep 0.1; done
kill -0 "$zanty" 2>/dev/null && fail "the old program still runs after the upgrade" || echo "ok: the old program ended"
probe window ZZ >/dev/null || fail "no Zanto runs after the upgrade"
expect "after the upgrade one Zanto runs, from the installed file" "$inst_win\Zanty.exe" "$(probe programs ZZ | tr -d '\r')"
cmp -s "$inst/Zanty.exe" "$zanty_exe" && echo "ok: the new Zanty.exe is installed" || fail "the installed Zanty.exe is the old one"
expect "settings kept: source" "0x0" "$(reg_value Quelle)"
expect "settings kept: hotkey" "$hotkey_before" "$(reg_value Hotkey)"
probe post ZZ 404
open_dialog options && expect "the restarted program shows the kept source" "EUR – Euro" "$(probe text options $IDC_OPT_QUELLE)"
xdotool key Escape
probe gone options >/dev/null || fail "settings dialog did not close"

# The uninstaller ends the running program and removes everything.
wine "$inst/Uninstall.exe" /S
for _ in $(seq 100); do [ -e "$inst" ] || break; sleep 0.2; done
for _ in $(seq 50); do probe window ZZ 0 >/dev/null || break; sleep 0.1; done
probe window ZZ 0 >/dev/null && fail "the program still runs after uninstalling" || echo "ok: program ended"
[ -e "$inst" ] && fail "program folder left: $(ls "$inst")" || echo "ok: program folder removed"
[ -e "$menu/Zanto.lnk" ] && fail "Start-menu entry left" || echo "ok: Start-menu entry removed"
expect "autostart entry removed" "" "$(reg_data "$run_key" Zanto)"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "uninstall entry left" || echo "ok: uninstall entry removed"
wine reg query 'HKCU\Software\Zanto' >/dev/null 2>&1 && fail "settings left" || echo "ok: settings removed"

finish
