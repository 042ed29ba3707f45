#!/usr/bin/env bash
# Fails when a Windows program file is larger than its limit or imports a DLL not in the list.
#
#   check.sh OBJDUMP FILE MAX_BYTES ALLOWED_DLL...
#
# DLL names compare without regard to case, as Windows loads them.
set -euo pipefail
objdump=$1 file=$2 max=$3
shift 3
name=$(basename "$file")
status=0

size=$(stat -c %s "$file")
if [ "$size" -gt "$max" ]; then
  echo "FAIL: $name has $size bytes, more than $max"
  status=1
else
  echo "$name: $size bytes (limit $max)"
fi

imports=$("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
if [ -z "$imports" ]; then
  # Every Win32 program imports at least KERNEL32: no names means objdump was not understood.
  echo "FAIL: $name: no imported DLL found by $objdump -p"
  status=1
fi
for dll in $imports; do
  allowed=0
  for ok in "$@"; do
    [ "${dll,,}" = "${ok,,}" ] && allowed=1
  done
  if [ "$allowed" = 1 ]; then
    echo "  imports $dll"
  else
    echo "FAIL: $name imports $dll, not a system DLL"
    status=1
  fi
done
exit "$status"
