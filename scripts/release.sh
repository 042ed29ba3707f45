#!/usr/bin/env bash
# Builds the release into out/: the installer Zanto-Setup.exe and the portable Zanto-portable.zip
# (Zanty.exe, Zanto.dll and the help files Zanto.hlp and Zanto.chm, to be kept in one folder).
#   bash scripts/release.sh [BUILD_DIR]     the Windows build directory, default build/win
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build/win}
bash scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build "$build" -j "$(nproc)" --target zanto_setup zanto_portable

mkdir -p out
cp "$build/installer/Zanto-Setup.exe" out/
cp "$build/installer/Zanto-portable.zip" out/
echo "out/Zanto-Setup.exe"
echo "out/Zanto-portable.zip"
