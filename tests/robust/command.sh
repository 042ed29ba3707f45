# Sourced by the documented commands soak.sh and timing.sh: builds what the scripts of this
# folder need in the Windows tree (ZANTO_BUILD, default build/win) and runs one of them with the
# programs of that tree, on a display and Wine prefix of its own.
#   robust_run SCRIPT ARGS...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ZANTO_BUILD:-build/win}

robust_run() {
  cd "$root"
  # A configured tree reconfigures itself in the build when it must.
  [ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
  cmake --build "$build" -j 2 --target Zanty Zanto ZantoDouble zan-probe zan-editor zan-target \
    zan-captures zan-minimal
  local script=$1
  shift
  ZAN_TOOLS=$build/tests/tools ZAN_ARTEFACTS=$build/tests/robust/artefacts/${script%.sh} \
    ZAN_ZANTY=$build/shell/Zanty.exe ZAN_DOUBLE=$build/tests/double/bin/Zanto.dll \
    ZAN_LIBRARY=$build/converter/Zanto.dll ZAN_PROTOCOL=$build/protocol/ZanGen.sh \
    bash "tests/robust/$script" "$@"
}
