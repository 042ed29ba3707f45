#!/usr/bin/env bash
# The settings dialog under Wine: defaults, a change saved and read again by the next process,
# damaged values, a hotkey held by another program, combinations refused as pressed (without
# Ctrl or Alt, editing keys), and a settings key that cannot be written.
source "$(dirname "$0")/../../harness/lib.sh"
begin library

STATUS_TAKEN="Dieses Tastenkürzel ist bereits von einem anderen Programm belegt. Bitte ein anderes wählen."
STATUS_INVALID="Bitte ein Tastenkürzel mit Strg oder Alt und einer weiteren Taste wählen."
STATUS_EDITING="Dieses Tastenkürzel brauchen Programme zum Bearbeiten (wie Strg+C zum Kopieren). Bitte ein anderes wählen."
STATUS_NOT_SAVED="Die Einstellungen konnten nicht gespeichert werden."
# The hotkey control's values (HKM_GETHOTKEY): key in the low byte, HOTKEYF_* above.
CTRL_ALT_U=0655 CTRL_ALT_K=064b CTRL_ALT_J=064a SHIFT_E=0145 BARE_E=0045 CTRL_C=0243
# RegisterHotKey's modifiers of Ctrl+Alt, and the keys U, J and K.
MOD_CONTROL_ALT=3 VK_U=0x55 VK_J=0x4a VK_K=0x4b

# ticked: whether the settings dialog's switch for the clipboard is on (1) or off (0)
ticked() { probe ticked options $IDC_OPT_WIEDERHERSTELLEN; }

# Missing settings: DM, Ctrl+Alt+U, the clipboard restored.
reset_settings
host options
opened=$(open_dialog options)
check "defaults: currency" "DM – Deutsche Mark" "$(probe text options $IDC_OPT_QUELLE)"
check "defaults: hotkey" "$CTRL_ALT_U" "$(probe hotkey options)"
check "defaults: no status" "" "$(probe text options $IDC_OPT_STATUS)"
check "defaults: the clipboard restored" 1 "$(ticked)"
check "the switch's text" "&Zwischenablage nach dem Umrechnen wiederherstellen" "$(probe text options $IDC_OPT_WIEDERHERSTELLEN)"
check "settings dialog opens as the foreground window" front "$opened"
check_true "settings dialog centred on the pointer's monitor" probe centred options
shot settings

# A change with real keys, saved by OK (Enter).
xdotool key --delay 80 alt+z alt+a End alt+t ctrl+alt+k
check_soon "typed hotkey" "$CTRL_ALT_K" probe hotkey options
check_soon "Alt+Z turns the switch off" 0 ticked
xdotool key Return
check_true "OK closes the dialog" probe gone options 3000
host_ended
# FIM (11), Ctrl+Alt+K (0x34b) and the clipboard not restored (bit 24), as one value.
check "saved settings, as one value" "0x10b034b" "$(reg_value Einstellungen)"
check "saved settings: the older values not written" "|" "$(reg_value Quelle)|$(reg_value Hotkey)"

# The next process reads them: the settings dialog and the converter's source.
host options
open_dialog options >/dev/null
check "after restart: currency" "FIM – Finnmark" "$(probe text options $IDC_OPT_QUELLE)"
check "after restart: hotkey" "$CTRL_ALT_K" "$(probe hotkey options)"
check "after restart: the switch off" 0 "$(ticked)"
# "Standard" shows the defaults and saves nothing by itself.
xdotool key alt+s
check_soon "Standard: currency" "DM – Deutsche Mark" probe text options $IDC_OPT_QUELLE
check_soon "Standard: hotkey" "$CTRL_ALT_U" probe hotkey options
check_soon "Standard: the switch on" 1 ticked
xdotool key Escape
host_ended
check "Standard, then Abbrechen: settings kept" "0x10b034b" "$(reg_value Einstellungen)"
host calc "100"
open_dialog calc >/dev/null
check "after restart: converter source" "FIM – Finnmark" "$(probe text calc $IDC_QUELLE)"
check_true "after restart: rows from FIM" probe check calc "100" FIM
xdotool key Escape
host_ended

# Damaged values: {value | type | data} each read as its default.
damaged=(
  "Quelle|REG_SZ|kaputt"
  "Quelle|REG_DWORD|12"
  "Quelle|REG_BINARY|0200"
  "Hotkey|REG_DWORD|0x55"
  "Hotkey|REG_SZ|Strg+Alt+U"
  "Hotkey|REG_DWORD|0xffffffff"
  "Hotkey|REG_DWORD|0x243"
)
for case in "${damaged[@]}"; do
  IFS='|' read -r name type data <<<"$case"
  reset_settings
  wine reg add 'HKCU\Software\Zanto' /v Quelle /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Zanto' /v Hotkey /t REG_DWORD /d 0x34a /f >/dev/null 2>&1
  wine reg add 'HKCU\Software\Zanto' /v "$name" /t "$type" /d "$data" /f >/dev/null 2>&1
  host options
  open_dialog options >/dev/null || continue
  if [ "$name" = Quelle ]; then
    check "damaged $name $type $data: currency" "DM – Deutsche Mark" "$(probe text options $IDC_OPT_QUELLE)"
    check "damaged $name $type $data: hotkey kept" "$CTRL_ALT_J" "$(probe hotkey options)"
  else
    check "damaged $name $type $data: currency kept" "EUR – Euro" "$(probe text options $IDC_OPT_QUELLE)"
    check "damaged $name $type $data: hotkey" "$CTRL_ALT_U" "$(probe hotkey options)"
  fi
  xdotool key Escape
  host_ended
done

# A hotkey held by another program is reported when the dialog opens and when it is chosen;
# the dialog then stays open and saves nothing.
reset_settings
probe holdkey "$MOD_CONTROL_ALT" "$VK_U" 20000 >"$run/hold.out" &
hold_pid=$!
wait_for 5 grep -q held "$run/hold.out"
host options
open_dialog options >/dev/null
check "taken at start: status" "$STATUS_TAKEN" "$(probe text options $IDC_OPT_STATUS)"
shot settings-taken
xdotool key --delay 80 alt+s Return
sleep 0.5  # the dialog would close within this while; it must stay open
check_true "taken hotkey chosen: dialog stays open" probe wait options 0
check "taken hotkey chosen: status" "$STATUS_TAKEN" "$(probe text options $IDC_OPT_STATUS)"
check "taken hotkey chosen: nothing saved" "" "$(reg_value Einstellungen)"

# Without a key the hotkey is refused; another free one is taken.
xdotool key --delay 80 alt+t BackSpace
await "Backspace empties the hotkey field" prints 0000 probe hotkey options
xdotool key Return
check_soon "empty hotkey: status" "$STATUS_INVALID" probe text options $IDC_OPT_STATUS
check_true "empty hotkey: dialog stays open" probe wait options 0
xdotool key --delay 80 alt+t ctrl+alt+j
await "Ctrl+Alt+J in the hotkey field" prints "$CTRL_ALT_J" probe hotkey options
xdotool key Return
check_true "free hotkey: dialog closes" probe gone options 3000
check "free hotkey: saved, with DM and the clipboard restored" "0x2034a" "$(reg_value Einstellungen)"
host_ended
kill "$hold_pid" 2>/dev/null
reset_settings

# Combinations that cannot be taken stay in the field as pressed, with the reason beside them;
# OK keeps the dialog open and saves nothing. Wine's keyboard here is the US one, on which AltGr
# (ISO_Level3_Shift) is no modifier at all: AltGr+E arrives as a bare E, not as the Ctrl+Alt+E
# of a German Windows, where the field would refuse it as a typed "€".
refused=(
  "shift+e|$SHIFT_E|$STATUS_INVALID|shift-e"
  "ISO_Level3_Shift+e|$BARE_E|$STATUS_INVALID|altgr-e"
  "ctrl+c|$CTRL_C|$STATUS_EDITING|ctrl-c"
)
for case in "${refused[@]}"; do
  IFS='|' read -r keys value status name <<<"$case"
  host options
  open_dialog options >/dev/null || continue
  xdotool key --delay 80 alt+t "$keys"
  check_soon "$keys: the field shows it as pressed" "$value" probe hotkey options
  check_soon "$keys: the reason at once" "$status" probe text options $IDC_OPT_STATUS
  shot "settings-$name"
  xdotool key Return
  sleep 0.5  # the dialog would close within this while; it must stay open
  check_true "$keys: OK keeps the dialog open" probe wait options 0
  check "$keys: OK says why" "$status" "$(probe text options $IDC_OPT_STATUS)"
  check "$keys: nothing saved" "" "$(reg_value Einstellungen)"
  xdotool key Escape
  host_ended
done

# A settings key that cannot be written: OK says so and the dialog stays open; the hotkey in
# force stays the saved one (Ctrl+Alt+J), the chosen one (Ctrl+Alt+K) is not taken.
wine reg add 'HKCU\Software\Zanto' /v Hotkey /t REG_DWORD /d 0x34a /f >/dev/null 2>&1
check_true "the settings key made read-only" tamper readonly
host listen
probe wait "$zanty_window" >/dev/null || fail "the host's window did not appear"
hotkey_sender_ready
request WM_Opt
open_dialog options >/dev/null
xdotool key --delay 80 alt+t ctrl+alt+k Return
check_soon "read-only key: status" "$STATUS_NOT_SAVED" probe text options $IDC_OPT_STATUS
check_true "read-only key: the dialog stays open" probe wait options 0
shot settings-read-only
xdotool key Escape
probe gone options >/dev/null || fail "settings dialog did not close"
check_true "read-only key: the unsaved Ctrl+Alt+K is not in force" probe holdkey "$MOD_CONTROL_ALT" "$VK_K" 0
check_false "read-only key: the saved Ctrl+Alt+J is still in force" probe holdkey "$MOD_CONTROL_ALT" "$VK_J" 0
check "read-only key: the stored hotkey" "0x34a" "$(reg_value Hotkey)"
check "read-only key: nothing else stored" "" "$(reg_value Einstellungen)"
request WM_Opt
open_dialog options >/dev/null
check "read-only key: the next dialog shows the hotkey in force" "$CTRL_ALT_J" "$(probe hotkey options)"
xdotool key Escape
request WM_Quit
host_ended
tamper writable
reset_settings

finish
