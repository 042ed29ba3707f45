#!/usr/bin/env bash
# Signs Windows files in place with osslsigncode (Authenticode, SHA-256) when a certificate is
# given in the environment, and does nothing otherwise:
#   ZANTO_SIGN_PKCS12         a PKCS#12 file (.pfx/.p12) with the certificate chain and its key, or
#   ZANTO_SIGN_CERT and ZANTO_SIGN_KEY   the certificate chain and the private key, PEM or DER;
#   ZANTO_SIGN_PASSWORD_FILE  optional: a file holding the key's password (never on a command line)
#   ZANTO_SIGN_TIMESTAMP_URL  optional: an RFC 3161 time-stamp server, so that the signature stays
#                             valid after the certificate expires
#   sign.sh FILE...
# A signed program differs from the unsigned build only by its signature: osslsigncode
# remove-signature gives back the unsigned bytes.
set -euo pipefail
if [ -n "${ZANTO_SIGN_PKCS12:-}" ]; then
  credentials=(-pkcs12 "$ZANTO_SIGN_PKCS12")
elif [ -n "${ZANTO_SIGN_CERT:-}" ] && [ -n "${ZANTO_SIGN_KEY:-}" ]; then
  credentials=(-certs "$ZANTO_SIGN_CERT" -key "$ZANTO_SIGN_KEY")
elif [ -n "${ZANTO_SIGN_CERT:-}${ZANTO_SIGN_KEY:-}" ]; then
  echo "sign.sh: ZANTO_SIGN_CERT and ZANTO_SIGN_KEY go together" >&2
  exit 2
else
  exit 0
fi
[ -n "${ZANTO_SIGN_PASSWORD_FILE:-}" ] && credentials+=(-readpass "$ZANTO_SIGN_PASSWORD_FILE")
[ -n "${ZANTO_SIGN_TIMESTAMP_URL:-}" ] && credentials+=(-ts "$ZANTO_SIGN_TIMESTAMP_URL")

for file in "$@"; do
  osslsigncode sign "${credentials[@]}" -h sha256 -n Zanto -in "$file" -out "$file.signed" >/dev/null
  mv -f "$file.signed" "$file"
  echo "signed $(basename "$file")"
done
