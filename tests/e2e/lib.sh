# Shared by the end-to-end scripts; sourced with the script's arguments:
#   SCRIPT.sh ZANTY_EXE DOUBLE_DLL HELPER_DIR ARTEFACT_DIR
# Runs in the test run's Wine prefix and display (DISPLAY, WINEPREFIX). Each script gets a
# folder of its own with Zanty.exe, the test double Zanto.dll and the helper programs, and a
# fresh desktop: every program of the prefix is ended before and after it.
set -u
: "${DISPLAY:?}" "${WINEPREFIX:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

zanty_exe=$1 double_dll=$2 helper_dir=$3 art=$4
run=$(mktemp -d /tmp/zanto-e2e.XXXXXX)
failures=0

e2e_cleanup() {
  wineserver -k >/dev/null 2>&1
  rm -rf "$run"
}
trap e2e_cleanup EXIT
wineserver -k >/dev/null 2>&1
mkdir -p "$art"
rm -f "$art"/*.png
cp "$zanty_exe" "$double_dll" "$helper_dir"/*.exe "$run"/

winpath() { local p=$1; echo "Z:${p//\//\\}"; }
export ZANTO_DOUBLE_LOG=$(winpath "$run/calls.log")

# --- checks ---

pass() { echo "ok   $1"; }
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# check NAME EXPECTED ACTUAL
check() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected [$2], got [$3]"; fi
}

# check_true NAME COMMAND...: the command succeeds
check_true() {
  local name=$1; shift
  if "$@" >/dev/null 2>&1; then pass "$name"; else fail "$name: [$*] failed"; fi
}

finish() {
  echo "$failures failure(s)"
  [ "$failures" = 0 ]
  exit
}

# wait_for SECONDS COMMAND...: polls until the command succeeds; false at the timeout
wait_for() {
  local end=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

shot() { import -window root "$art/$1.png"; }

# --- helper programs ---

query() { (cd "$run" && wine zan-query.exe "$@") | tr -d '\r'; }
send() { (cd "$run" && wine zan-send.exe "$@"); }
zz_count() { query zz | wc -l; }
# wait_zz N: waits until N windows of class "ZZ" exist
wait_zz() { wait_for 20 zz_reached "$1"; }
zz_reached() { [ "$(zz_count)" -ge "$1" ]; }

# editor TITLE TEXT [all|none]: starts the editor, which takes the foreground; editor_pid is its
editor() {
  (cd "$run" && exec wine zan-editor.exe "$@") &
  editor_pid=$!
  wait_for 20 xdotool search --onlyvisible --name "^$1\$"
}

end_editor() { kill "$editor_pid" 2>/dev/null; wait "$editor_pid" 2>/dev/null; }

# --- Zanty.exe ---

# start_zanty [DIR]: runs Zanty.exe in the background (zanty_pid), with DIR as current directory
# (default: its own folder), until its icon shows
start_zanty() {
  (cd "${1:-$run}" && exec wine "$(winpath "$run/Zanty.exe")") &
  zanty_pid=$!
  wait_for 20 tray_shown && wait_zz 1
}

tray_shown() { xdotool search --onlyvisible --name '^Wine System Tray$'; }
tray_gone() { ! tray_shown >/dev/null; }

# ended [PID]: waits for Zanty.exe (or PID) to end and sets code to its exit code, or to
# "running" when it still runs after 20 s. (Not in $(...): only this shell can wait for it.)
ended() {
  local pid=${1:-$zanty_pid}
  code=running
  if wait_for 20 gone "$pid"; then wait "$pid"; code=$?; fi
}
gone() { ! kill -0 "$1" 2>/dev/null; }

# icon_at N: sets icon_x, icon_y to the centre of the Nth icon (from 1) in the tray window
icon_at() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$(tray_shown | head -n1)")"
  icon_x=$((X + 10 + ($1 - 1) * 20)) icon_y=$((Y + 10))
}

# hover: the pointer moves onto the first icon (WM_MOUSEMOVE records the foreground window)
hover() {
  icon_at 1
  xdotool mousemove $((icon_x - 1)) $((icon_y - 1)) sleep 0.2 mousemove "$icon_x" "$icon_y" sleep 0.2
}

# --- the test double's log ---

calls() { cat "$run/calls.log" 2>/dev/null; }
count_calls() { calls | grep -c "^$1 done\$"; }
# wait_calls NAME N: waits until N calls of NAME have returned
wait_calls() { wait_for 20 calls_reached "$1" "$2"; }
calls_reached() { [ "$(count_calls "$1")" -ge "$2" ]; }
# wait_entered NAME: waits until a call of NAME has begun and not yet returned
wait_entered() { wait_for 20 entered "$1"; }
entered() { [ "$(calls | grep -c "^$1\( \"\|\$\)")" -gt "$(count_calls "$1")" ]; }
# last_calc: the text of the latest ShowCalc call
last_calc() { calls | sed -n 's/^ShowCalc "\(.*\)"$/\1/p' | tail -n1; }

# gold_pixels PNG X Y: how many pixels of the coin's gold lie in the 16x16 square centred on X,Y
gold_pixels() {
  convert "$1" -crop 16x16+$(($2 - 8))+$(($3 - 8)) +repage txt:- |
    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' |
    awk '$1 > 190 && $2 > 130 && $2 < 230 && $3 < 110 { n++ } END { print n + 0 }'
}

# --- the popup menu ---

menu_shown() { xdotool search --onlyvisible --class '^zanty.exe$'; }
menu_gone() { ! menu_shown >/dev/null; }

# open_menu: right click on the icon; waits for the menu and sets menu_x, menu_y (its top left)
open_menu() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  icon_at 1
  xdotool mousemove "$icon_x" "$icon_y" click 3
  wait_for 10 menu_shown || return 1
  eval "$(xdotool getwindowgeometry --shell "$(menu_shown | head -n1)")"
  menu_x=$X menu_y=$Y
}

# choose ENTRY: clicks an entry of the open menu. The entries are 17 pixels high below a
# 2-pixel border, the separator 9: "Zanto beenden", "Hilfe", "Einstellungen", -, "Umrechnen...".
choose() {
  local row
  case $1 in
    quit) row=10 ;; help) row=27 ;; settings) row=44 ;; convert) row=70 ;;
  esac
  xdotool mousemove $((menu_x + 40)) $((menu_y + row)) sleep 0.2 click 1
  wait_for 10 menu_gone
}
