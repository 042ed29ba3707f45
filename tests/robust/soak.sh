#!/usr/bin/env bash
# The long soak under Wine: 2,000 captures in a row (or N), each checked for its amount, with
# no growth of the program's windows, GDI and USER objects or private memory.
#   bash tests/robust/soak.sh [N]
source "$(dirname "$0")/command.sh"
robust_run captures.sh "${1:-2000}"
