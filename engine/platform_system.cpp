/*
 * Win32 wrappers for the registry, the program's own path, process and thread starts, library
 * loading and the process heap. Every registry call here uses the 32-bit view. Started processes
 * and threads are detached: their handles are closed right away, after an optional bounded wait
 * for processes, and no exit code is read.
 */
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

// RegDeleteKeyExW removes only a key that has no subkeys; the outcome is not reported.
void DeleteLocalMachineKey(const wchar_t* subKey) { RegDeleteKeyExW(HKEY_LOCAL_MACHINE, subKey, KEY_WOW64_32KEY, 0); }

RegistryWrite WriteRegistryString(RegistryRoot root, const wchar_t* subKey, const wchar_t* name,
                                  const wchar_t* text) {
    // This table is indexed by the numeric value of RegistryRoot, so its order has to follow the
    // enum's.
    static const HKEY kRoots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
                                  HKEY_CURRENT_CONFIG};
    HKEY key = nullptr;
    // KEY_WOW64_32KEY: the shipped 32-bit installer writes the 32-bit view,
    // and the 64-bit build must write the same keys.
    LSTATUS created = RegCreateKeyExW(kRoots[static_cast<int>(root)], subKey, 0, nullptr, 0,
                                      KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &key, nullptr);
    // A failed create is reported in the first field and no set is attempted; otherwise the first
    // field is 0 and the second holds the set's status.
    if (created != ERROR_SUCCESS) return RegistryWrite{static_cast<uint32_t>(created), 0};
    // The size is in bytes and includes the terminator, e.g. "abc" gives (3 + 1) * 2 = 8.
    DWORD bytes = static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(wchar_t));
    LSTATUS set = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes);
    RegCloseKey(key);
    return RegistryWrite{0, static_cast<uint32_t>(set)};
}

bool OwnPathNarrow(char (&path)[260]) {
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A truncated path makes the call return the full buffer size, 260, so n at or above it counts
    // as failure and the buffer is emptied.
    if (n == 0 || n >= sizeof path) {
        path[0] = 0;
        return false;
    }
    return true;
}

bool RunsOn64BitWindows() {
#ifdef _WIN64
    return true;
#else
    using IsWow64Proc = BOOL(WINAPI*)(HANDLE, PBOOL);
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    // The lookup happens at run time so the 32-bit build still starts where kernel32 lacks this
    // export; a missing export counts as not 64-bit.
    void* found = kernel ? reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")) : nullptr;
    auto isWow64 = reinterpret_cast<IsWow64Proc>(found);
    BOOL wow64 = FALSE;
    return isWow64 != nullptr && isWow64(GetCurrentProcess(), &wow64) && wow64;
#endif
}

SalesIdEncoder LoadSalesIdEncoder(const wchar_t* libraryPath) {
    HMODULE library = LoadLibraryW(libraryPath);
    if (library == nullptr) return nullptr;
    // Through void*: GetProcAddress's generic signature says nothing of the export's.
    return reinterpret_cast<SalesIdEncoder>(reinterpret_cast<void*>(GetProcAddress(library, "morvel_encode")));
}

namespace {

void FinishStartedProgram(const PROCESS_INFORMATION& process, uint32_t waitMs) {
    // A wait of 0 skips waiting; after a timeout the program keeps running and only the handles
    // are closed.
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
    // With a null application name the first token of the command line names the program; the new
    // process gets its own console and inherits no handles.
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
    // Closing the handle does not stop the thread; the thread just can no longer be waited on from
    // here.
    CloseHandle(thread);
    return true;
}

void SleepMs(uint32_t ms) { Sleep(ms); }

void* Allocate(size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes); }

void Free(void* memory) { HeapFree(GetProcessHeap(), 0, memory); }

}  // namespace platform
