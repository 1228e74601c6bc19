// The product's uninstaller. For now it only leaves its trace line so tests
// can see that the installer registered and started the right program.
#include <windows.h>

#include "trace.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  mv::TraceProcessStart();
  return 0;
}
