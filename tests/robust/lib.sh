# Shared by the fault, soak and timing scripts; sourced with the script's arguments:
#   SCRIPT.sh ZANTY_EXE DOUBLE_DLL E2E_HELPER_DIR ARTEFACT_DIR ROBUST_HELPER_DIR [ARGS...]
# The end-to-end scripts' library gives the run folder, the fresh desktop, the checks and the
# helpers of tests/e2e; this adds the helpers of this folder.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
cp "$5"/*.exe "$run"/
shift 5

# drive ARGS...: zan-drive in the run folder; its output without carriage returns, its exit code
drive() {
  local out code
  out=$(cd "$run" && wine zan-drive.exe "$@")
  code=$?
  printf '%s\n' "${out//$'\r'/}"
  return "$code"
}

# answers: the program answers a sent message within a second
answers() { drive alive 1000 >/dev/null; }
icon_kept() { drive icon >/dev/null; }

# target TITLE TEXT MODE [MS]: starts zan-target (target_pid), its output in $run/TITLE.txt
target() {
  (cd "$run" && exec wine zan-target.exe "$@") >"$run/$1.txt" &
  target_pid=$!
  wait_for 20 xdotool search --onlyvisible --name "^$1\$"
}
# said TITLE: what the target has said so far, on one line
said() { tr -d '\r' <"$run/$1.txt" | paste -sd' '; }
released() { [ "$(said "$1")" = "held released" ] || [ "$(said "$1")" = released ]; }
end_target() { kill "$target_pid" 2>/dev/null; wait "$target_pid" 2>/dev/null; }
