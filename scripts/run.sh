#!/usr/bin/env bash
# Builds Zanto (installing what is missing) and starts it under Wine.
# With a display (DISPLAY set) it runs in your Wine prefix on that display, until you choose
# "Zanto beenden" from the icon's menu. Without one it runs a short demonstration on a virtual
# display and saves a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
cmake --build build/win -j "$(nproc)" --target Zanty Zanto zanto_help

app="$root/out/app"
rm -rf "$app" && mkdir -p "$app"
cp build/win/shell/Zanty.exe build/win/converter/Zanto.dll build/win/help/Zanto.hlp build/win/help/Zanto.chm "$app/"

if [ -n "${DISPLAY:-}" ]; then
  source scripts/wine-env.sh
  echo "Zanto läuft: das Symbol ist im Infobereich (unter Wine ohne Desktop-Leiste im Fenster \"Wine System Tray\" oben links)."
  cd "$app" && exec wine Zanty.exe
fi
exec bash "$root/scripts/demo.sh" "$app"
