#!/usr/bin/env bash
# The whole test suite: native unit tests (plain and with ASan/UBSan), then the Windows build
# with its unit and end-to-end tests under Wine on a virtual display of its own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=$(nproc)

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/native -j "$jobs"
ctest --test-dir build/native --output-on-failure

cmake -S . -B build/native-san -DCMAKE_BUILD_TYPE=Debug -DZANTO_SANITIZE=ON >/dev/null
cmake --build build/native-san -j "$jobs"
ctest --test-dir build/native-san --output-on-failure

cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/win -j "$jobs"

source scripts/wine-env.sh
zan_env_start
# The Windows tests share one desktop and clipboard: they run one after another.
ctest --test-dir build/win --output-on-failure --timeout 600
