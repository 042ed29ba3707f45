# Shared by the converter library's end-to-end tests. Sourced with the folder that holds
# zan_host.exe, zan_probe.exe and Zanto.dll as $1; DISPLAY and WINEPREFIX come from the test run.
set -uo pipefail
: "${WINEPREFIX:?run through ctest under scripts/test.sh}" "${DISPLAY:?}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d /tmp/zanto-conv.XXXXXX)
artefacts="$bin/artefacts"
mkdir -p "$artefacts"
failures=0
pids=()

# Dialog control ids, IDC_BETRAG=101 and so on, as the library's resource header names them.
eval "$(awk '$1 == "#define" && $2 ~ /^IDC_[A-Z0-9_]+$/ && $3 ~ /^[0-9]+$/ {print $2 "=" $3}' "$here/../../converter/ZantoRes.h")"

probe() { wine "$bin/zan_probe.exe" "$@"; }
winpath() { winepath -w "$1" 2>/dev/null; }

# Starts the test host in the background with the given commands; its log is $work/host.log.
host() {
  : >"$work/host.log"
  (cd "$bin" && exec wine zan_host.exe "$(winpath "$work/host.log")" "$@") &
  pids+=($!)
  host_pid=$!
}

# Waits until the host started last has ended; fails the test when it does not within 10 s.
host_ended() {
  for _ in $(seq 100); do kill -0 "$host_pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "the host did not end"
  return 1
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME EXPECTED ACTUAL
expect() {
  if [ "$2" != "$3" ]; then fail "$1: expected \"$2\", actual \"$3\""; else echo "ok: $1"; fi
}

# expect_rc NAME EXPECTED-RC COMMAND...
expect_rc() {
  local name=$1 want=$2 out rc
  shift 2
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" != "$want" ]; then fail "$name: expected exit $want, actual $rc: $out"; else echo "ok: $name"; fi
}

# open_dialog NAME: waits for the dialog, fails the test without it. Without a window manager
# the X input focus does not follow the Win32 foreground, so it is given to the dialog as a
# click into it would; `in_front` tells whether it was the foreground window before that.
open_dialog() {
  probe wait "$1" >/dev/null || { fail "dialog $1 did not open"; return 1; }
  probe front "$1" >/dev/null; in_front=$?
  focus_window "$(dialog_title "$1")"
}

dialog_title() { case $1 in calc) echo "Umrechnen\$" ;; options) echo "Einstellungen\$" ;; esac; }

reset_settings() { wine reg delete 'HKCU\Software\Zanto' /f >/dev/null 2>&1 || true; }

# A settings value as the registry holds it, e.g. "0x355" for REG_DWORD.
reg_value() {
  wine reg query 'HKCU\Software\Zanto' /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n {print $3}'
}

screenshot() { import -window root "$artefacts/$1.png"; echo "screenshot: $artefacts/$1.png"; }

# Clicks the centre of a dialog's control with the pointer.
click_control() {
  local xy
  xy=$(probe pos "$1" "$2") || { fail "no control $2 in $1"; return 1; }
  xdotool mousemove $xy click 1
}

# copy_last_row: "vorher" on the clipboard, then the converter's last row chosen with the keys
# and "Kopieren" clicked; `last` is that row's amount.
copy_last_row() {
  probe setclip "vorher" >/dev/null
  xdotool key alt+e End
  sleep 0.2
  last=$(probe rows calc | tail -n1 | cut -d'|' -f3)
  click_control calc $IDC_KOPIEREN
  sleep 0.3
}

# zanty_app ZANTY: sets `app` to a folder of the tray program and the library, as installed.
zanty_app() {
  app="$work/app"
  mkdir -p "$app"
  cp "$1" "$bin/Zanto.dll" "$app/"
}

start_zanty() {
  (cd "$app" && exec wine Zanty.exe) &
  pids+=($!)
  zanty=$!
  probe window ZZ >/dev/null || fail "Zanty.exe did not start"
  sleep 0.5
}

quit_zanty() {
  probe post ZZ 401
  for _ in $(seq 100); do kill -0 "$zanty" 2>/dev/null || return 0; sleep 0.1; done
  fail "Zanty.exe did not end"
}

# Gives the X input focus to the window whose title matches $1, as a click into it would.
focus_window() {
  local w
  w=$(xdotool search --sync --limit 1 --name "$1") && xdotool windowfocus --sync "$w"
}

# Ends every program the test started and removes its files, on every path out of the test.
# `wine PROGRAM` runs the program as a child of Wine's start.exe: end the child too.
cleanup() {
  for pid in "${pids[@]}"; do pkill -P "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

finish() {
  if [ "$failures" -gt 0 ]; then echo "$failures failure(s)"; exit 1; fi
  echo "all passed"
}
