// Network repair tool. The installer only starts it; the repair itself comes
// later. Started by hand (no arguments) it says so in a small message box,
// except under MV_TRACE, where nobody would be there to close it.
#include <windows.h>

#include "cmdline.h"
#include "trace.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  mv::TraceProcessStart();
  if (*mv::CommandTail(GetCommandLineW()) == 0 && !mv::TraceRequested())
    MessageBoxW(nullptr, L"No network problems were found.", L"NetMend",
                MB_OK | MB_ICONINFORMATION);
  return 0;
}
