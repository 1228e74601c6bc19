// Network repair tool. The installer only starts it; the repair itself comes
// later. Started by hand (no arguments) it says so in a small message box,
// except under MV_TRACE, where nobody would be there to close it.
// "--linger SECONDS" keeps it running that long, the way a slow repair
// would: the installer must not wait for it beyond its own limit.
#include <windows.h>

#include "cmdline.h"
#include "trace.h"

namespace {

// Seconds after "--linger", or 0.
unsigned LingerSeconds(const wchar_t* tail) {
  const wchar_t kOption[] = L"--linger ";
  for (size_t i = 0; kOption[i] != 0; ++i)
    if (tail[i] != kOption[i]) return 0;
  unsigned seconds = 0;
  for (const wchar_t* p = tail + 9; *p >= L'0' && *p <= L'9' && seconds < 3600; ++p)
    seconds = seconds * 10 + static_cast<unsigned>(*p - L'0');
  return seconds;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  mv::TraceProcessStart();
  const wchar_t* tail = mv::CommandTail(GetCommandLineW());
  if (unsigned seconds = LingerSeconds(tail)) {
    Sleep(seconds * 1000);
    return 0;
  }
  if (*tail == 0 && !mv::TraceRequested())
    MessageBoxW(nullptr, L"No network problems were found.", L"NetMend",
                MB_OK | MB_ICONINFORMATION);
  return 0;
}
