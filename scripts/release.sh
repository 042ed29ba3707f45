#!/usr/bin/env bash
# Builds the release from scratch into out/:
#   Zanto-Setup.exe       the installer (per user, silent with /S)
#   Zanto-portable.zip    Zanty.exe, Zanto.dll, Zanto.hlp and Zanto.chm, to be kept in one folder
#   Zanty.exe, Zanto.dll  the two programs as the installer and the zip hold them
#   SHA256SUMS            the SHA-256 of these four files, for sha256sum -c
#   winget/               the version, installer and default-locale manifests of the package
#                         Quendalor.Zanto (winget manifest schema 1.10.0)
# The same commit gives the same bytes in any folder, at any time: every stamp is the commit's
# time (SOURCE_DATE_EPOCH, see cmake/ZanReproducible.cmake).
#   bash scripts/release.sh [BUILD_DIR]     the build directory, default build/release
# Environment:
#   SOURCE_DATE_EPOCH     the time of the stamps; default the time of the checked-out commit
#                         (needed where the sources are no git checkout)
#   ZANTO_DOWNLOAD_URL    where the release's files are published, https, ending in /; the
#                         installer manifest points there (default: a placeholder under
#                         example.org, to be set before the manifests are submitted)
#   ZANTO_SIGN_*          a code-signing certificate: see scripts/sign.sh; without one the
#                         files are left unsigned
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${1:-build/release}
bash scripts/setup.sh

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || {
    echo "release.sh: no git checkout here: set SOURCE_DATE_EPOCH to the commit's time" >&2
    exit 2
  }
fi
export SOURCE_DATE_EPOCH
version=$(sed -n 's/^project(Zanto VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
url=${ZANTO_DOWNLOAD_URL:-https://example.org/zanto/$version/}
case $url in https://*/) ;; *) echo "release.sh: ZANTO_DOWNLOAD_URL must be https://.../" >&2; exit 2 ;; esac

# A fresh cache: the compile and link flags of cmake/ZanReproducible.cmake, whatever was there.
cmake --fresh -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
# Only what the release needs, built anew: no stale stamp from an earlier build survives.
cmake --build "$build" -j "$(nproc)" --clean-first --target zanto_package >/dev/null

shipped=(Zanto-Setup.exe Zanto-portable.zip Zanty.exe Zanto.dll)
mkdir -p out
(cd out && rm -rf "${shipped[@]}" SHA256SUMS winget)
mkdir out/winget
cp "$build"/installer/Zanto-Setup.exe "$build"/installer/Zanto-portable.zip out/
cp "$build"/installer/files/Zanty.exe "$build"/installer/files/Zanto.dll out/
(cd out && sha256sum "${shipped[@]}" >SHA256SUMS)

# The winget manifests: one file per manifest type, as the winget-pkgs repository takes them
# (there under manifests/q/Quendalor/Zanto/$version/).
id=Quendalor.Zanto schema=1.10.0 locale=de-DE
setup_sha=$(sha256sum out/Zanto-Setup.exe | cut -d' ' -f1 | tr a-f A-F)
release_date=$(date -u -d "@$SOURCE_DATE_EPOCH" +%F)
header() { echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.$schema.schema.json"; echo; }

{ header version
  cat <<EOF
PackageIdentifier: $id
PackageVersion: $version
DefaultLocale: $locale
ManifestType: version
ManifestVersion: $schema
EOF
} >"out/winget/$id.yaml"

{ header installer
  cat <<EOF
PackageIdentifier: $id
PackageVersion: $version
InstallerLocale: $locale
InstallerType: nullsoft
Scope: user
InstallModes:
- interactive
- silent
InstallerSwitches:
  Silent: /S
  SilentWithProgress: /S
UpgradeBehavior: install
ReleaseDate: $release_date
AppsAndFeaturesEntries:
- DisplayName: Zanto
  Publisher: Quendalor
  DisplayVersion: $version
Installers:
- Architecture: x86
  InstallerUrl: ${url}Zanto-Setup.exe
  InstallerSha256: $setup_sha
ManifestType: installer
ManifestVersion: $schema
EOF
} >"out/winget/$id.installer.yaml"

{ header defaultLocale
  cat <<EOF
PackageIdentifier: $id
PackageVersion: $version
PackageLocale: $locale
Publisher: Quendalor
PackageName: Zanto
License: Proprietär
Copyright: © Quendalor
ShortDescription: Rechnet markierte Beträge zwischen Euro und den früheren Euro-Währungen um.
Description: >-
  Zanto ist ein kleines Programm im Infobereich: Markieren Sie einen Betrag wie „1.234,56 DM“ in
  einem beliebigen Programm und klicken Sie auf das Symbol oder drücken Sie die Tastenkombination.
  Der Umrechner zeigt den Betrag in Euro und in den elf früheren Währungen des Euro-Raums, exakt
  zu den amtlichen Umrechnungskursen.
Moniker: zanto
Tags:
- euro
- dm
- waehrungsrechner
- umrechnung
ManifestType: defaultLocale
ManifestVersion: $schema
EOF
} >"out/winget/$id.locale.$locale.yaml"

[ -n "${ZANTO_DOWNLOAD_URL:-}" ] ||
  echo "release.sh: ZANTO_DOWNLOAD_URL not set: the installer manifest points to $url" >&2
(cd out && find . -type f | sort)
