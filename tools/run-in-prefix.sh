#!/usr/bin/env bash
# run-in-prefix.sh TEMPLATE PROGRAM [ARGS...]
# Runs a Windows program under wine64 in a fresh copy of the template prefix
# and returns its exit code. The copy is removed afterwards unless
# MV_KEEP_PREFIX is set.
set -uo pipefail
here=$(dirname "$0")
. "$here/wine-env.sh"
template=$1; shift
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/mvprefix.XXXXXX")
"$here/wine-prefix.sh" copy "$template" "$WINEPREFIX"
"$WINE64" "$@"
code=$?
"$WINESERVER" -k 2>/dev/null
"$WINESERVER" -w 2>/dev/null
[ -n "${MV_KEEP_PREFIX:-}" ] && echo "prefix kept: $WINEPREFIX" >&2 || rm -rf "$WINEPREFIX"
exit $code
