// hold_file.exe PATH SECONDS
// Opens PATH without sharing (creating it if needed) and keeps it open, the
// way a running program locks one of its files. Creates PATH.held once the
// file is open so that a test knows when the lock is in place.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) return 1;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;
    wchar_t marker[MAX_PATH + 8];
    if (_snwprintf(marker, MAX_PATH + 8, L"%ls.held", argv[1]) < 0) return 3;
    HANDLE held = CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    Sleep(static_cast<DWORD>(_wtoi(argv[2])) * 1000);
    CloseHandle(file);
    return 0;
}
