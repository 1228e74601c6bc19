#include <windows.h>

#include "platform.h"

namespace platform {

bool LocalMachineKeyExists(const wchar_t* subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

namespace {

void FinishStartedProgram(const PROCESS_INFORMATION& process, uint32_t waitMs) {
    if (waitMs != 0) WaitForSingleObject(process.hProcess, waitMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace

bool StartProgram(const wchar_t* application, wchar_t* commandLine, uint32_t waitMs) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(application, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    FinishStartedProgram(process, waitMs);
    return true;
}

bool StartProgramNarrow(char* commandLine, uint32_t waitMs) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    FinishStartedProgram(process, waitMs);
    return true;
}

bool StartThread(ThreadProc proc, void* parameter, uint32_t* error) {
    HANDLE thread = CreateThread(nullptr, 0, proc, parameter, 0, nullptr);
    if (thread == nullptr) {
        *error = GetLastError();
        return false;
    }
    CloseHandle(thread);
    return true;
}

void SleepMs(uint32_t ms) { Sleep(ms); }

void* Allocate(size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes); }

void Free(void* memory) { HeapFree(GetProcessHeap(), 0, memory); }

}  // namespace platform
