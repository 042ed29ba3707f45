#!/usr/bin/env bash
# "Hilfe" from a program folder named in Cyrillic letters, as a user name outside the ANSI code
# page puts into the default install folder: the viewer opens the help file beside the program.
#   helpfolder.sh ZANTO_HLP
source "$(dirname "$0")/../../harness/lib.sh"
begin library
help_file=$1

folder="$(win_folder LOCALAPPDATA)/Программы Жукова/Zanto"
mkdir -p "$folder"
at_end 'rm -rf "$(dirname "$folder")"'
cp "$run/Zanty.exe" "$run/Zanto.dll" "$help_file" "$folder/"
viewer_shown() { xdotool search --onlyvisible --name 'Wine Help'; }

(cd "$folder" && keep_exit wine Zanty.exe) &
zanty_pid=$!
check_true "the program runs from the Cyrillic folder" probe wait "$zanty_window"
wait_for 10 tray_shown
hover
open_menu || fail "the icon's menu did not open"
choose Hilfe
if wait_for "$patience" viewer_shown; then
  # Wine's viewer names the help file's title: Zanto.hlp of that folder is the prefix's only one.
  check "the viewer shows Zanto's help" "Zanto-Hilfe Wine Help" "$(xdotool getwindowname "$(viewer_shown | head -n1)" | cut -c1-21)"
else
  fail "no help viewer window after \"Hilfe\""
fi
check "no error message beside the viewer" 0 "$(xdotool search --onlyvisible --name '^(Error|ERROR|Fehler)$' 2>/dev/null | wc -l)"
shot help-cyrillic
wine taskkill /im winhlp32.exe >/dev/null 2>&1
quit_zanty
finish
