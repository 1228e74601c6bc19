# Sourced by the scripts that run the 64-bit build under Wine: a quiet
# wine64 that behaves as a simplified-Chinese Windows (code page 936).
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win64
# No Mono or Gecko installer prompts in fresh prefixes, and no menu entries
# on the host for the shortcuts the tests make.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export LC_ALL=zh_CN.UTF-8
export LANG=zh_CN.UTF-8
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
