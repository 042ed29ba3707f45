#!/usr/bin/env bash
# The release anyone can verify. scripts/release.sh runs three times at once on copies of the
# working tree (uncommitted changes included):
#   a  plainly, in WORK/a/src
#   b  in a folder of another name and depth, a day later by the clock (faketime), in another
#      time zone and locale, with umask 077
#   c  signed with a throwaway certificate
# a and b must give the same bytes in every file of out/; SHA256SUMS must verify; the winget
# manifests must validate against the winget schemas; c's programs must carry a valid signature
# and differ from a's only by it.
#   reproducible.sh SOURCE_DIR WORK_DIR
source "$(dirname "$0")/../harness/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
run=$work
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct)}
shipped=(Zanty.exe Zanto.dll Zanto-Setup.exe Zanto-portable.zip)

# copy_tree DEST: the tracked and the new files of the working tree, as they are now
copy_tree() {
  mkdir -p "$1"
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
}
a=$work/a/src b=$work/b/another/folder/zanto-1.0.0 c=$work/c/src
for tree in "$a" "$b" "$c"; do copy_tree "$tree"; done

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Zanto Testsignatur" \
  -addext extendedKeyUsage=codeSigning -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null

export SOURCE_DATE_EPOCH=$epoch
bash "$a/scripts/release.sh" >"$work/a.log" 2>&1 &
pid_a=$!
(umask 077 && cd / && TZ=XYZ-14 LC_ALL=C NO_FAKE_STAT=1 faketime -f +1d bash "$b/scripts/release.sh") >"$work/b.log" 2>&1 &
pid_b=$!
ZANTO_SIGN_CERT=$work/cert.pem ZANTO_SIGN_KEY=$work/key.pem bash "$c/scripts/release.sh" >"$work/c.log" 2>&1 &
pid_c=$!
for build in a b c; do
  pid=pid_$build
  wait "${!pid}" || { fail "release build $build: $(tail -n 20 "$work/$build.log")"; finish; }
done
pass "three release builds"

# --- the same bytes ---
for file in "${shipped[@]}"; do
  check_true "$file the same from two folders, times, zones and umasks" cmp "$a/out/$file" "$b/out/$file"
done
check "every file of out/ the same" "" "$(diff -r "$a/out" "$b/out")"
stamp=$(TZ=UTC i686-w64-mingw32-objdump -p "$a/out/Zanty.exe" | sed -n 's/^Time\/Date[[:space:]]*//p')
check "no link time in Zanty.exe" "Thu Jan  1 00:00:00 1970" "$stamp"

# --- the sums ---
check "SHA256SUMS names the four files" "$(printf '%s\n' "${shipped[@]}" | sort)" \
  "$(cut -d' ' -f3 "$a/out/SHA256SUMS" | sort)"
check_true "sha256sum -c SHA256SUMS" bash -c "cd '$a/out' && sha256sum -c --strict SHA256SUMS"
cp -r "$a/out" "$work/tampered"
printf 'x' >>"$work/tampered/Zanto-Setup.exe"
check_false "sha256sum -c refuses a changed installer" bash -c "cd '$work/tampered' && sha256sum -c --quiet SHA256SUMS"

# --- the winget manifests ---
winget_check() { /usr/bin/python3 "$here/winget-check.py" "$here/winget-schemas-1.10.0" "$1" "$a/out/Zanto-Setup.exe"; }
check_true "winget manifests valid against the 1.10.0 schemas" winget_check "$a/out/winget"
# file | change | what the check must say: the check itself must be able to fail
faults=(
  "Quendalor.Zanto.installer.yaml|s/^Scope: user/Scope: users/|Scope: 'users' is not one of"
  "Quendalor.Zanto.locale.de-DE.yaml|/^License:/d|'License' is a required property"
  "Quendalor.Zanto.installer.yaml|s/InstallerSha256: .*/InstallerSha256: $(printf 'AB%.0s' {1..32})/|InstallerSha256: 'ABAB"
  "Quendalor.Zanto.installer.yaml|s/^ManifestVersion: .*/ManifestVersion: 1.99.0/|no schema manifest.installer.1.99.0.json"
)
for fault in "${faults[@]}"; do
  IFS='|' read -r file change said <<<"$fault"
  rm -rf "$work/winget-fault" && cp -r "$a/out/winget" "$work/winget-fault"
  sed -i "$change" "$work/winget-fault/$file"
  out=$(winget_check "$work/winget-fault")
  if [ $? = 1 ] && grep -qF -- "$said" <<<"$out"; then
    pass "the winget check refuses $file after $change"
  else
    fail "the winget check on $file after $change: expected a FAIL with [$said], got [$out]"
  fi
done

# --- the signed release ---
for file in Zanty.exe Zanto.dll Zanto-Setup.exe; do
  check_true "$file signed" osslsigncode verify -CAfile "$work/cert.pem" -in "$c/out/$file"
done
for file in Zanty.exe Zanto.dll; do
  osslsigncode remove-signature -in "$c/out/$file" -out "$work/unsigned-$file" >/dev/null
  check_true "signed $file without its signature is the unsigned one" cmp "$work/unsigned-$file" "$a/out/$file"
  check_true "the zip holds the signed $file" cmp <(unzip -p "$c/out/Zanto-portable.zip" "$file") "$c/out/$file"
done
check_true "sha256sum -c SHA256SUMS of the signed release" bash -c "cd '$c/out' && sha256sum -c --strict SHA256SUMS"

finish
