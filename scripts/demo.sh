#!/usr/bin/env bash
# A short demonstration on a virtual display: Zanto in a Wine desktop with a taskbar, notepad
# with a marked amount, a click on the Zanto icon, the converter dialog. Saves a screenshot and
# prints its path. With --docs it also takes the README's pictures (docs/*.png): the dialog,
# the icon's menu, the settings dialog and the help.
#   demo.sh APPDIR [--docs]     (APPDIR holds Zanty.exe, Zanto.dll and the help files)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=$(cd "$1" && pwd)
docs=${2:-}
shot="$root/out/demo.png"
source "$root/scripts/wine-env.sh"
zan_env_start

wait_for() {  # wait_for SECONDS COMMAND...: polls until COMMAND succeeds
  local end=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || { echo "timed out: $*" >&2; return 1; }
    sleep 0.2
  done
}
window() { xdotool search --name "$1" | head -n1; }
snap() { sleep 0.5; import -window root "$1"; }

# Both programs open in one Wine desktop, whose taskbar holds the tray icons.
in_desktop() { wine explorer /desktop=Zanto,1024x768 "$@"; }
(cd "$app" && in_desktop Zanty.exe) &
wait_for 30 window "Wine desktop"
eval "$(xdotool getwindowgeometry --shell "$(window "Wine desktop")")"
icon_x=$((X + WIDTH - 11)) icon_y=$((Y + HEIGHT - 11))

letter="$ZAN_WINE_DIR/Brief.txt"
printf 'Betrag: 1.234,56 DM inkl. 170,28 DM MwSt.\r\n' >"$letter"
in_desktop notepad "$(winepath -w "$letter")" &
wait_for 30 window "Brief"
xdotool windowfocus --sync "$(window "Brief")" key ctrl+a

# Over the icon (the program notes the editor as the target), then a left click.
xdotool mousemove "$icon_x" "$icon_y" sleep 0.3 mousemove $((icon_x - 1)) "$icon_y" sleep 0.3 click 1
wait_for 30 window "Zanto – Umrechnen"
mkdir -p "$(dirname "$shot")"
snap "$shot"
echo "Screenshot: $shot"
[ "$docs" = --docs ] || exit 0

cp "$shot" "$root/docs/converter.png"
xdotool key Escape
wait_for 10 bash -c '! xdotool search --name "Zanto – Umrechnen"'
xdotool mousemove "$icon_x" "$icon_y" sleep 0.3 click 3
sleep 1
snap "$root/docs/menu.png"
xdotool key Escape
# "Einstellungen", the third entry above the separator: the menu opens above-left of the pointer.
xdotool mousemove "$icon_x" "$icon_y" sleep 0.3 click 3 sleep 1 \
  mousemove $((icon_x - 60)) $((icon_y - 47)) sleep 0.3 click 1
wait_for 30 window "Zanto – Einstellungen"
snap "$root/docs/settings.png"
xdotool key Escape
wait_for 10 bash -c '! xdotool search --name "Zanto – Einstellungen"'
# "Hilfe", the entry above "Einstellungen": the viewer opens maximised on the contents, whose
# third link, 19 pixels a line, leads to the notations Zanto reads.
xdotool mousemove "$icon_x" "$icon_y" sleep 0.3 click 3 sleep 1 \
  mousemove $((icon_x - 60)) $((icon_y - 64)) sleep 0.3 click 1
wait_for 30 window "Zanto-Hilfe"
sleep 1
xdotool mousemove 60 157 sleep 0.3 click 1
snap "$root/docs/help.png"
echo "Pictures: $root/docs/converter.png $root/docs/menu.png $root/docs/settings.png $root/docs/help.png"
