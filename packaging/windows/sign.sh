#!/usr/bin/env bash
# Signs one Windows program in place (Authenticode, SHA-256, with an RFC 3161 time stamp
# so that the signature outlives the certificate). The certificate and its password come
# from files named in the environment, never from the command line:
#   QUENZA_SIGNING_PFX=<certificate and key, .pfx> QUENZA_SIGNING_PASSWORD_FILE=<file>
#   [QUENZA_TIMESTAMP_URL=<time-stamp server>] bash sign.sh <program.exe>
set -euo pipefail
program=$1
osslsigncode sign -pkcs12 "$QUENZA_SIGNING_PFX" -readpass "$QUENZA_SIGNING_PASSWORD_FILE" \
  -n Quenza -h sha256 -ts "${QUENZA_TIMESTAMP_URL:-http://timestamp.digicert.com}" \
  -in "$program" -out "$program.signed"
mv "$program.signed" "$program"
