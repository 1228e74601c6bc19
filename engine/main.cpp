// The process entry: split the command line and hand over to start-up.
#include <windows.h>
#include <shellapi.h>

#include "startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr) return 2;
    int exitCode = RunInstaller(argc, argv);
    LocalFree(argv);
    return exitCode;
}
