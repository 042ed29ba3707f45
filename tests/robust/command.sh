# Sourced by the documented commands soak.sh and timing.sh: builds what the scripts of this
# folder need in the Windows tree (ZANTO_BUILD, default build/win), starts a display and a Wine
# prefix of their own, and runs one of those scripts with the programs of that tree.
#   robust_run SCRIPT ARGS...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZANTO_BUILD:-build/win}

robust_run() {
  cd "$root"
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
  cmake --build "$build" -j 2 --target Zanty ZantoDouble zan-editor zan-query zan-send \
    zan-planted zan-drive zan-target zan-captures zan-startup zan-minimal
  source scripts/wine-env.sh
  zan_env_start
  local script=$1
  shift
  bash "tests/robust/$script" "$build/shell/Zanty.exe" "$build/tests/e2e/double/bin/Zanto.dll" \
    "$build/tests/e2e/helpers" "$build/tests/robust/artefacts/${script%.sh}" \
    "$build/tests/robust/helpers" "$@"
}
