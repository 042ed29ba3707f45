# Sourced by the test and run scripts: a virtual display and a throwaway Wine prefix of their own.
#   zan_env_start   starts Xvfb on a free display, boots a new prefix, exports DISPLAY and WINEPREFIX
#   zan_env_stop    ends every program of the prefix, stops Xvfb and removes the prefix
# zan_env_start installs an EXIT trap that calls zan_env_stop, so both are stopped on every path.

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

zan_display_start() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  ZAN_XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$fdfile" ] && break; sleep 0.1; done
  [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

zan_prefix_start() {
  ZAN_WINE_DIR=$(mktemp -d /tmp/zanto-wine.XXXXXX)
  export WINEPREFIX="$ZAN_WINE_DIR/prefix"
  wineboot -i >/dev/null 2>&1
  wineserver -w
}

zan_env_start() {
  trap zan_env_stop EXIT
  zan_display_start
  zan_prefix_start
}

zan_env_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then wineserver -k >/dev/null 2>&1 || true; fi
  [ -n "${ZAN_XVFB_PID:-}" ] && kill "$ZAN_XVFB_PID" 2>/dev/null || true
  [ -n "${ZAN_WINE_DIR:-}" ] && rm -rf "$ZAN_WINE_DIR"
  ZAN_XVFB_PID= ZAN_WINE_DIR=
}
