// Icon-animation helper. The installer carries it under two names,
// MVQuick.exe and MVQuick64.exe; both are built from this file.
//
//   MVQuick.exe -install_morvel_icon_animation <shortcut name>
//   MVQuick.exe uninstall_icon
//
// Exit codes: 0 a known command, 1 anything else. It never waits: the
// installer starts it and moves on.
#include <windows.h>
#include <shellapi.h>

#include "trace.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  mv::TraceProcessStart();
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  int result = 1;
  if (argv != nullptr && argc >= 3 &&
      lstrcmpiW(argv[1], L"-install_morvel_icon_animation") == 0 && argv[2][0] != 0)
    result = 0;
  else if (argv != nullptr && argc == 2 && lstrcmpiW(argv[1], L"uninstall_icon") == 0)
    result = 0;
  if (argv != nullptr) LocalFree(argv);
  return result;
}
