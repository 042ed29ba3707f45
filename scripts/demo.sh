#!/usr/bin/env bash
# A short demonstration on a virtual display: Zanto in a Wine desktop with a taskbar, notepad
# with a marked amount, a click on the Zanto icon, the converter dialog. Saves a screenshot and
# prints its path. With --docs it also takes the README's pictures (docs/*.png): the dialog,
# the icon's menu, the settings dialog, the help and the whole-text view over a marked letter.
#   demo.sh APPDIR [--docs]     (APPDIR holds Zanty.exe, Zanto.dll and the help files; --docs
#                                also needs the Windows build in build/win, as run.sh makes it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=$(cd "$1" && pwd)
docs=${2:-}
shot="$root/out/demo.png"
export ZAN_PROTOCOL=${ZAN_PROTOCOL:-$root/build/win/protocol/ZanGen.sh}
source "$root/tests/harness/lib.sh"
zan_env_start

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
in_desktop notepad "$(winpath "$letter")" &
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
# menu_choose ENTRY: opens the icon's menu and clicks ENTRY, found in the open menu by the tests'
# probe. The probe has to run in the same Wine desktop, which passes no output on: it writes its
# list of entries to a file.
cmake --build "$root/build/win" --target zan-probe >/dev/null
cp "$root/build/win/tests/tools/zan-probe.exe" "$ZAN_WINE_DIR/"
menu_choose() {
  local entry_x entry_y
  rm -f "$ZAN_WINE_DIR/menu.txt"
  xdotool mousemove "$icon_x" "$icon_y" sleep 0.3 click 3 sleep 1
  (cd "$ZAN_WINE_DIR" && in_desktop cmd /c "zan-probe.exe menu > menu.txt")
  wait_for 20 test -s "$ZAN_WINE_DIR/menu.txt"
  read -r entry_x entry_y _ < <(tr -d '\r' <"$ZAN_WINE_DIR/menu.txt" | grep " $1\$")
  xdotool mousemove $((X + entry_x)) $((Y + entry_y)) sleep 0.3 click 1
}
menu_choose Einstellungen
wait_for 30 window "Zanto – Einstellungen"
snap "$root/docs/settings.png"
xdotool key Escape
wait_for 10 bash -c '! xdotool search --name "Zanto – Einstellungen"'
# "Hilfe": the viewer opens maximised on the contents, whose third link, 19 pixels a line, leads
# to the notations Zanto reads.
menu_choose Hilfe
wait_for 30 window "Zanto-Hilfe"
sleep 1
xdotool mousemove 60 157 sleep 0.3 click 1
snap "$root/docs/help.png"
wine taskkill /im winhlp32.exe >/dev/null 2>&1 || true
# A whole letter marked, the converter, then "Text umrechnen" (Alt+T).
lease="$ZAN_WINE_DIR/Miete.txt"
printf 'Sehr geehrte Frau Berger,\r\n\r\nab dem 1. Januar 1999 betr\xe4gt die Miete 1.450,00 DM im Monat,\r\n'\
'die Nebenkosten 210,- DM und die Garage 80,00 DM.\r\nDie Kaution von 2.900,00 DM bleibt bis zum\r\n'\
'Auszug auf dem Konto; offen sind noch 35,50 aus dem Dezember.\r\n\r\nMit freundlichen Gr\xfc\xdfen\r\n' >"$lease"
in_desktop notepad "$(winpath "$lease")" &
wait_for 30 window "Miete"
xdotool windowfocus --sync "$(window "Miete")" key ctrl+a
xdotool mousemove "$icon_x" "$icon_y" sleep 0.3 mousemove $((icon_x - 1)) "$icon_y" sleep 0.3 click 1
wait_for 30 window "Zanto – Umrechnen"
sleep 0.5
xdotool key alt+t
wait_for 30 window "Zanto – Ganzen Text umrechnen"
snap "$root/docs/whole.png"
echo "Pictures: $root/docs/converter.png $root/docs/menu.png $root/docs/settings.png $root/docs/help.png $root/docs/whole.png"
