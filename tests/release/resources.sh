#!/usr/bin/env bash
# The shipped files as Windows reads them: Zanty.exe's manifest through an activation context, the
# version resources of Zanty.exe, Zanto.dll and the installer through the version API, all with
# the build's one version number, which the README shows too.
#   resources.sh VERSION README [ZANTO_SETUP_EXE]
source "$(dirname "$0")/../harness/lib.sh"
begin library
version=$1 readme=$2 setup=${3:-}
zanty=$ZAN_ZANTY zanto=$ZAN_LIBRARY

info() { (cd "$run" && wine zan-fileinfo.exe "$1" "$(winpath "$2")") | tr -d '\r'; }
value() { sed -n "s/^$1=//p" <<<"$2"; }

manifest=$(info manifest "$zanty")
check "manifest: PerMonitorV2 DPI awareness" "PerMonitorV2, PerMonitor" "$(value dpiAwareness "$manifest")"
check "manifest: per-monitor fallback for older systems" "true/pm" "$(value dpiAware "$manifest")"
check "manifest: runs as the invoking user" "asInvoker 0" "$(value runLevel "$manifest") $(value uiAccess "$manifest")"
# Windows Vista, 7, 8, 8.1, 10 and 11
check "manifest: supported systems" "{E2011457-1546-43C5-A5FE-008DEEE3D3F0}
{35138B9A-5D96-4FBD-8E2D-A2440225F93A}
{4A2F28E3-53B9-4441-BA9C-D69D4A4A6E38}
{1F676C76-80E1-4239-95BB-83D0F6D0DA78}
{8E0F7A12-BFB3-4FE8-B9A5-48FD50A15A9A}" "$(value supportedOS "$manifest")"
controls=$(value assembly "$manifest")
if [[ $controls =~ ^Microsoft\.Windows\.Common-Controls,.*publicKeyToken=\"6595b64144ccf1df\".*version=\"6\.[0-9.]+\" ]]; then
  pass "manifest: common controls 6"
else
  fail "manifest: no dependency on common controls 6: [$controls]"
fi
info manifest "$zanto" >/dev/null
check "the reader tells a file without a manifest (Zanto.dll)" 1 "$?"

# file | German description
files=("$zanty|Zanto – Euro-Umrechner im Infobereich" "$zanto|Zanto – Umrechner und Einstellungen")
[ -n "$setup" ] && files+=("$setup|Zanto – Installationsprogramm")
for entry in "${files[@]}"; do
  file=${entry%%|*} description=${entry#*|} name=$(basename "${entry%%|*}")
  res=$(info version "$file") || { fail "$name has no version resource"; continue; }
  check "$name: version numbers" "$version.0 $version.0" "$(value 'FileVersion#' "$res") $(value 'ProductVersion#' "$res")"
  translation=$(value Translation "$res")
  check "$name: German texts" "0407" "${translation%% *}"
  check "$name: version texts" "$version $version" "$(value FileVersion "$res") $(value ProductVersion "$res")"
  check "$name: product, company, copyright" "Zanto|Quendalor|© Quendalor" \
    "$(value ProductName "$res")|$(value CompanyName "$res")|$(value LegalCopyright "$res")"
  check "$name: description" "$description" "$(value FileDescription "$res")"
  check "$name: file name" "$name" "$(value OriginalFilename "$res")"
done

check_true "the README shows version $version on a line of its own" grep -q "^Version $version\$" "$readme"

finish
