#!/usr/bin/env bash
# wine-prefix.sh create DIR   makes a template prefix (once per test run)
# wine-prefix.sh copy TEMPLATE DIR   copies it for one test case
#
# The template holds what every Windows 7 or later machine has and a fresh
# Wine prefix lacks: the quick-launch folder with its "User Pinned\TaskBar"
# folder under the user's application data, and a font for "微软雅黑" (the
# wizard's face), mapped to the CJK font of the host.
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"

case "${1:-}" in
create)
    dir=$2
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    WINEPREFIX="$dir" "$WINE64" wineboot -i >/dev/null 2>&1 || true
    WINEPREFIX="$dir" "$WINESERVER" -w
    appdata=$(find "$dir/drive_c/users" -maxdepth 3 -type d -name Roaming -path '*/AppData/*' | grep -v Public | head -n 1)
    [ -n "$appdata" ] || { echo "no AppData\\Roaming in $dir" >&2; exit 1; }
    mkdir -p "$appdata/Microsoft/Internet Explorer/Quick Launch/User Pinned/TaskBar"
    [ -f "$dir/system.reg" ] || { echo "wineboot did not create $dir" >&2; exit 1; }
    WINEPREFIX="$dir" "$WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v '微软雅黑' \
        /d 'WenQuanYi Micro Hei' /f >/dev/null
    WINEPREFIX="$dir" "$WINESERVER" -w
    ;;
copy)
    rm -rf "$3"
    cp -a "$2" "$3"
    ;;
*)
    echo "usage: $0 create DIR | copy TEMPLATE DIR" >&2
    exit 2
    ;;
esac
