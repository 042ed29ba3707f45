# The library of the test scripts of the Windows programs, and of the scripts that drive them.
#   source "$(dirname "$0")/../harness/lib.sh"
#   begin double|library      a run folder ($run) with Zanty.exe and the test double or the
#                             real Zanto.dll, the test programs, a fresh desktop
# begin takes from the environment (zan_add_wine_test in cmake/Testing.cmake sets it):
#   ZAN_TOOLS      the folder of the test programs (zan-probe.exe, zan-editor.exe, ...)
#   ZAN_ARTEFACTS  the folder for the script's screenshots and reports
#   ZAN_ZANTY, ZAN_DOUBLE, ZAN_LIBRARY   Zanty.exe, the test double of Zanto.dll, the real one
#   ZAN_PROTOCOL   the program's constants as shell variables (ZanGen.sh), read when sourced
# It runs in the test run's display and Wine prefix (DISPLAY, WINEPREFIX) and starts its own
# when there are none. Every program of the prefix is ended before and after the script.
set -uo pipefail
harness_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$harness_root/scripts/wine-env.sh"

# The program's class name and request codes, which the build writes from protocol/ZanGen.h
# (ZAN_PROTOCOL): ClassName=ZZ, WM_TrayOrRequest=1034, WM_Quit=1025, WM_Opt=1028, WM_HK_Chg=1033, ...
source "${ZAN_PROTOCOL:?ZanGen.sh of the build}"
ZanClass=$ClassName
# The notifications of the icon, in lParam of WM_TrayOrRequest, as Win32 numbers them.
WM_MOUSEMOVE=0x200 WM_LBUTTONDOWN=0x201 WM_LBUTTONUP=0x202 WM_LBUTTONDBLCLK=0x203
WM_RBUTTONDOWN=0x204 WM_RBUTTONUP=0x205
# The converter library's control ids, IDC_BETRAG=101 and so on, as its resource header names them.
eval "$(awk '$1 == "#define" && $2 ~ /^IDC_[A-Z0-9_]+$/ && $3 ~ /^[0-9]+$/ {print $2 "=" $3}' \
  "$harness_root/converter/ZantoRes.h")"

# --- the run ---

# begin double|library: see above.
begin() {
  : "${ZAN_TOOLS:?}" "${ZAN_ARTEFACTS:?}" "${ZAN_ZANTY:?}"
  if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then zan_env_start; harness_env=own; fi
  trap harness_end EXIT
  run=$(mktemp -d /tmp/zanto-test.XXXXXX)
  art=$ZAN_ARTEFACTS
  wineserver -k >/dev/null 2>&1
  mkdir -p "$art"
  rm -f "$art"/*.png
  case $1 in
    double) cp "$ZAN_DOUBLE" "$run/" ;;
    library) cp "$ZAN_LIBRARY" "$run/" ;;
    *) echo "begin double|library" >&2; exit 2 ;;
  esac
  cp "$ZAN_ZANTY" "$ZAN_TOOLS"/*.exe "$run/"
  ZANTO_DOUBLE_LOG=$(winpath "$run/calls.log")
  ZANTO_DOUBLE_MARKED=$(winpath "$run/marked.log")
  export ZANTO_DOUBLE_LOG ZANTO_DOUBLE_MARKED
}

# at_end COMMAND: runs COMMAND when the script ends, after its programs have ended.
end_hooks=()
at_end() { end_hooks+=("$1"); }

harness_end() {
  wineserver -k >/dev/null 2>&1
  local hook
  for hook in "${end_hooks[@]}"; do eval "$hook"; done
  rm -rf "$run"
  [ "${harness_env:-}" = own ] && zan_env_stop
}

# winpath PATH: the path as Windows programs of the prefix name it.
winpath() { winepath -w "$1" 2>/dev/null; }
# win_folder VARIABLE: the folder a Windows environment variable names, as a Unix path
win_folder() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; }

# --- checks ---

# A check's line goes to the script's own output and a failure is counted in $run/failures,
# so that a check made inside $(...) (copy_last_row, open_dialog) shows and counts like any other.
exec {checks_out}>&1
pass() { echo "ok   $1" >&"$checks_out"; }
fail() { echo "FAIL $1" >&"$checks_out"; echo "$1" >>"$run/failures"; }

# check NAME EXPECTED ACTUAL
check() {
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected [$2], got [$3]"; fi
}

# check_true NAME COMMAND...: the command succeeds (in this shell); shows its output when not
check_true() {
  local name=$1
  shift
  if "$@" >"$run/check.out" 2>&1; then
    pass "$name"
  else
    fail "$name: [$*] failed $(paste -sd' ' "$run/check.out")"
  fi
}

# check_false NAME COMMAND...: the command fails (in this shell)
check_false() {
  local name=$1
  shift
  if "$@" >"$run/check.out" 2>&1; then
    fail "$name: [$*] succeeded $(paste -sd' ' "$run/check.out")"
  else
    pass "$name"
  fi
}

finish() {
  local failures
  failures=$(cat "$run/failures" 2>/dev/null | wc -l)
  echo "$failures failure(s)"
  [ "$failures" = 0 ]
  exit
}

# wait_for SECONDS COMMAND...: polls until the command succeeds; false at the timeout
wait_for() {
  local end=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$end" ] || { echo "timed out: $*" >&2; return 1; }
    sleep 0.1  # the polling interval
  done
}

# How long the scripts wait for what their keys, clicks and requests cause before that counts
# as a failure: far longer than it takes, so that a slow machine fails nothing.
patience=20

# await WHAT COMMAND...: waits until the command succeeds; a failure "WHAT: not within 20 s"
# when it does not
await() {
  local what=$1
  shift
  wait_for "$patience" "$@" 2>/dev/null && return
  fail "$what: not within $patience s"
  return 1
}

# prints EXPECTED COMMAND...: the command prints EXPECTED; its output stays in $run/printed
prints() {
  local expected=$1
  shift
  "$@" >"$run/printed" 2>/dev/null
  [ "$(cat "$run/printed")" = "$expected" ]
}

# check_soon NAME EXPECTED COMMAND...: check NAME EXPECTED with the command's output, once it
# prints EXPECTED or the wait has run out: for what keys or requests change a moment later
check_soon() {
  local name=$1 expected=$2
  shift 2
  wait_for "$patience" prints "$expected" "$@" 2>/dev/null
  check "$name" "$expected" "$(cat "$run/printed")"
}

# shot NAME: a screenshot of the display into the artefact folder
shot() { import -window root "$art/$1.png"; echo "screenshot: $art/$1.png"; }

# --- the probe (tests/harness/probe.cpp: zan-probe alone lists its verbs) ---

probe() { (cd "$run" && wine zan-probe.exe "$@"); }
# tamper VERB: tests/converter/e2e/tamper.cpp, what another program tries on the hotkey and settings
tamper() { (cd "$run" && wine zan-tamper.exe "$@"); }
zanty_window="%$ZanClass"

# request NAME [WPARAM]: posts the request or notification NAME (WM_HK_Chg, WM_Opt, WM_Quit,
# WM_MOUSEMOVE, ...) to the program, with WPARAM (a number or a probe WINDOW such as @Ziel)
request() { request_to "$zanty_window" "$@"; }
# request_to WINDOW NAME [WPARAM]: the same to one of several programs
request_to() {
  [ -n "${!2:-}" ] || { echo "no request $2" >&2; return 2; }
  probe post "$1" "$WM_TrayOrRequest" "${3:-0}" "${!2}"
}

# flood N [TITLE]: a hotkey request for the window TITLE, if given, then N requests of every
# kind the program knows; prints how many went out
flood() {
  local target=0
  if [ $# -gt 1 ]; then target=@$2; request WM_HK_Chg "$target" || return 1; fi
  probe flood "$zanty_window" "$WM_TrayOrRequest" "$target" "$1" "$WM_MOUSEMOVE" "$WM_LBUTTONDOWN" \
    "$WM_LBUTTONUP" "$WM_LBUTTONDBLCLK" "$WM_RBUTTONDOWN" "$WM_RBUTTONUP" "$WM_Quit" "$WM_Opt" \
    "$WM_HK_Chg"
}

# --- the programs the captures copy from ---

# editor TITLE TEXT [all|none] [away]: starts zan-editor (editor_pid), which takes the foreground
editor() {
  (cd "$run" && exec wine zan-editor.exe "$@") &
  editor_pid=$!
  await "the editor \"$1\" shows" xdotool search --onlyvisible --name "^$1\$"
}
end_editor() { kill "$editor_pid" 2>/dev/null; wait "$editor_pid" 2>/dev/null; }

# target TITLE TEXT MODE [MS]: starts zan-target (target_pid), its output in $run/TITLE.txt
target() {
  (cd "$run" && exec wine zan-target.exe "$@") >"$run/$1.txt" &
  target_pid=$!
  await "the target \"$1\" shows" xdotool search --onlyvisible --name "^$1\$"
}
# said TITLE: what the target has said so far, on one line
said() { tr -d '\r' <"$run/$1.txt" | paste -sd' '; }
released() { [ "$(said "$1")" = "held released" ] || [ "$(said "$1")" = released ]; }
end_target() { kill "$target_pid" 2>/dev/null; wait "$target_pid" 2>/dev/null; }

# focus_window TITLE-REGEX: gives the X input focus to the window, as a click into it would.
# Without a window manager the X focus does not follow the Win32 foreground.
focus_window() {
  local w
  w=$(xdotool search --sync --limit 1 --name "$1") && xdotool windowfocus --sync "$w"
}

# --- real editors: notepad and WordPad ---

wordpad='C:\Program Files\Windows NT\Accessories\wordpad.exe'

# open_in notepad|wordpad FILE TITLE: the file of $run in the editor (editor_pid, editor_win,
# editor_class), moved off the tray window.
open_in() {
  if [ "$1" = notepad ]; then
    (cd "$run" && exec wine notepad "$2") &
    editor_class=Notepad
  else
    (cd "$run" && exec wine "$wordpad" "$2") &
    editor_class=WORDPADTOP
  fi
  editor_pid=$!
  editor_file=$2
  editor_win=$(xdotool search --sync --limit 1 --name "$3") || { fail "$1 did not open $2"; return 1; }
  xdotool windowmove "$editor_win" 200 40
}

# close_editor: ends the editor open_in started, and waits until its window is gone; wine runs
# it as a child of its start program.
close_editor() {
  pkill -P "$editor_pid" 2>/dev/null
  kill "$editor_pid" 2>/dev/null
  wait "$editor_pid" 2>/dev/null
  await "$editor_class closes" window_gone "$editor_win"
}
# window_gone XID: the X window no longer exists
window_gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1; }

# convert_marked: the editor's whole text marked, the pointer over the icon (the program notes
# the editor as the target), a left click; waits for the converter and prints where it opened
# (open_dialog). The keys that mark the text reach the editor through X, the capture's Ctrl+C
# straight from Wine: the marking must have taken effect first. The program drops the icon's
# notifications until it is back from the converter before, so it must answer first.
convert_marked() {
  xdotool windowfocus --sync "$editor_win"
  probe front "%$editor_class" 10000 >/dev/null || fail "the editor did not come to the front"
  xdotool key ctrl+a
  probe all "%$editor_class" $((patience * 1000)) >/dev/null || fail "the editor's text is not marked"
  await "the program is back from the converter before" answers || return 1
  # The tooltip hides a while after the pointer has left, and the tray passes on no movement
  # before the tip of the last click has had its time.
  xdotool mousemove 600 300 sleep 1.5
  await "the icon's tip hides" tip_gone
  tip_time_over
  hover
  xdotool click 1
  icon_clicked=$(now_ms)
  open_dialog calc
}

# tip_gone: no tooltip is shown, the icon's included
tip_gone() { ! probe tip; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# tip_time_over: waits until the tip of the last click on the icon (convert_marked) has had its
# time; the time itself is the condition: the tray shows a tip up to 5 s, and 6 s have always done
tip_time_over() {
  local left=$((6000 - ($(now_ms) - ${icon_clicked:-0})))
  [ "$left" -gt 0 ] && sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
  return 0
}

# --- Zanty.exe ---

# start_zanty [DIR]: runs Zanty.exe in the background (zanty_pid), with DIR as current directory
# (default: its own folder), until its icon and its window show
start_zanty() {
  (cd "${1:-$run}" && keep_exit wine "$(winpath "$run/Zanty.exe")") &
  zanty_pid=$!
  wait_for 20 tray_shown && wait_zz 1
}

# zz: a line per window of the program: "HWND PID VISIBLE"
zz() { probe windows "$ZanClass"; }
zz_count() { zz | wc -l; }
# wait_zz N: waits until N windows of the program exist
wait_zz() { await "$1 window(s) of the program" zz_reached "$1"; }
zz_reached() { [ "$(zz_count)" -ge "$1" ]; }

# answers: the program answers a sent message within a second
answers() { probe alive "$zanty_window" 1000; }
icon_kept() { probe icon "$zanty_window"; }

tray_shown() { xdotool search --onlyvisible --name '^Wine System Tray$'; }
tray_gone() { ! tray_shown >/dev/null; }

# keep_exit COMMAND...: runs COMMAND and keeps its exit code for ended. Started in the background
# (keep_exit wine X.exe &, or inside ( ... ) &), $! is the PID that ended takes.
# (The run folder may be gone when the script's own end stops the command.)
keep_exit() {
  "$@"
  local code=$?
  { echo "$code" >"$run/exit.$BASHPID.new" && mv "$run/exit.$BASHPID.new" "$run/exit.$BASHPID"; } 2>/dev/null
}

# ended [PID]: waits for Zanty.exe (or PID, started through keep_exit) to end and prints its
# exit code, or "running" when it still runs after 20 s
ended() {
  local kept="$run/exit.${1:-$zanty_pid}"
  if wait_for 20 test -e "$kept"; then cat "$kept"; else echo running; fi
}
gone() { ! kill -0 "$1" 2>/dev/null; }

# icon_at N: prints "X Y", the centre of the Nth icon (from 1) in the tray window
icon_at() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$(tray_shown | head -n1)")"
  echo "$((X + 10 + ($1 - 1) * 20)) $((Y + 10))"
}

# hover [N]: the pointer moves onto the first (Nth) icon (WM_MOUSEMOVE records the foreground
# window); the two moves come apart in time, as a hand's do, or the tray takes them as one
hover() {
  local x y
  read -r x y < <(icon_at "${1:-1}")
  xdotool mousemove $((x - 1)) $((y - 1)) sleep 0.2 mousemove "$x" "$y" sleep 0.2
}

# gold_pixels PNG X Y: how many pixels of the coin's gold lie in the 16x16 square centred on X,Y
gold_pixels() {
  convert "$1" -crop 16x16+$(($2 - 8))+$(($3 - 8)) +repage txt:- |
    sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' |
    awk '$1 > 190 && $2 > 130 && $2 < 230 && $3 < 110 { n++ } END { print n + 0 }'
}

# start_hotkey_zanty: start_zanty with the real library, and waits until its hotkey sender has
# taken the hotkey: its window answers once the thread has registered it and runs its loop.
# A failure when the program does not start.
start_hotkey_zanty() {
  start_zanty || { fail "Zanty.exe starts"; return 1; }
  hotkey_sender_ready
}
hotkey_sender_ready() {
  await "the hotkey sender runs" probe alive "&$HotkeyClass" 1000
}

# quit_zanty [WHEN]: the quit request ends the program with exit code 0
quit_zanty() {
  request WM_Quit
  check "quit request${1:+ $1}: the program ends with exit code 0" 0 "$(ended)"
}

# --- the popup menu ---

menu_shown() { xdotool search --onlyvisible --class '^zanty.exe$'; }
menu_gone() { ! menu_shown >/dev/null; }

# open_menu: right click on the icon; waits for the menu
open_menu() {
  local x y
  read -r x y < <(icon_at 1)
  xdotool mousemove "$x" "$y" click 3
  wait_for 10 menu_shown
}

# choose ENTRY: clicks the entry of the open menu whose text is ENTRY ("Umrechnen...") and
# waits until the menu has closed
choose() {
  local x y text
  while read -r x y text; do
    [ "$text" = "$1" ] || continue
    # The entry is highlighted on the move; a click at once would land before it
    xdotool mousemove "$x" "$y" sleep 0.2 click 1
    wait_for 10 menu_gone
    return
  done < <(probe menu)
  echo "no menu entry \"$1\"" >&2
  return 1
}

# --- the test double's log ---

# calls: the calls of ShowCalc and ShowOptions (the capture's ShowMarked logs as ShowCalc);
# last_marked: the flags and the text of the latest ShowMarked call, as "FLAGS|TEXT"
calls() { cat "$run/calls.log" 2>/dev/null; }
last_marked() { sed -n 's/^\([0-9]*\) "\(.*\)"$/\1|\2/p' "$run/marked.log" 2>/dev/null | tail -n1; }
count_calls() { calls | grep -c "^$1 done\$"; }
# wait_calls NAME N: waits until N calls of NAME have returned
wait_calls() { await "$2 call(s) of $1 returned" calls_reached "$1" "$2"; }
calls_reached() { [ "$(count_calls "$1")" -ge "$2" ]; }
# wait_entered NAME: waits until a call of NAME has begun and not yet returned
wait_entered() { await "a call of $1 begun" entered "$1"; }
entered() { [ "$(calls | grep -c "^$1\( \"\|\$\)")" -gt "$(count_calls "$1")" ]; }
# last_calc: the text of the latest ShowCalc call
last_calc() { calls | sed -n 's/^ShowCalc "\(.*\)"$/\1/p' | tail -n1; }

# --- the converter library's dialogs, in the test host ---

# host COMMAND...: starts the test host (host_pid) with the real library and the commands;
# it logs the requests it gets to $run/host.log
host() {
  : >"$run/host.log"
  (cd "$run" && exec wine zan_host.exe "$(winpath "$run/host.log")" "$@") &
  host_pid=$!
}

# host_ended: waits until the host started last has ended; a failure when not within 10 s
host_ended() {
  wait_for 10 gone "$host_pid" && return
  fail "the host did not end"
  return 1
}

# open_dialog calc|options|whole: waits for the dialog, a failure without it; prints where it
# opened, "front" as the foreground window or "behind"; then it gets the X input focus
open_dialog() {
  probe wait "$1" >/dev/null || { fail "dialog $1 did not open"; return 1; }
  if probe front "$1" >/dev/null; then echo front; else echo behind; fi
  focus_window "$(dialog_title "$1")"
}

# dialog_title calc|options|whole: a pattern of the dialog's title for xdotool
dialog_title() {
  case $1 in calc) echo "Umrechnen\$" ;; options) echo "Einstellungen\$" ;; whole) echo "Ganzen Text umrechnen\$" ;; esac
}

# status: the whole-text view's status line
status() { probe text whole "$IDC_GT_ZAHL"; }

# whole_view FILE TEXT: TEXT in FILE in notepad, marked and converted from a click on the icon;
# the whole-text view opened with Alt+T
whole_view() {
  printf '%s' "$2" >"$run/$1"
  open_in notepad "$1" "$1 - Notepad"
  convert_marked >/dev/null
  xdotool key alt+t
  open_dialog whole >/dev/null
}

# refused WHAT STATUS TEXT: Einfügen (Alt+F) said STATUS, the view stays open, the editor
# still holds TEXT
refused() {
  check_soon "$1: the view says why" "$2" status
  check "$1: the view stays open" ok "$(probe wait whole 500 >/dev/null && echo ok)"
  check "$1: nothing pasted" "$3" "$(probe doc "%$editor_class" | tr -d '\r')"
}

# close_whole_and_calc: Esc in the whole-text view, then in the converter
close_whole_and_calc() {
  focus_window "$(dialog_title whole)"
  xdotool key Escape
  probe gone whole >/dev/null || fail "Esc: the view did not close"
  focus_window "Umrechnen\$"
  xdotool key Escape
  probe gone calc >/dev/null || fail "Esc: the converter did not close"
}

# click_control DIALOG ID: clicks the centre of the dialog's control with the pointer
click_control() {
  local xy
  xy=$(probe pos "$1" "$2") || { fail "no control $2 in $1"; return 1; }
  xdotool mousemove $xy click 1
}

# copy_last_row: "vorher" on the clipboard, then the converter's last row chosen with the keys
# and "Kopieren" clicked; prints that row's amount once the clipboard holds it
copy_last_row() {
  local amount
  probe setclip "vorher" >/dev/null
  xdotool key alt+e End
  await "End chooses the last row" last_row_chosen
  amount=$(probe rows calc | tail -n1 | cut -d'|' -f3)
  click_control calc "$IDC_KOPIEREN"
  await "Kopieren puts [$amount] on the clipboard" prints "$amount" probe clip
  echo "$amount"
}

# last_row_chosen: the converter's last row is the chosen one
last_row_chosen() { [ "$(probe chosen calc)" = "$(($(probe rows calc | wc -l) - 1))" ]; }

reset_settings() { wine reg delete 'HKCU\Software\Zanto' /f >/dev/null 2>&1 || true; }

# reg_value NAME: a settings value as the registry holds it, e.g. "0x355" for REG_DWORD
reg_value() {
  wine reg query 'HKCU\Software\Zanto' /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v n="$1" '$1 == n {print $3}'
}
