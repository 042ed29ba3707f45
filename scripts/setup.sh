#!/usr/bin/env bash
# Installs what building and testing Zanto needs on Debian 12, and nothing when it is all there.
set -euo pipefail

need_cmds=(cmake g++ clang i686-w64-mingw32-g++-posix i686-w64-mingw32-windres wine Xvfb xauth xdotool import
           makensis zip unzip halibut extract_chmLib osslsigncode openssl faketime)
need_files=(/usr/src/googletest/CMakeLists.txt /usr/include/benchmark/benchmark.h /usr/lib/i386-linux-gnu/wine/i386-windows/user32.dll
            /usr/include/unicode/decimfmt.h /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a
            /usr/lib/python3/dist-packages/jsonschema/__init__.py /usr/lib/python3/dist-packages/yaml/__init__.py)

missing=0
for c in "${need_cmds[@]}"; do command -v "$c" >/dev/null 2>&1 || missing=1; done
for f in "${need_files[@]}"; do [ -e "$f" ] || missing=1; done
[ "$missing" = 0 ] && exit 0

if [ "$(id -u)" = 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo[@]}" dpkg --add-architecture i386
fi
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends \
  cmake make g++ \
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 \
  wine wine32:i386 wine64 \
  xvfb xauth xdotool x11-utils imagemagick \
  googletest libgtest-dev libbenchmark-dev \
  nsis zip unzip halibut libchm-bin \
  clang libclang-rt-14-dev libicu-dev \
  osslsigncode openssl faketime python3-jsonschema python3-yaml >/dev/null
