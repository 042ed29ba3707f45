#!/usr/bin/env bash
# Zanto-Setup.exe under Wine: a silent install puts the files and entries in place; over a
# Zanto that does not end, installer and uninstaller refuse and change nothing; the installed
# program starts with the real library; an install over the running program, silent and
# interactive, with its converter or its settings open, ends it and starts exactly one new one
# with the settings kept; and the uninstaller, with the converter open, removes all of it, the
# settings included.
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

# --- the installer's windows ---

installer_title='^Installation von Zanto'
# said_by_dialog TEXT: the handle of a dialog or message box of the prefix that shows TEXT
said_by_dialog() {
  local wnd
  for wnd in $(zz_dialogs); do
    probe texts "$wnd" 2>/dev/null | grep -qF "$1" && { echo "$wnd"; return 0; }
  done
  return 1
}
zz_dialogs() { probe windows '#32770' | awk '$3 == 1 { print $1 }'; }
# installer_key KEY: the key to the installer's window
installer_key() { xdotool key --window "$(xdotool search --onlyvisible --name "$installer_title" | head -n1)" "$1"; }
# start_setup: the installer, interactive, in the background (setup_pid) until its first page
start_setup() {
  keep_exit wine "$setup" &
  setup_pid=$!
  wait_for 20 xdotool search --onlyvisible --name "$installer_title" || fail "the installer shows no window"
  await "the installer's window comes to the front" installer_in_front
}
installer_in_front() { probe fg | grep -q "$installer_title"; }

# --- a Zanto that does not end: nothing changes ---

# A Zanto (with the test double) whose settings call hangs without handling any message, as a
# program stuck in a library would: installer and uninstaller cannot end it.
mkdir "$run/haengt"
cp "$ZAN_ZANTY" "$run/haengt/Zanty.exe"
cp "$ZAN_DOUBLE" "$run/haengt/Zanto.dll"
(cd "$run/haengt" && ZANTO_DOUBLE_BLOCK_MS=120000 exec wine Zanty.exe) &
hung=$!
probe wait "$zanty_window" >/dev/null || fail "the hanging Zanto starts"
request WM_Opt
wait_for 10 entered ShowOptions
printf 'aeltere Fassung' >>"$inst/Zanty.exe"
cp "$inst/Zanty.exe" "$run/installed-before.exe"
wine "$setup" /S
check "silent install over a Zanto that does not end: exit code 2" 2 "$?"
check_true "nothing installed: Zanty.exe as it was" cmp -s "$inst/Zanty.exe" "$run/installed-before.exe"
check "the Zanto that does not end still runs, alone" 1 "$(zz_count)"
wine "$inst/Uninstall.exe" /S "_?=$inst_win"
check "silent uninstall over a Zanto that does not end: exit code 2" 2 "$?"
for f in Zanty.exe Zanto.dll; do check_true "nothing removed: $f" test -f "$inst/$f"; done
check "nothing removed: the uninstall entry" "Zanto" "$(reg_data "$uninstall_key" DisplayName)"

# Interactive: the installer says so and offers Wiederholen/Abbrechen; once the user has ended
# that Zanto, Wiederholen installs, and exactly one Zanto, the new one, runs afterwards.
start_setup
installer_key Return
if wait_for 30 said_by_dialog "Zanto läuft noch und ließ sich nicht beenden"; then
  message=$(said_by_dialog "Zanto läuft noch und ließ sich nicht beenden")
  shot installer-not-ended
  buttons=$(probe texts "$message" | tr -d '\r&' | paste -sd' ')
  check_true "the message offers Wiederholen and Abbrechen [$buttons]" \
    grep -qE "(Wiederholen|Retry) (Abbrechen|Cancel)" <<<"$buttons"
  check_true "nothing installed while the message is shown" cmp -s "$inst/Zanty.exe" "$run/installed-before.exe"
  wine taskkill /f /pid "$(zz | awk '{ print $2 }')" >/dev/null 2>&1
  wait_for 10 gone "$hung"
  xdotool key --window "$(xdotool search --onlyvisible --name "$installer_title" | tail -n1)" Return
  wait_for 30 said_by_dialog "Zanto jetzt starten" || fail "Wiederholen: the installer does not finish"
  installer_key Return
  check "Wiederholen after the Zanto ended: exit code 0" 0 "$(ended "$setup_pid")"
  check_true "Wiederholen installed the new Zanty.exe" cmp -s "$inst/Zanty.exe" "$ZAN_ZANTY"
  wait_zz 1
  sleep 1  # a second Zanto would show by now
  check "afterwards exactly one Zanto runs, from the installed file" "$inst_win\Zanty.exe" "$(zz | cut -d' ' -f4-)"
  request WM_Quit
  probe gone "$zanty_window" 10000 >/dev/null
else
  fail "the interactive installer does not say that Zanto does not end"
  wine taskkill /f /im Zanty.exe >/dev/null 2>&1
  pkill -P "$setup_pid" 2>/dev/null
  kill "$setup_pid" 2>/dev/null
fi

# --- the installed program and its settings ---

# The files of an older release: the same program with a few bytes more, which Windows ignores.
printf 'aeltere Fassung' >>"$inst/Zanty.exe"

# The installed program starts; its settings request opens the real library's dialog, and
# OK saves settings that the uninstaller must remove.
(cd "$inst" && exec wine Zanty.exe) &
zanty=$!
check_true "installed program runs" probe wait "$zanty_window"
request WM_Opt
open_dialog options >/dev/null && xdotool key --delay 80 alt+a Home Return
probe gone options >/dev/null || fail "settings dialog did not close"
# EUR (0), Ctrl+Alt+U (0x355), the clipboard restored, as one value.
check "settings saved: source EUR" "0x355" "$(reg_value Einstellungen)"

# --- upgrades over a Zanto with an open dialog ---

# open_in_zanto calc|options: the running Zanto opens its converter (a hotkey request for no
# window) or its settings
open_in_zanto() {
  case $1 in
    calc) request WM_HK_Chg 0 ;;
    options) request WM_Opt ;;
  esac
  probe wait "$1" >/dev/null
}

# {how the installer runs|the dialog open in Zanto}
upgrades=("silent|calc" "silent|options" "interactive|calc" "interactive|options")
for case in "${upgrades[@]}"; do
  IFS='|' read -r how dialog <<<"$case"
  what="$how install over an open $dialog dialog"
  old_pid=$(zz | awk '{ print $2 }')
  open_in_zanto "$dialog" || fail "$what: the dialog did not open"
  if [ "$how" = silent ]; then
    wine "$setup" /S
    setup_code=$?
  else
    start_setup
    installer_key Return
    wait_for 30 said_by_dialog "Zanto jetzt starten" || fail "$what: no finish page"
    shot "installer-finished-$dialog"
    installer_key Return
    setup_code=$(ended "$setup_pid")
  fi
  check "$what: exit code" 0 "$setup_code"
  check_true "$what: the old program ended" wait_for 10 gone "$zanty"
  wait_zz 1
  sleep 1.5  # a second Zanto would show by now
  check "$what: exactly one Zanto runs, from the installed file" "$inst_win\Zanty.exe" \
    "$(zz | cut -d' ' -f4-)"
  [ "$(zz | awk '{ print $2 }')" != "$old_pid" ] || fail "$what: it is still the old process"
  check_true "$what: the new Zanty.exe is installed" cmp -s "$inst/Zanty.exe" "$ZAN_ZANTY"
  check "$what: settings kept" "0x355" "$(reg_value Einstellungen)"
  # The next round upgrades from an older release again, run by the installed program.
  request WM_Quit
  probe gone "$zanty_window" 10000 >/dev/null || fail "$what: the new Zanto does not quit"
  printf 'aeltere Fassung' >>"$inst/Zanty.exe"
  (cd "$inst" && exec wine Zanty.exe) &
  zanty=$!
  probe wait "$zanty_window" >/dev/null || fail "$what: the installed Zanto does not start again"
done
request WM_Opt
open_dialog options >/dev/null &&
  check "the upgraded program shows the kept source" "EUR – Euro" "$(probe text options $IDC_OPT_QUELLE)"
xdotool key Escape
probe gone options >/dev/null || fail "settings dialog did not close"

# The uninstaller ends the running program, its converter open, and removes everything.
open_in_zanto calc || fail "uninstall: the converter did not open"
wine "$inst/Uninstall.exe" /S
wait_for 20 test ! -e "$inst"
check_true "program ended" wait_for 10 gone "$zanty"
check "no Zanto runs" "" "$(zz)"
check_true "program folder removed" test ! -e "$inst"
check_true "Start-menu entry removed" test ! -e "$menu/Zanto.lnk"
check "autostart entry removed" "" "$(reg_data "$run_key" Zanto)"
check_false "uninstall entry removed" wine reg query "$uninstall_key"
check_false "settings removed" wine reg query 'HKCU\Software\Zanto'

finish
