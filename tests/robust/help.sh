#!/usr/bin/env bash
# The help viewer is missing: "Hilfe" starts nothing, shows nothing and returns, and the
# program goes on as before.
source "$(dirname "$0")/../harness/lib.sh"
begin double

# The viewer in the Windows folder of the prefix is put aside for this script alone.
viewer=$(find "$WINEPREFIX/drive_c/windows" -maxdepth 1 -iname winhlp32.exe | head -n1)
[ -n "$viewer" ] || { fail "the prefix has a help viewer to put aside"; finish; }
mv "$viewer" "$run/viewer.saved"
at_end 'mv "$run/viewer.saved" "$viewer"'

# visible: the visible windows of the desktop, one id a line
visible() { xdotool search --onlyvisible --name '' | sort; }

start_zanty || { fail "Zanty.exe starts"; finish; }
editor Brief "Betrag: 3,00 DM"
hover
before=$(visible)
open_menu || fail "the menu opens"
choose Hilfe
check_true "after \"Hilfe\" the menu closes" menu_gone
sleep 1  # a viewer or a message would show within this while: none must
check "no viewer runs" 0 "$(probe proc winhlp32.exe)"
check "no window was shown" "$before" "$(visible)"
check_true "the program answers" answers

# The command has returned: the menu's flag is clear, so the pointer records a new target.
editor Zweiter "Summe: 4,00 EUR"
hover
xdotool click 1
wait_calls ShowCalc 1
check "afterwards a click converts from the window the pointer recorded" "4,00" "$(last_calc)"

# The menu works again: "Zanto beenden" ends the program.
open_menu || fail "the menu opens again"
choose "Zanto beenden"
check "\"Zanto beenden\" ends the program with exit code 0" 0 "$(ended)"
finish
